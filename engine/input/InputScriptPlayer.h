#pragma once
// Plays an input script on a virtual device. The run's loop calls Advance at the start of
// each frame with the time elapsed before that frame (unscaled, so that pausing the game
// does not stall the script); every command whose time stamp has come is applied, and
// shows in that frame's input state.

#include <cstddef>
#include <functional>

#include "engine/input/InputScript.h"
#include "engine/input/VirtualInputDevice.h"

namespace cw {

class InputScriptPlayer {
public:
    /// Plays `script` (which should be Ok) on `device`.
    InputScriptPlayer(InputScript script, VirtualInputDevice device);

    /// Applies every command with a time stamp at or before `elapsed` seconds; stops at a quit.
    void Advance(double elapsed);
    /// True once a quit command was reached.
    bool QuitRequested() const { return m_quit; }
    /// True when every command was applied (or a quit reached).
    bool Finished() const { return m_quit || m_next >= m_script.Commands().size(); }

    /// Called for each snapshot command.
    std::function<void()> onSnapshot;

private:
    void Apply(const InputScriptCommand& c);

    InputScript m_script;
    VirtualInputDevice m_device;
    std::size_t m_next = 0;
    bool m_quit = false;
};

}  // namespace cw
