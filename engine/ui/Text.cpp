/*
 * Turns the label's string and style into styled runs and adds up their measured sizes.
 * PreferredSize measures what Runs returns, so both see the same parsed markup, and newlines
 * inside a run are split only while measuring.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace cw {

std::vector<TextRun> Text::Runs() const {
    const bool bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    const bool italic = m_FontStyle == FontStyle::Italic || m_FontStyle == FontStyle::BoldAndItalic;
    if (m_RichText) return RichText::Parse(m_Text, GetColor(), m_FontSize, bold, italic);
    if (m_Text.empty()) return {};
    return {TextRun{m_Text, GetColor(), m_FontSize, bold, italic}};
}

std::string Text::PlainText() const {
    return m_RichText ? RichText::StripTags(m_Text) : m_Text;
}

Vector2 Text::PreferredSize() const {
    const TextMeasurer& measurer = TextMeasurer::Current();
    float width = 0, height = 0, lineWidth = 0, lineHeight = 0;
    auto endLine = [&] {
        width = std::max(width, lineWidth);
        height += lineHeight > 0 ? lineHeight : measurer.LineHeight(static_cast<float>(m_FontSize));
        lineWidth = lineHeight = 0;
    };
    for (const TextRun& run : Runs()) {
        std::string_view rest = run.text;
        while (true) {
            const auto nl = rest.find('\n');
            const std::string_view piece = rest.substr(0, nl);
            const Vector2 size = measurer.Measure(piece, static_cast<float>(run.size), run.bold, run.italic);
            // A line can span several runs, so its width adds up while its height is that of the
            // tallest piece.
            lineWidth += size.x;
            lineHeight = std::max(lineHeight, size.y);
            if (nl == std::string_view::npos) break;
            endLine();
            rest = rest.substr(nl + 1);
        }
    }
    // Closes the last line. Empty plain text has no runs and still gets one line here: width 0
    // and, at size 10 with the default measurer, height 12.
    if (lineWidth > 0 || lineHeight > 0 || height == 0) endLine();
    return {width, height};
}

}  // namespace cw
