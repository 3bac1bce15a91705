/*
 * Pins down how numbers become text and are read back. FormatFloat gives seven significant digits
 * in the manner of "%.7G", FormatFloatRoundTrip gives enough to read back the same value, and the
 * Try parsers either take the whole text or leave their output untouched. Tables hold the edge
 * cases, seeded random streams cover many magnitudes, and a fixture repeats a few checks after
 * asking for a German locale, or skips them where there is none.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/core/RandomStream.h"

// glibc keeps a small buffer for the LOCPATH search list it never frees; not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its name and drops leaks whose call stack matches the
    // pattern. In a build without the sanitizer nothing calls it.
    return "leak:__argz_add_sep\n";
}

namespace cw {
namespace {

TEST(NumberText, FormatFloatTable) {
    // Trailing zeros are dropped, and the exponent form starts below 0.0001 and from 1E+07
    // upwards: 1234567 stays plain, while 12345678 becomes 1.234568E+07. Minus zero loses its
    // sign, where printf would give -0.
    const struct {
        float value;
        const char* text;
    } cases[] = {{100.0f, "100"},
                 {87.5f, "87.5"},
                 {-1.0f, "-1"},
                 {std::sqrt(0.5f), "0.7071068"},
                 {1e-7f, "1E-07"},
                 {12345678.0f, "1.234568E+07"},
                 {0.0f, "0"},
                 {-0.0f, "0"},
                 {1234567.0f, "1234567"},
                 {9999999.5f, "1E+07"},  // rounding up moves it into exponent form
                 {0.0001f, "0.0001"},
                 {0.00001f, "1E-05"},
                 {43.02f, "43.02"},
                 {0.1f, "0.1"},
                 {3e38f, "3E+38"},
                 {1.5e-42f, "1.499389E-42"},  // a denormal: printf prints its exact value
                 {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                 {std::numeric_limits<float>::infinity(), "Infinity"},
                 {-std::numeric_limits<float>::infinity(), "-Infinity"}};
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

// printf in the "C" locale is the reference for "%.7G"; compare over many magnitudes.
TEST(NumberText, FormatFloatMatchesPrintfG7) {
    RandomStream random(7);
    char buf[64];
    for (int i = 0; i < 50000; ++i) {
        const float mantissa = random.Range(-10.0f, 10.0f);
        // The integer range leaves out its upper end, so the exponent runs from -60 to 59 and the
        // largest value, about 10 * 2^59 or 5.8E+18, stays far from the float limit.
        const float value = std::ldexp(mantissa, random.Range(-60, 60));
        // Zero belongs to the table above, as printf and FormatFloat differ on minus zero.
        if (value == 0.0f) continue;
        std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
        ASSERT_EQ(FormatFloat(value), buf) << value;
    }
}

TEST(NumberText, FormatInt) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-322), "-322");
    // The lowest value has no positive counterpart, so a formatter that drops the sign by negating
    // a long long would overflow here.
    EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(NumberText, ParseIntAcceptsBlanksAndOneSign) {
    // Blanks may stand around the number but not inside it. The value column is also what
    // ParseIntOrZero has to return, so refused texts carry 0. The lowest int is written as
    // -2147483647 - 1 because 2147483648 on its own does not fit an int.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{" -322 ", true, -322},
                 {"+17", true, 17},
                 {"\t42\n", true, 42},
                 {"007", true, 7},
                 {"2147483647", true, 2147483647},
                 {"-2147483648", true, -2147483647 - 1},
                 {"2147483648", false, 0},
                 {"-2147483649", false, 0},
                 {"99999999999999999999", false, 0},
                 {"abc", false, 0},
                 {"", false, 0},
                 {"   ", false, 0},
                 {"+", false, 0},
                 {"--1", false, 0},
                 {"+-1", false, 0},
                 {"1 2", false, 0},
                 {"1.0", false, 0},
                 {"1,000", false, 0},
                 {"12a", false, 0},
                 {"0x10", false, 0}};
    for (const auto& c : cases) {
        // No row holds this number, so finding it afterwards proves that a refused text did not
        // touch the output.
        std::int32_t v = 12345;
        EXPECT_EQ(TryParseInt(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 12345) << '"' << c.text << '"';
        EXPECT_EQ(ParseIntOrZero(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ParseFloatAcceptsInvariantFormsOnly) {
    // A point may lead or trail as long as there is a digit, and an exponent mark needs digits
    // after it. A number too small for a float is read as 0, but one too large is refused: 1e-50
    // succeeds, while 1e39 fails because floats end near 3.4e38.
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"1.5", true, 1.5f},
                 {".5", true, 0.5f},
                 {"5.", true, 5.0f},
                 {"1e3", true, 1000.0f},
                 {"1E-07", true, 1e-7f},
                 {"+43.02", true, 43.02f},
                 {" -322 ", true, -322},
                 {"-0.7071068", true, -0.7071068f},
                 {"1.234568E+07", true, 12345680.0f},
                 {"1e-50", true, 0.0f},
                 {"1,5", false, 0},
                 {"abc", false, 0},
                 {"", false, 0},
                 {".", false, 0},
                 {"e5", false, 0},
                 {"1e", false, 0},
                 {"1e+", false, 0},
                 {"1.5f", false, 0},
                 {"--1", false, 0},
                 {"1 000", false, 0},
                 {"0x1p3", false, 0},
                 {"1e39", false, 0},
                 {"inf", false, 0},
                 {"1.5.2", false, 0}};
    for (const auto& c : cases) {
        float v = 12345;
        EXPECT_EQ(TryParseFloat(c.text, v), c.ok) << '"' << c.text << '"';
        // Compared exactly: the parser has to arrive at the same float as the compiler does for
        // the literal.
        EXPECT_EQ(v, c.ok ? c.value : 12345.0f) << '"' << c.text << '"';
        EXPECT_EQ(ParseFloatOrZero(c.text), c.value) << '"' << c.text << '"';
    }
}

// Beyond double range a number is too large or too small by where its first significant
// digit stands, not by the sign of its written exponent.
TEST(NumberText, ParseFloatTellsOverflowFromUnderflowByMagnitude) {
    // Four hundred sevens are about 7.8e399, beyond doubles, which end near 1.8e308. With e-399
    // behind them the number is 7.78 and must be read; with e-5 it is still 7.8e394 and must be
    // refused.
    const std::string many(400, '7');
    // After a decimal point these zeros push the first seven to the 401st place, so with e300 the
    // number is about 7.8e-101 and reads as 0 in spite of its positive exponent. With nothing but
    // zeros the value is 0 whatever the exponent says.
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        bool ok;
        float value;
    } cases[] = {{many + "e-5", false, 0},
                 {many + "e-360", false, 0},  // still about 7.8e39: too large for a float
                 {many + "e-399", true, 7.7777777f},
                 {many + "." + many + "e-390", true, 7.7777777e9f},
                 {"0." + zeros + "1e5", true, 0.0f},  // 1e-396
                 {"0." + zeros + many + "e300", true, 0.0f},
                 {"1" + zeros, false, 0},
                 {"-" + many, false, 0},
                 {"1e-99999999999999999999999", true, 0.0f},
                 {"1e99999999999999999999999", false, 0},
                 {zeros + "e99999", true, 0.0f}};
    for (const auto& c : cases) {
        float v = 12345;
        EXPECT_EQ(TryParseFloat(c.text, v), c.ok)
            << c.text.substr(0, 20) << "... (" << c.text.size() << " chars)";
        // The expected values are cut to eight digits, so a few units in the last place are
        // allowed.
        EXPECT_FLOAT_EQ(v, c.ok ? c.value : 12345.0f) << c.text.substr(0, 20);
    }
}

TEST(NumberText, SpecialValuesReadBack) {
    float v = 0;
    ASSERT_TRUE(TryParseFloat(FormatFloat(-std::numeric_limits<float>::infinity()), v));
    EXPECT_EQ(v, -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(TryParseFloat("NaN", v));
    // NaN is unequal even to itself, so a comparison could not check it.
    EXPECT_TRUE(std::isnan(v));
}

TEST(NumberText, RoundTrips) {
    RandomStream random(11);
    for (int i = 0; i < 20000; ++i) {
        const float x = std::ldexp(random.Range(-1.0f, 1.0f), random.Range(-120, 120));
        float exact = 0, close = 0;
        ASSERT_TRUE(TryParseFloat(FormatFloatRoundTrip(x), exact)) << FormatFloatRoundTrip(x);
        ASSERT_EQ(exact, x) << FormatFloatRoundTrip(x);
        ASSERT_TRUE(TryParseFloat(FormatFloat(x), close)) << FormatFloat(x);
        // Seven digits are wrong by at most half a unit in the last one, which is 5e-7 of a value
        // that begins with 1. The remainder of the 6e-7 leaves room for rounding to the nearest
        // float.
        ASSERT_LE(std::fabs(close - x), std::fabs(x) * 6e-7f) << FormatFloat(x);
    }
    float v = 1;
    ASSERT_TRUE(TryParseFloat(FormatFloatRoundTrip(-0.0f), v));
    // -0 equals 0, so only the sign bit shows that the round-trip form kept the sign that
    // FormatFloat drops.
    EXPECT_TRUE(std::signbit(v));
}

// Makes a German locale current (building one with localedef if none is installed), and
// puts the "C" locale back afterwards.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // setlocale returns null for a name the system does not have, so the first installed one
        // wins and a locale is built only when all three fail.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) return Verify();
        namespace fs = std::filesystem;
        // The built locale stays in this folder, so a later run finds it there and does not call
        // localedef again.
        const fs::path dir = fs::temp_directory_path() / "cw_numbertext_locale";
        fs::create_directories(dir);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (!fs::exists(dir / "de_DE.UTF-8") && std::system(command.c_str()) != 0) {
            GTEST_SKIP() << "no German locale available";
        }
        // Makes glibc look for locales in the folder, so it has to come before the next setlocale
        // call.
        setenv("LOCPATH", dir.c_str(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale available";
        Verify();
    }
    void Verify() {
        // A locale can be accepted by name and still write 1.5 with a point. The checks would then
        // prove nothing, so they are skipped.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        if (std::string(buf) != "1,5") GTEST_SKIP() << "locale active but decimal point unchanged";
        try {
            previous = std::locale::global(std::locale(""));
        } catch (...) {
        }
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(previous);
        unsetenv("LOCPATH");
    }
    // Starts as the classic locale because TearDown also runs after a SetUp that skipped before
    // storing anything here.
    std::locale previous = std::locale::classic();
};

TEST_F(GermanLocale, NumbersAreWrittenAndReadTheSame) {
    EXPECT_EQ(FormatFloat(87.5f), "87.5");
    EXPECT_EQ(FormatFloat(12345678.0f), "1.234568E+07");
    EXPECT_EQ(FormatFloatRoundTrip(0.1f), "0.1");
    EXPECT_EQ(FormatInt(1234567), "1234567");
    float v = 0;
    EXPECT_TRUE(TryParseFloat("+43.02", v));
    EXPECT_EQ(v, 43.02f);
    // The comma is the decimal mark in German, yet the parser has to refuse it as it does
    // elsewhere.
    EXPECT_FALSE(TryParseFloat("1,5", v));
    EXPECT_EQ(ParseIntOrZero(" -322 "), -322);
}

}  // namespace
}  // namespace cw
