#pragma once
// Plays an input script on a virtual device. The run's loop calls Advance at the start of
// each frame with the time elapsed before that frame (unscaled, so that pausing the game
// does not stall the script); every command whose time stamp has come is applied, and
// shows in that frame's input state. Registered commands run through the registry given;
// what they answer goes to the log as "file:line: name: text" (an error when they failed).

#include <cstddef>
#include <functional>

#include "engine/input/CommandRegistry.h"
#include "engine/input/InputScript.h"
#include "engine/input/VirtualInputDevice.h"

namespace cw {

class InputScriptPlayer {
public:
    /// Plays `script` (which should be Ok) on `device`; registered commands run on `commands`.
    InputScriptPlayer(InputScript script, VirtualInputDevice device,
                      const CommandRegistry* commands = nullptr);

    /// Applies every command with a time stamp at or before `elapsed` seconds; stops at a quit.
    void Advance(double elapsed);
    /// True once a quit command was reached.
    bool QuitRequested() const { return m_quit; }
    /// True when every command was applied (or a quit reached).
    bool Finished() const { return m_quit || m_next >= m_script.Commands().size(); }

    /// Number of registered commands that failed (or found no registry) so far.
    int FailedCommands() const { return m_failed; }

    /// Called for each snapshot command.
    std::function<void()> onSnapshot;

private:
    void Apply(const InputScriptCommand& c);
    void RunRegistered(const InputScriptCommand& c);

    InputScript m_script;
    VirtualInputDevice m_device;
    const CommandRegistry* m_commands = nullptr;
    std::size_t m_next = 0;
    int m_failed = 0;
    bool m_quit = false;
};

}  // namespace cw
