/*
 * Wraps text by splitting it at its own line breaks and cutting each piece at spaces, so existing
 * breaks and empty lines survive.
 */
#include "game/ui/TextWrap.h"

namespace cw {

namespace {
void AppendLine(std::string& out, std::string_view line, size_t lineLength) {
    size_t start = 0;
    while (line.size() - start > lineLength) {
        // The space may sit just past the limit: "ab cd ef" with length 5 cuts at index 5, giving
        // "ab cd" and "ef".
        size_t cut = line.rfind(' ', start + lineLength);
        // An overlong word runs on to the next space.
        if (cut == std::string_view::npos || cut <= start) cut = line.find(' ', start + lineLength);
        if (cut == std::string_view::npos) break;
        out.append(line.substr(start, cut - start)).push_back('\n');
        start = cut + 1;
    }
    out.append(line.substr(start));
}
}  // namespace

std::string WrapText(std::string_view text, size_t lineLength) {
    if (lineLength == 0) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        AppendLine(out, text.substr(start, end == std::string_view::npos ? end : end - start), lineLength);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

}  // namespace cw
