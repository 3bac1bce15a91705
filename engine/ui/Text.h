#pragma once
// A text label. With rich text on, the markup of RichText.h is parsed into styled runs;
// otherwise the text is one run. Alignment places the text block in the rectangle.

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace cw {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int FontSize() const { return m_FontSize; }
    /// Sets the size (at least 1).
    void SetFontSize(int size) { m_FontSize = size < 1 ? 1 : size; }
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment) { m_Alignment = alignment; }
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool on) { m_RichText = on; }
    /// Font name for the renderer (empty: its default font).
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }

    /// The styled runs of the text, in the text's colour (before tint and group alpha).
    std::vector<TextRun> Runs() const;
    /// The text without markup.
    std::string PlainText() const;
    /// Width and height of the text per the current measurer, one line per '\n'.
    Vector2 PreferredSize() const;

private:
    std::string m_Text;
    std::string m_Font;
    int m_FontSize = 14;
    Alignment m_Alignment = Alignment::UpperLeft;
    FontStyle m_FontStyle = FontStyle::Normal;
    bool m_RichText = true;
};

}  // namespace cw
