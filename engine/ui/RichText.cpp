/*
 * Turns marked-up text into styled runs, or into plain text, with one scanner serving both. Scan
 * walks the text once, hands the inside of each "<...>" to ParseTag and keeps the open tags as
 * counters and stacks. Whenever a tag takes effect, the literal text before it is passed to a
 * callback with the style in force up to that point. Parse builds runs from these pieces, while
 * StripTags only joins them, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>

#include "engine/core/NumberText.h"

namespace cw::RichText {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    bool closing = false;
    TagKind kind = TagKind::Bold;
    Color color;
    int size = 0;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII text can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote, which is both first and last character, from being cut
    // to a negative length.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads the inside of "<...>"; false when it is not a tag we understand.
bool ParseTag(std::string_view body, Tag& tag) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        tag.closing = true;
        const std::string name = Lower(body.substr(1));
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else if (name == "color")
            tag.kind = TagKind::Color;
        else
            return false;
        return true;
    }
    const std::string lowered = Lower(body);
    if (lowered == "b") {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (lowered == "i") {
        tag.kind = TagKind::Italic;
        return true;
    }
    const auto eq = body.find('=');
    // Apart from b and i, an opening tag needs a value, so a bare "size" or "color" is rejected.
    if (eq == std::string_view::npos) return false;
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (!value.empty() && value.front() == '#') return ParseHexColor(value, tag.color);
        return ColorFromName(Lower(value), tag.color);
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        float size = 0;
        // NaN would pass both range comparisons, so it needs the isfinite test. The range is
        // checked before rounding: 0.6 is refused although it would round to 1, and 12.5 becomes
        // 13.
        if (!TryParseFloat(value, size) || !std::isfinite(size) || size < 1 || size > 10000) return false;
        tag.size = static_cast<int>(std::lround(size));
        return true;
    }
    return false;
}

struct Style {
    Color color;
    int size;
    bool bold;
    bool italic;
};

bool SameStyle(const TextRun& r, const Style& s) {
    return r.color == s.color && r.size == s.size && r.bold == s.bold && r.italic == s.italic;
}

// Walks the text, calling `onText(text, style)` for literal pieces.
template <class OnText>
void Scan(std::string_view text, const Style& base, OnText&& onText) {
    // Colours and sizes need stacks because closing a tag brings back the value of the one around
    // it. Bold and italic only need a depth. Each kind is tracked on its own, so tags of different
    // kinds may overlap, as in "<b><i></b></i>".
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    auto current = [&] {
        Style s = base;
        if (!colors.empty()) {
            // Only the innermost colour counts, and its alpha is scaled by the base alpha alone: a
            // tag alpha of 0.5 over a base of 0.5 draws at 0.25.
            s.color = colors.back();
            // The text's own alpha still applies, so a fading message fades as a whole.
            s.color.a *= base.color.a;
        }
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    size_t i = 0;
    // Start of the text not yet handed to onText. It moves only when a tag takes effect, so
    // rejected tags stay inside the pending piece.
    size_t literalStart = 0;
    auto flush = [&](size_t end) {
        if (end > literalStart) onText(text.substr(literalStart, end - literalStart), current());
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const auto close = text.find('>', i + 1);
        // With no '>' left, no later tag can be complete either, so the rest is literal and goes
        // out in the final flush.
        if (close == std::string_view::npos) break;
        const auto nextOpen = text.find('<', i + 1);
        // Another '<' before the '>' means this one is plain text. In "a < b <i>c</i>" the scan
        // skips from the first '<' to the one of "<i>", which is then read as a tag.
        if (nextOpen != std::string_view::npos && nextOpen < close) {
            i = nextOpen;
            continue;
        }
        Tag tag;
        bool applied = false;
        if (ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            if (!tag.closing) {
                // Flush before changing the counters or stacks, since flush reads the current
                // style and the pending text belongs to the old one.
                flush(i);
                switch (tag.kind) {
                    case TagKind::Bold:
                        ++bold;
                        break;
                    case TagKind::Italic:
                        ++italic;
                        break;
                    case TagKind::Size:
                        sizes.push_back(tag.size);
                        break;
                    case TagKind::Color:
                        colors.push_back(tag.color);
                        break;
                }
                applied = true;
            } else {
                // A closing tag with nothing of its kind open is not applied and stays visible as
                // text. This also keeps the counters from going negative and the stacks from being
                // popped while empty.
                const bool open = (tag.kind == TagKind::Bold && bold > 0) ||
                                  (tag.kind == TagKind::Italic && italic > 0) ||
                                  (tag.kind == TagKind::Size && !sizes.empty()) ||
                                  (tag.kind == TagKind::Color && !colors.empty());
                if (open) {
                    flush(i);
                    switch (tag.kind) {
                        case TagKind::Bold:
                            --bold;
                            break;
                        case TagKind::Italic:
                            --italic;
                            break;
                        case TagKind::Size:
                            sizes.pop_back();
                            break;
                        case TagKind::Color:
                            colors.pop_back();
                            break;
                    }
                    applied = true;
                }
            }
        }
        if (applied) {
            i = close + 1;
            literalStart = i;
        } else {
            i = close + 1;  // not a tag: its characters stay in the literal text
        }
    }
    flush(text.size());
}

}  // namespace

std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, int baseSize, bool baseBold,
                           bool baseItalic) {
    std::vector<TextRun> runs;
    const Style base{baseColor, baseSize, baseBold, baseItalic};
    Scan(text, base, [&](std::string_view piece, const Style& s) {
        if (piece.empty()) return;
        // Tags can leave the style unchanged: "a<b></b>b" yields two pieces of equal style, which
        // become the single run "ab".
        if (!runs.empty() && SameStyle(runs.back(), s)) {
            runs.back().text.append(piece);
            return;
        }
        // The piece is a view into the caller's text; copying it lets the runs outlive that text.
        runs.push_back(TextRun{std::string(piece), s.color, s.size, s.bold, s.italic});
    });
    return runs;
}

std::string StripTags(std::string_view text) {
    std::string out;
    // The base style is arbitrary here, because the callback ignores the style.
    Scan(text, Style{Color::White(), 14, false, false},
         [&](std::string_view piece, const Style&) { out.append(piece); });
    return out;
}

}  // namespace cw::RichText
