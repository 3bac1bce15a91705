#pragma once
// What the widget trees look like this frame, as a list of drawing commands in draw order
// (first command at the bottom). The window build turns them into triangles; headless runs
// can inspect them. Layout and hit testing never depend on this.
//
// Coordinates are screen pixels (origin bottom-left, y up). Colours already include the
// state tint and the canvas-group alpha; fully transparent items are left out. A clip
// command limits the following commands until the matching pop.

#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRun.h"

namespace cw {

struct UiDrawCommand {
    enum class Kind { Image, Text, PushClip, PopClip };

    Kind kind = Kind::Image;
    /// The widget's corners: bottom-left, top-left, top-right, bottom-right (rotation and
    /// scale applied).
    std::array<Vector2, 4> corners{};
    Color color = Color::White();
    // Image
    std::string sprite;  // empty: a plain rectangle
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillFromEnd = false;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Text (run colours include tint and alpha; sizes are in screen pixels)
    std::vector<TextRun> runs;
    Text::Alignment alignment = Text::Alignment::UpperLeft;
    std::string font;
    // PushClip
    Rect clip;
};

class UiDrawList {
public:
    /// Rebuilds the list from the enabled canvases.
    void Build();
    const std::vector<UiDrawCommand>& Commands() const { return m_commands; }
    void Clear() { m_commands.clear(); }

private:
    std::vector<UiDrawCommand> m_commands;
};

}  // namespace cw
