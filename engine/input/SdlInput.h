#pragma once
// The window's keyboard, mouse and touch screen: translation of SDL events into input
// events. The SDL types stay behind opaque pointers so that no SDL header leaks out of
// this module.

#include "engine/input/KeyCode.h"

namespace cw {

class Input;

/// Translates one SDL event (`sdlEvent` points to an SDL_Event) into input events for
/// `input`; true when it was an input event. The window loop calls it for every event.
bool HandleSdlEvent(Input& input, const void* sdlEvent);
/// The key code of an SDL key symbol (SDL_Keycode); None for keys without one.
KeyCode KeyCodeFromSdlKey(int sdlKey);
/// Makes cursor changes on `input` capture/free and show/hide the SDL pointer.
void InstallSdlCursorControl(Input& input);

}  // namespace cw
