// Number text: whatever parses as a number is the number the C library reads (to the
// float's last bit, since it rounds through a double), and formats back to text that parses
// to the very same value.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    float f = 0;
    if (cw::TryParseFloat(text, f)) {
        if (std::isfinite(f)) {
            const std::string copy(text);
            errno = 0;
            const double reference = std::strtod(copy.c_str(), nullptr);
            // A number too large for a double is no float either (errno alone also flags underflow).
            CW_FUZZ_CHECK(std::isfinite(reference));
            const float expected = static_cast<float>(reference);
            std::int32_t a = 0, b = 0;
            std::memcpy(&a, &f, sizeof a);
            std::memcpy(&b, &expected, sizeof b);
            CW_FUZZ_CHECK(a == b || a - b == 1 || b - a == 1 || (f == 0 && expected == 0));
        }
        float back = 0;
        CW_FUZZ_CHECK(cw::TryParseFloat(cw::FormatFloatRoundTrip(f), back));
        CW_FUZZ_CHECK(std::isnan(f) ? std::isnan(back) : std::memcmp(&f, &back, sizeof f) == 0);
        float rounded = 0;
        CW_FUZZ_CHECK(cw::TryParseFloat(cw::FormatFloat(f), rounded));
        CW_FUZZ_CHECK(std::isnan(f) || std::isinf(f) || std::fabs(rounded - f) <= std::fabs(f) * 1e-6f);
    }
    std::int64_t wide = 0;
    if (cw::TryParseInt64(text, wide)) {
        std::int64_t back = 0;
        CW_FUZZ_CHECK(cw::TryParseInt64(cw::FormatInt(wide), back) && back == wide);
    }
    std::int32_t narrow = 0;
    if (cw::TryParseInt(text, narrow)) CW_FUZZ_CHECK(cw::TryParseInt64(text, wide) && wide == narrow);
    return 0;
}
