/*
 * Converts between key codes, their names and typed characters. Letters, digits, keypad digits,
 * function keys and mouse buttons are computed from consecutive runs of the enum, and the
 * remaining keys are looked up in kNamedKeys. IsValidKeyCode combines both sources and guards the
 * places where a plain number is cast to a KeyCode. A key added to the enum outside those runs
 * needs a table entry too, or it has no name and counts as invalid.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

#include "engine/core/NumberText.h"

namespace cw {
namespace {

struct NamedKey {
    KeyCode key;
    const char* name;
};

// Keys whose names are not derived from a letter, a digit or a numbered range.
constexpr std::array kNamedKeys = {
    NamedKey{KeyCode::Backspace, "Backspace"},
    NamedKey{KeyCode::Tab, "Tab"},
    NamedKey{KeyCode::Clear, "Clear"},
    NamedKey{KeyCode::Return, "Return"},
    NamedKey{KeyCode::Pause, "Pause"},
    NamedKey{KeyCode::Escape, "Escape"},
    NamedKey{KeyCode::Space, "Space"},
    NamedKey{KeyCode::Exclaim, "Exclaim"},
    NamedKey{KeyCode::DoubleQuote, "DoubleQuote"},
    NamedKey{KeyCode::Hash, "Hash"},
    NamedKey{KeyCode::Dollar, "Dollar"},
    NamedKey{KeyCode::Ampersand, "Ampersand"},
    NamedKey{KeyCode::Quote, "Quote"},
    NamedKey{KeyCode::LeftParen, "LeftParen"},
    NamedKey{KeyCode::RightParen, "RightParen"},
    NamedKey{KeyCode::Asterisk, "Asterisk"},
    NamedKey{KeyCode::Plus, "Plus"},
    NamedKey{KeyCode::Comma, "Comma"},
    NamedKey{KeyCode::Minus, "Minus"},
    NamedKey{KeyCode::Period, "Period"},
    NamedKey{KeyCode::Slash, "Slash"},
    NamedKey{KeyCode::Colon, "Colon"},
    NamedKey{KeyCode::Semicolon, "Semicolon"},
    NamedKey{KeyCode::Less, "Less"},
    NamedKey{KeyCode::Equals, "Equals"},
    NamedKey{KeyCode::Greater, "Greater"},
    NamedKey{KeyCode::Question, "Question"},
    NamedKey{KeyCode::At, "At"},
    NamedKey{KeyCode::LeftBracket, "LeftBracket"},
    NamedKey{KeyCode::Backslash, "Backslash"},
    NamedKey{KeyCode::RightBracket, "RightBracket"},
    NamedKey{KeyCode::Caret, "Caret"},
    NamedKey{KeyCode::Underscore, "Underscore"},
    NamedKey{KeyCode::BackQuote, "BackQuote"},
    NamedKey{KeyCode::Delete, "Delete"},
    NamedKey{KeyCode::KeypadPeriod, "KeypadPeriod"},
    NamedKey{KeyCode::KeypadDivide, "KeypadDivide"},
    NamedKey{KeyCode::KeypadMultiply, "KeypadMultiply"},
    NamedKey{KeyCode::KeypadMinus, "KeypadMinus"},
    NamedKey{KeyCode::KeypadPlus, "KeypadPlus"},
    NamedKey{KeyCode::KeypadEnter, "KeypadEnter"},
    NamedKey{KeyCode::KeypadEquals, "KeypadEquals"},
    NamedKey{KeyCode::UpArrow, "UpArrow"},
    NamedKey{KeyCode::DownArrow, "DownArrow"},
    NamedKey{KeyCode::RightArrow, "RightArrow"},
    NamedKey{KeyCode::LeftArrow, "LeftArrow"},
    NamedKey{KeyCode::Insert, "Insert"},
    NamedKey{KeyCode::Home, "Home"},
    NamedKey{KeyCode::End, "End"},
    NamedKey{KeyCode::PageUp, "PageUp"},
    NamedKey{KeyCode::PageDown, "PageDown"},
    NamedKey{KeyCode::Numlock, "Numlock"},
    NamedKey{KeyCode::CapsLock, "CapsLock"},
    NamedKey{KeyCode::ScrollLock, "ScrollLock"},
    NamedKey{KeyCode::RightShift, "RightShift"},
    NamedKey{KeyCode::LeftShift, "LeftShift"},
    NamedKey{KeyCode::RightControl, "RightControl"},
    NamedKey{KeyCode::LeftControl, "LeftControl"},
    NamedKey{KeyCode::RightAlt, "RightAlt"},
    NamedKey{KeyCode::LeftAlt, "LeftAlt"},
    NamedKey{KeyCode::RightCommand, "RightCommand"},
    NamedKey{KeyCode::LeftCommand, "LeftCommand"},
    NamedKey{KeyCode::LeftWindows, "LeftWindows"},
    NamedKey{KeyCode::RightWindows, "RightWindows"},
    NamedKey{KeyCode::AltGr, "AltGr"},
    NamedKey{KeyCode::Help, "Help"},
    NamedKey{KeyCode::Print, "Print"},
    NamedKey{KeyCode::SysReq, "SysReq"},
    NamedKey{KeyCode::Break, "Break"},
    NamedKey{KeyCode::Menu, "Menu"},
};

int32_t Code(KeyCode k) {
    return static_cast<int32_t>(k);
}

bool InRange(int32_t code, KeyCode first, KeyCode last) {
    // Both ends are included. The callers depend on the enumerators from `first` to `last` being
    // consecutive.
    return code >= Code(first) && code <= Code(last);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must become
    // unsigned first where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool IsValidKeyCode(int32_t code) {
    // The runs are tested before the table is scanned. Gaps in the numbering fail both tests: 37
    // and 314, for instance, are not valid codes, and neither is 0 (None).
    if (InRange(code, KeyCode::Alpha0, KeyCode::Alpha9) || InRange(code, KeyCode::A, KeyCode::Z) ||
        InRange(code, KeyCode::Keypad0, KeyCode::Keypad9) || InRange(code, KeyCode::F1, KeyCode::F15) ||
        InRange(code, KeyCode::Mouse0, KeyCode::Mouse6))
        return true;
    for (const NamedKey& k : kNamedKeys)
        if (Code(k.key) == code) return true;
    return false;
}

KeyCode MouseButtonKey(int button) {
    // The check keeps the sum inside the mouse run: button 1 gives 323 + 1 = 324 (Mouse1), while
    // button 7 would land on 330, which is no key.
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(Code(KeyCode::Mouse0) + button);
}

std::string KeyCodeName(KeyCode key) {
    const int32_t code = Code(key);
    // Every name built here is read back by KeyCodeFromName, so a change to a prefix or to the
    // numbering has to be made in both. Example: code 99 is 'A' + 99 - 97 = 'C'.
    if (InRange(code, KeyCode::A, KeyCode::Z))
        return std::string(1, static_cast<char>('A' + code - Code(KeyCode::A)));
    if (InRange(code, KeyCode::Alpha0, KeyCode::Alpha9))
        return "Alpha" + std::to_string(code - Code(KeyCode::Alpha0));
    if (InRange(code, KeyCode::Keypad0, KeyCode::Keypad9))
        return "Keypad" + std::to_string(code - Code(KeyCode::Keypad0));
    // Function keys count from 1, unlike the other families, hence the + 1: code 286 is 286 - 282
    // + 1 = F5.
    if (InRange(code, KeyCode::F1, KeyCode::F15)) return "F" + std::to_string(code - Code(KeyCode::F1) + 1);
    if (InRange(code, KeyCode::Mouse0, KeyCode::Mouse6))
        return "Mouse" + std::to_string(code - Code(KeyCode::Mouse0));
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return {};
}

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    // A single letter or digit means the key itself and must be handled before the numeric codes:
    // "8" is Alpha8, not code 8 (Backspace). Other single characters fall through and match
    // nothing below, since the names are longer.
    if (name.size() == 1) {
        const char c = name[0];
        if (std::isalpha(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)))
            return KeyCodeForCharacter(c);
    }
    // Two or more characters starting with a digit are read as a code: "48" is Alpha0, and "37"
    // gives None because no key has that code.
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        int32_t code = 0;
        if (TryParseInt(name, code) && IsValidKeyCode(code)) return static_cast<KeyCode>(code);
        return KeyCode::None;
    }
    // Numbered families: Alpha0..9, Keypad0..9, F1..F15, Mouse0..6.
    struct Family {
        const char* prefix;
        KeyCode first;
        int firstNumber;
        int lastNumber;
    };
    static constexpr Family kFamilies[] = {{"Alpha", KeyCode::Alpha0, 0, 9},
                                           {"Keypad", KeyCode::Keypad0, 0, 9},
                                           {"F", KeyCode::F1, 1, 15},
                                           {"Mouse", KeyCode::Mouse0, 0, 6}};
    for (const Family& f : kFamilies) {
        const std::string_view prefix = f.prefix;
        // A name no longer than its prefix has no digits left, so it is skipped here; this also
        // keeps digits[0] below within bounds.
        if (name.size() <= prefix.size() || !EqualsIgnoreCase(name.substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = name.substr(prefix.size());
        // Shared prefixes are told apart by this test: "KeypadPlus" goes on to the table, while
        // "Keypad5" is taken as a number.
        if (!std::isdigit(static_cast<unsigned char>(digits[0]))) continue;
        int32_t n = 0;
        // A number outside the family ends the search, so "Mouse7" and "F16" give None. Otherwise
        // the offset is added to the first key: "f5" is 282 + 5 - 1 = 286.
        if (!TryParseInt(digits, n) || n < f.firstNumber || n > f.lastNumber) return KeyCode::None;
        return static_cast<KeyCode>(Code(f.first) + n - f.firstNumber);
    }
    for (const NamedKey& k : kNamedKeys)
        if (EqualsIgnoreCase(name, k.name)) return k.key;
    return KeyCode::None;
}

KeyCode KeyCodeForCharacter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Capitals have no codes of their own (65 to 90 are unused in the enum), so they are folded to
    // lower case: 'W' (87) becomes 119, KeyCode::W.
    if (u >= 'A' && u <= 'Z') return static_cast<KeyCode>(u - 'A' + 'a');
    if (u >= 128 || u < 32) return KeyCode::None;
    // Printable ASCII keys carry their own code; the shifted symbols among them
    // (e.g. '!') have codes of their own too.
    const int32_t code = u;
    // Some printable characters have no key in the enum, such as '%' (37) and '{' (123), so the
    // code is checked before the cast.
    return IsValidKeyCode(code) ? static_cast<KeyCode>(code) : KeyCode::None;
}

}  // namespace cw
