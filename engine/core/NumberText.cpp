/*
 * Converts numbers to text and back. The parsers trim blanks, take off one sign themselves, check
 * the rest and write the result only on success; the 32-bit parse narrows the 64-bit one, and the
 * OrZero forms turn a failure into 0. Float text must pass a strict decimal check before the
 * library converts it. FormatFloat chooses between plain and exponent style by the exponent the
 * value has after rounding.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace cw {

namespace {

constexpr int kSignificantDigits = 7;

std::string SpecialValue(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Drops trailing zeros after a decimal point, and the point itself if nothing follows it.
void TrimFraction(std::string& s) {
    // Without this test the loop would strip a whole number's own zeros and turn "100" into "1".
    // With a point, "1.500000" becomes "1.5" and "2.000000" becomes "2".
    if (s.find('.') == std::string::npos) return;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Folds ASCII letters by hand, so the locale has no say in the match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// digits [. digits] | . digits, then an optional exponent. `magnitude` is the power of ten
// of the first significant digit (1.5 and 15e-1 give 0, 250 gives 2, 0.01 gives -2), or
// kZeroMagnitude when every digit is 0: what decides between overflow and underflow when a
// number is out of range, whatever the sign of its written exponent.
constexpr long long kZeroMagnitude = std::numeric_limits<long long>::min();
bool IsPlainDecimal(std::string_view s, long long& magnitude) {
    std::size_t i = 0, mantissaDigits = 0;
    long long firstSignificant = 0;  // the place of the first digit other than 0, counted from the point
    bool significant = false;
    long long integerDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        if (!significant && s[i] != '0') significant = true, firstSignificant = integerDigits;
        ++i, ++mantissaDigits, ++integerDigits;
    }
    // Turns an index from the left into a power of ten: in "250" the 2 has index 0 of 3 digits, so
    // its place is 3 - 0 - 1 = 2.
    if (significant) firstSignificant = integerDigits - firstSignificant - 1;
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (long long place = -1; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits, --place)
            if (!significant && s[i] != '0') significant = true, firstSignificant = place;
    }
    // Lets "5." and ".5" through but refuses "." and "e5".
    if (mantissaDigits == 0) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        std::size_t exponentDigits = 0;
        // Clamping at each digit keeps an exponent of any length from overflowing, while the
        // clamped value still lies far out of range.
        constexpr long long kSaturated = 1'000'000'000'000'000LL;  // far beyond any double
        for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits)
            exponent = std::min(kSaturated, exponent * 10 + (s[i] - '0'));
        if (exponentDigits == 0) return false;
        if (negative) exponent = -exponent;
    }
    // For "0.012e3" the 1 stands at place -2, and adding 3 gives 1, which fits 12.
    magnitude = significant ? firstSignificant + exponent : kZeroMagnitude;
    return i == s.size();
}

}  // namespace

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) return SpecialValue(value);
    if (value == 0.0f) return "0";
    const double d = value;
    char buf[64];
    // Rounded to 7 significant digits first: the exponent of that result picks the style, as %G does.
    auto sci = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, kSignificantDigits - 1);
    std::string text(buf, sci.ptr);
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so a plus is stepped over first.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Using the rounded exponent matters at the edges: the float nearest 0.0001 is slightly
    // smaller, about 9.9999997e-05, but rounds to 1.000000e-04, so it is written "0.0001" and not
    // "1E-04".
    if (exponent < -4 || exponent >= kSignificantDigits) {
        std::string mantissa = text.substr(0, e);
        TrimFraction(mantissa);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        std::string result = mantissa + (exponent < 0 ? "E-" : "E+");
        if (magnitude < 10) result += '0';
        result += std::to_string(magnitude);
        return result;
    }
    // The precision leaves seven significant digits in total: 250 has exponent 2, so 7 - 1 - 2 = 4
    // decimals give "250.0000", trimmed to "250".
    auto fixed =
        std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, kSignificantDigits - 1 - exponent);
    std::string result(buf, fixed.ptr);
    TrimFraction(result);
    return result;
}

std::string FormatFloatRoundTrip(float value) {
    if (!std::isfinite(value)) return SpecialValue(value);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatInt(long long value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool TryParseInt64(std::string_view text, std::int64_t& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // The negative range reaches one further, so the largest allowed magnitude depends on the
    // sign.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t acc = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // This is acc * 10 + digit > limit, rearranged so that the test itself cannot overflow.
        // With acc at 922337203685477580 and no minus sign, a 7 still fits and an 8 fails.
        if (acc > (limit - digit) / 10) return false;
        acc = acc * 10 + digit;
    }
    // Two's complement: -2^63 has no positive counterpart, so negate in unsigned arithmetic.
    out = negative ? static_cast<std::int64_t>(0 - acc) : static_cast<std::int64_t>(acc);
    return true;
}

bool TryParseInt(std::string_view text, std::int32_t& out) {
    std::int64_t wide = 0;
    if (!TryParseInt64(text, wide)) return false;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(wide);
    return true;
}

std::int32_t ParseIntOrZero(std::string_view text) {
    std::int32_t v = 0;
    // Text that fails and the text "0" give the same result; a caller that must tell them apart
    // needs TryParseInt.
    return TryParseInt(text, v) ? v : 0;
}

bool TryParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The words are matched before the decimal check, which refuses letters other than an
    // exponent's. A sign before "NaN" is accepted and dropped.
    if (EqualsIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(s, "Infinity")) {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    long long magnitude = 0;
    // from_chars alone would also take "inf" and would stop quietly before trailing letters.
    if (!IsPlainDecimal(s, magnitude)) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    float value = 0;
    const auto r = std::from_chars(first, last, value, std::chars_format::general);
    // This error does not say which end of the range was passed, so the text is read again as a
    // double. "1e-50" fits and becomes 0, while "1e50" fits but is not below 1 and fails. "1e-400"
    // is beyond a double too, and its magnitude of -400 makes it 0; "1e400" fails.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small reads as zero (or the nearest denormal); too large does not parse.
        double wide = 0;
        const auto rd = std::from_chars(first, last, wide, std::chars_format::general);
        if (rd.ec == std::errc{} && std::fabs(wide) < 1.0)
            value = static_cast<float>(wide);
        else if (rd.ec == std::errc::result_out_of_range && magnitude < 0)
            value = 0.0f;
        else
            return false;
    } else if (r.ec != std::errc{} || r.ptr != last) {
        return false;
    }
    // The sign goes on last, so "-0" gives negative zero.
    out = negative ? -value : value;
    return true;
}

// "NaN" and "Infinity" count as parsed, so they come through here and do not become 0.
float ParseFloatOrZero(std::string_view text) {
    float v = 0;
    return TryParseFloat(text, v) ? v : 0.0f;
}

}  // namespace cw
