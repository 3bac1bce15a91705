#pragma once
// The one place where numbers become text and text becomes numbers. Everything here is
// locale-independent (std::to_chars / std::from_chars and hand-written checks), so a
// German or French machine writes and reads "1.5" exactly like any other.
//
// Parsing follows an invariant-culture number parse: surrounding white space (space, tab,
// CR, LF, VT, FF) and one leading '+' or '-' are accepted; anything else (thousands
// separators, a comma as decimal point, trailing letters) makes the parse fail.

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

/// "General, at most 7 significant digits", as printf "%.7G": 87.5 -> "87.5", 1e-7 -> "1E-07",
/// 12345678 -> "1.234568E+07". Negative zero is written "0"; NaN "NaN", infinities "Infinity"/"-Infinity".
std::string FormatFloat(float value);
/// Shortest text that reads back to exactly the same float ("0.1", "1e+20", "-0"); NaN and infinities as
/// FormatFloat.
std::string FormatFloatRoundTrip(float value);
/// Decimal integer, "-" for negatives.
std::string FormatInt(long long value);

/// Parses a whole 32-bit integer; false on any other character or on overflow (`out` untouched).
bool TryParseInt(std::string_view text, std::int32_t& out);
/// Parses a whole 64-bit integer; false on any other character or on overflow (`out` untouched).
bool TryParseInt64(std::string_view text, std::int64_t& out);
/// TryParseInt, or 0 when the text does not parse.
std::int32_t ParseIntOrZero(std::string_view text);
/// Parses "1.5", ".5", "5.", "1e3", "1E-07", "+43.02", "NaN", "Infinity"; false for "1,5", "abc", ""
/// and for values beyond the float range (`out` untouched). Values below the smallest float read as 0.
bool TryParseFloat(std::string_view text, float& out);
/// TryParseFloat, or 0 when the text does not parse.
float ParseFloatOrZero(std::string_view text);

}  // namespace cw
