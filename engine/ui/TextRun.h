#pragma once
// A piece of text drawn in one style: the result of parsing rich-text tags.

#include <string>

#include "engine/math/Color.h"

namespace cw {

struct TextRun {
    std::string text;
    Color color = Color::White();
    int size = 14;
    bool bold = false;
    bool italic = false;
};

inline bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.color == b.color && a.size == b.size && a.bold == b.bold &&
           a.italic == b.italic;
}

}  // namespace cw
