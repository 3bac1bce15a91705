#pragma once
// The root of a widget tree drawn over the screen. Its rectangle covers the whole screen;
// widgets below it are laid out in canvas units, which are screen pixels divided by the
// scale factor. With ScaleWithScreenSize the factor makes the reference resolution fit the
// screen, blending between matching the width (0) and the height (1) logarithmically, so a
// panel authored for 800 x 600 keeps its proportions on any window.
//
// Canvases are drawn and hit-tested in SortingOrder (higher on top), then in the order they
// became enabled. A canvas below another canvas is laid out like any widget.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode GetScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    const Vector2& ReferenceResolution() const { return m_ReferenceResolution; }
    /// Sets the authored resolution (each side at least 1).
    void SetReferenceResolution(const Vector2& resolution);
    /// 0 matches the width, 1 the height (clamped to [0, 1]).
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    /// The factor used with ConstantPixelSize (default 1; at least 0.01).
    float ConstantScaleFactor() const { return m_ConstantScaleFactor; }
    void SetConstantScaleFactor(float factor);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    /// Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    /// The canvas size in canvas units (the screen size divided by the scale factor).
    Vector2 CanvasSize() const;
    /// True when no canvas lies above this one.
    bool IsRootCanvas() const;

    /// Enabled root canvases in draw order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode m_ScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution{800, 600};
    float m_MatchWidthOrHeight = 0;
    float m_ConstantScaleFactor = 1;
    int m_SortingOrder = 0;
    unsigned long long m_EnableSequence = 0;
};

}  // namespace cw
