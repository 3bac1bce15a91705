// Rich text: markup never loses characters; the runs hold exactly the text without its
// well-formed tags.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = cw::RichText::Parse(text, cw::Color{1, 1, 1, 1}, 14);
    std::string joined;
    for (const auto& run : runs) joined += run.text;
    CW_FUZZ_CHECK(joined == cw::RichText::StripTags(text));
    CW_FUZZ_CHECK(joined.size() <= text.size());
    return 0;
}
