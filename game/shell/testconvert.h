#pragma once
// A check left in builds: at start it parses six texts as floats and logs each result.

#include <array>
#include <string_view>

#include "engine/scene/Component.h"

namespace cw {

class testconvert : public Component {
public:
    static constexpr std::array<std::string_view, 6> kTexts = {"",       "160.519",    "9432.0",
                                                               "16,667", "   -322   ", "+43.02"};

    void Start() override;
    /// The log line of one text.
    static std::string ResultLine(std::string_view text);
};

}  // namespace cw
