/*
 * Fills numbered placeholders in a pattern with text arguments. Walk splits the pattern into
 * literal runs and placeholders, ParsePlaceholder reads the index and width, and LimitedWriter
 * pads and appends while guarding the total length. The two public functions share this path and
 * differ in how they treat failure: TryFormatText reports it, FormatText falls back to the
 * pattern's own text.
 */
#include "engine/core/FormatText.h"

#include <cstdlib>

namespace cw {

namespace {

struct Placeholder {
    int index = -1;
    int width = 0;  // > 0 pads on the left, < 0 on the right
};

// Parses "{...}" starting at pattern[pos] == '{'; on success `pos` is past the '}'.
bool ParsePlaceholder(std::string_view pattern, size_t& pos, Placeholder& ph) {
    size_t i = pos + 1;
    // Reads at least one digit and moves `at` past the number; false when there is none.
    auto digitsFrom = [&](size_t& at, long long& value) {
        const size_t start = at;
        value = 0;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9') {
            value = value * 10 + (pattern[at] - '0');
            // Checked after every digit, so value cannot overflow and later fits an int: 1000000
            // passes, 1000001 fails.
            if (value > 1'000'000) return false;
            ++at;
        }
        return at > start;
    };
    long long index = 0;
    if (!digitsFrom(i, index)) return false;
    while (i < pattern.size() && pattern[i] == ' ') ++i;
    long long width = 0;
    if (i < pattern.size() && pattern[i] == ',') {
        ++i;
        while (i < pattern.size() && pattern[i] == ' ') ++i;
        bool negative = false;
        if (i < pattern.size() && pattern[i] == '-') {
            negative = true;
            ++i;
        }
        if (!digitsFrom(i, width)) return false;
        // Tested before the sign is applied, so the limit holds for padding on either side.
        if (width > kFormatMaxWidth) return false;
        if (negative) width = -width;
        while (i < pattern.size() && pattern[i] == ' ') ++i;
    }
    // A format after the colon is skipped without effect, since arguments are already text:
    // "{0:F2}" acts like "{0}". An opening brace inside it makes the pattern malformed.
    if (i < pattern.size() && pattern[i] == ':') {
        ++i;
        while (i < pattern.size() && pattern[i] != '}') {
            if (pattern[i] == '{') return false;
            ++i;
        }
    }
    if (i >= pattern.size() || pattern[i] != '}') return false;
    ph.index = static_cast<int>(index);
    ph.width = static_cast<int>(width);
    // Moved only on success; on failure the caller's position is unchanged.
    pos = i + 1;
    return true;
}

// Walks the pattern; calls `literal(text)` and `placeholder(ph)`; false when malformed.
template <class Literal, class OnPlaceholder>
bool Walk(std::string_view pattern, Literal&& literal, OnPlaceholder&& placeholder) {
    size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        if (c == '{') {
            // Doubled braces are tested before placeholders, so "{{0}}" yields the text "{0}" and
            // uses no argument.
            if (pos + 1 < pattern.size() && pattern[pos + 1] == '{') {
                literal(std::string_view("{"));
                pos += 2;
                continue;
            }
            Placeholder ph;
            const size_t start = pos;
            if (!ParsePlaceholder(pattern, pos, ph)) return false;
            if (!placeholder(ph, pattern.substr(start, pos - start))) return false;
        } else if (c == '}') {
            if (pos + 1 < pattern.size() && pattern[pos + 1] == '}') {
                literal(std::string_view("}"));
                pos += 2;
                continue;
            }
            // A single closing brace outside a placeholder is malformed.
            return false;
        } else {
            const size_t next = pattern.find_first_of("{}", pos);
            const size_t end = next == std::string_view::npos ? pattern.size() : next;
            literal(pattern.substr(pos, end - pos));
            pos = end;
        }
    }
    return true;
}

// Appends to `out` and stops, remembering it, where the text would pass the length limit.
struct LimitedWriter {
    std::string& out;
    bool tooLong = false;

    void Literal(std::string_view text) {
        // Once set, tooLong stays set and later literals are dropped. This returns nothing to
        // Walk, so both callers test the flag at the end.
        tooLong = tooLong || out.size() + text.size() > kFormatMaxLength;
        if (!tooLong) out.append(text);
    }

    // The argument padded to |width| (on the left when width > 0); false when too long.
    bool Argument(std::string_view arg, int width) {
        const size_t w = static_cast<size_t>(std::abs(width));
        // The test avoids unsigned wrap-around when the argument is wider than the field. For
        // "ab", width 5 gives pad 3 and "   ab", width -5 gives "ab   ", and width 1 leaves "ab"
        // uncut.
        const size_t pad = w > arg.size() ? w - arg.size() : 0;
        if (out.size() + pad + arg.size() > kFormatMaxLength) {
            tooLong = true;
            return false;
        }
        if (width > 0) out.append(pad, ' ');
        out.append(arg);
        if (width < 0) out.append(pad, ' ');
        return true;
    }
};

}  // namespace

bool TryFormatText(std::string_view pattern, const std::vector<std::string>& arguments, std::string& out) {
    // Earlier contents are lost even on failure, when `out` may hold the part written so far.
    out.clear();
    LimitedWriter writer{out};
    const bool wellFormed = Walk(
        pattern, [&](std::string_view text) { writer.Literal(text); },
        [&](const Placeholder& ph, std::string_view) {
            // Unlike in FormatText, an index without an argument ends the walk and fails the call.
            if (ph.index < 0 || static_cast<size_t>(ph.index) >= arguments.size()) return false;
            return writer.Argument(arguments[static_cast<size_t>(ph.index)], ph.width);
        });
    return wellFormed && !writer.tooLong;
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    LimitedWriter writer{out};
    const bool wellFormed = Walk(
        pattern, [&](std::string_view text) { writer.Literal(text); },
        [&](const Placeholder& ph, std::string_view raw) {
            // An index without an argument stays as written, unpadded.
            const bool known = ph.index >= 0 && static_cast<size_t>(ph.index) < arguments.size();
            // With one argument, "{0} {3,8}" keeps "{3,8}" exactly as written, because raw spans
            // both braces and width 0 adds no padding.
            return known ? writer.Argument(arguments.begin()[ph.index], ph.width) : writer.Argument(raw, 0);
        });
    // Partial output is discarded, and the pattern itself is cut to the same length limit.
    if (!wellFormed || writer.tooLong) return std::string(pattern.substr(0, kFormatMaxLength));
    return out;
}

}  // namespace cw
