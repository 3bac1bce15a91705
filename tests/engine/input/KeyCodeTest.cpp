/*
 * Tests the key numbering and the conversions to and from it: names, loose spellings, typed
 * characters and mouse button numbers. The conversions share one rule, that input with no matching
 * key gives KeyCode::None and not an error.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

namespace cw {
namespace {

// The numbers stored in the game's configured inputs.
TEST(KeyCode, NumberingMatchesTheConfiguredInputs) {
    struct Case {
        KeyCode key;
        int code;
    };
    // Letters and digits have the ASCII codes of their unshifted characters, so W is 119, 'w'. A
    // changed number would make stored inputs point at another key.
    const Case cases[] = {
        {KeyCode::LeftShift, 304}, {KeyCode::RightShift, 303}, {KeyCode::LeftControl, 306},
        {KeyCode::Mouse0, 323},    {KeyCode::Mouse1, 324},     {KeyCode::Mouse2, 325},
        {KeyCode::Space, 32},      {KeyCode::C, 99},           {KeyCode::R, 114},
        {KeyCode::O, 111},         {KeyCode::W, 119},          {KeyCode::A, 97},
        {KeyCode::Z, 122},         {KeyCode::Tab, 9},          {KeyCode::Escape, 27},
        {KeyCode::Return, 13},     {KeyCode::Backspace, 8},    {KeyCode::Alpha0, 48},
        {KeyCode::Alpha9, 57},     {KeyCode::F1, 282},         {KeyCode::F12, 293},
        {KeyCode::UpArrow, 273},   {KeyCode::DownArrow, 274},  {KeyCode::RightArrow, 275},
        {KeyCode::LeftArrow, 276},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.key), c.code) << KeyCodeName(c.key);
}

TEST(KeyCode, NamesReadBackForEveryCode) {
    int named = 0;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        // The range has gaps; codes without a key are skipped.
        if (!IsValidKeyCode(code)) continue;
        const std::string name = KeyCodeName(static_cast<KeyCode>(code));
        ASSERT_FALSE(name.empty()) << code;
        // Compared as numbers, so two codes that shared a name would fail here.
        EXPECT_EQ(static_cast<int>(KeyCodeFromName(name)), code) << name;
        ++named;
    }
    // Keeps the test from passing with few or no codes checked, should IsValidKeyCode refuse too
    // much.
    EXPECT_GT(named, 120);
}

TEST(KeyCode, ParsesLooseSpellings) {
    struct Case {
        const char* text;
        KeyCode key;
    };
    // Case is ignored. A single digit means the digit key, so "3" is Alpha3 and not code 3, while
    // "304" is read as a code. Numbers that match no key, such as "400" and "-1", give None.
    const Case cases[] = {
        {"w", KeyCode::W},
        {"W", KeyCode::W},
        {"3", KeyCode::Alpha3},
        {"space", KeyCode::Space},
        {"LEFTSHIFT", KeyCode::LeftShift},
        {"304", KeyCode::LeftShift},
        {"mouse1", KeyCode::Mouse1},
        {"f11", KeyCode::F11},
        {"KeypadEnter", KeyCode::KeypadEnter},
        {"", KeyCode::None},
        {"Mouse7", KeyCode::None},
        {"F16", KeyCode::None},
        {"Fire1", KeyCode::None},
        {"400", KeyCode::None},
        {"-1", KeyCode::None},
        {"Alpha", KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.text), c.key) << '"' << c.text << '"';
}

TEST(KeyCode, CharactersMapToTheirKeys) {
    EXPECT_EQ(KeyCodeForCharacter('a'), KeyCode::A);
    EXPECT_EQ(KeyCodeForCharacter('Q'), KeyCode::Q);
    EXPECT_EQ(KeyCodeForCharacter('7'), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeForCharacter(' '), KeyCode::Space);
    EXPECT_EQ(KeyCodeForCharacter('\x01'), KeyCode::None);
    // Where char is signed this value is negative, so it must not be used directly as an index or
    // a code.
    EXPECT_EQ(KeyCodeForCharacter('\xC3'), KeyCode::None);  // part of a UTF-8 sequence
    EXPECT_EQ(MouseButtonKey(0), KeyCode::Mouse0);
    // Button numbers outside the range on either side give None, not a neighbouring key code.
    EXPECT_EQ(MouseButtonKey(7), KeyCode::None);
    EXPECT_EQ(MouseButtonKey(-1), KeyCode::None);
}

}  // namespace
}  // namespace cw
