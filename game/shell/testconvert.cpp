#include "game/shell/testconvert.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace cw {

std::string testconvert::ResultLine(std::string_view text) {
    float value = 0;
    // An empty slot reads as 0, like a missing number.
    const bool parsed = text.empty() || TryParseFloat(text, value);
    return "[testconvert] - '" + std::string(text) + "' -> " + (parsed ? FormatFloat(value) : "not a number");
}

void testconvert::Start() {
    for (std::string_view text : kTexts) Log::Info(ResultLine(text));
}

}  // namespace cw
