/*
 * Splits a line into words at whitespace, with double quotes for words that contain spaces and '#'
 * starting a comment outside quotes.
 */
#include "engine/input/CommandWords.h"

#include <cctype>

namespace cw {

// Words are appended without clearing `words`, and those read before an unterminated quote stay in
// it.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += q;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            // A quote inside a bare word is an ordinary character: a"b c" gives a"b and c".
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace cw
