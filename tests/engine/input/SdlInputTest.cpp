/*
 * Feeds hand-built SDL events to the SDL input bridge and checks what the input system and the
 * display size report afterwards. Each event goes through HandleSdlEvent into the fixture's input
 * system, and Frames() then builds the state that the static Input queries read. Queries on Input
 * therefore come after Frames(), while the display size must be set before pointer or finger
 * events, whose pixel positions depend on it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/input/SdlInput.h"
#include "tests/engine/input/InputFixture.h"

namespace cw {
namespace {

using test::InputFixture;

TEST(SdlKeys, SymbolsMapToKeyCodes) {
    struct Case {
        int sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_3, KeyCode::Alpha3},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_UNKNOWN, KeyCode::None},
        {SDLK_AUDIONEXT, KeyCode::None},
    };
    // The key name is streamed so that a failure tells which row broke; the last two rows pin that
    // keys without a mapping give None.
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdlKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

class SdlEvents : public InputFixture {
protected:
    // Also requires the event to be reported as handled, so events that should return false have
    // to call HandleSdlEvent directly.
    void Send(const SDL_Event& e) { EXPECT_TRUE(HandleSdlEvent(input, &e)); }
    void Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
};

TEST_F(SdlEvents, KeysAutoRepeatAndFocusLoss) {
    Key(SDL_KEYDOWN, SDLK_w);
    Frames();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Key(SDL_KEYDOWN, SDLK_w, true);
    Frames();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));  // a repeat is no new press
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is sent for W: losing focus alone has to release it, or the key would stay held.
    Send(focus);
    Frames();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(SdlEvents, TextAndEditingKeys) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "hé", sizeof text.text.text);
    Send(text);
    // Backspace and Return arrive as key events, not text, yet join the same string in event
    // order: two erasures, then a newline.
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // held backspace keeps erasing
    Key(SDL_KEYDOWN, SDLK_RETURN);
    Frames();
    EXPECT_EQ(Input::InputString(), "hé\b\b\n");
}

TEST_F(SdlEvents, PointerIsFlippedToABottomLeftOrigin) {
    // The height drives the flip: y = 0 in a 600-pixel window becomes 600 - 1 - 0 = 599.
    Display::SetSize({800, 600});
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 0;  // top row
    Send(move);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, while Input knows it as 1.
    button.button.button = SDL_BUTTON_RIGHT;
    Send(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    // A flipped wheel reports its direction reversed, so 1 is read as -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Frames();
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 599}));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, -1}));
}

TEST_F(SdlEvents, FingersBecomeTouchesInPixels) {
    Display::SetSize({1000, 500});
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.2f;
    Send(finger);
    Frames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // x is 0.25 * 1000 = 250 and y, measured from the top, is (1 - 0.2) * 500 = 400; the tolerance
    // absorbs float rounding.
    EXPECT_TRUE(Approximately(Input::GetTouch(0).position, Vector2{250, 400}, 1e-3f));
    // Mouse events that SDL makes up from touches are not counted twice.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    // The event still counts as handled although it presses no button.
    Send(synthetic);
    Frames();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEvents, ResizeAndOtherEvents) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1920;
    resize.window.data2 = 1080;
    Send(resize);
    // Holds without a Frames() call, since the resize takes effect while the event is handled.
    EXPECT_EQ(Display::Size(), (Vector2{1920, 1080}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(HandleSdlEvent(input, &quit));
    EXPECT_FALSE(HandleSdlEvent(input, nullptr));
}

}  // namespace
}  // namespace cw
