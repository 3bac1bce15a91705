// Input scripts: any text is either a script or a list of "file:line: message" errors, and
// every command of a script comes in time order.

#include <cstdint>
#include <string_view>

#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cw::InputScript script = cw::InputScript::Parse(text, "fuzz.txt");
    for (const auto& error : script.Errors()) CW_FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
    if (!script.Ok()) return 0;
    const auto& commands = script.Commands();
    for (std::size_t i = 1; i < commands.size(); ++i) CW_FUZZ_CHECK(commands[i - 1].time <= commands[i].time);
    return 0;
}
