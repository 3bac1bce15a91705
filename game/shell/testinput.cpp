/*
 * Checks Tab on each update and logs a line on release.
 */
#include "game/shell/testinput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace cw {

void testinput::Update() {
    if (Input::GetKeyUp(KeyCode::Tab)) Log::Info(kReleasedText);
}

}  // namespace cw
