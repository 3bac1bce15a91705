/*
 * Steps through a parsed script as time passes and turns its commands into calls on a virtual
 * device. Advance walks the command list with the cursor m_next, Apply dispatches on each
 * command's kind, and RunRegistered passes registry commands on and logs their answers. The player
 * owns its script, while the registry is held as a plain pointer and has to outlive the player.
 */
#include "engine/input/InputScriptPlayer.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace cw {
namespace {
// Frame times summed in floating point fall a hair short of round time stamps.
constexpr double kTimeSlack = 1e-6;
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, VirtualInputDevice device,
                                     const CommandRegistry* commands)
    : m_script(std::move(script)), m_device(std::move(device)), m_commands(commands) {}

void InputScriptPlayer::Advance(double elapsed) {
    const auto& commands = m_script.Commands();
    // Relies on the commands being sorted by time, as the loop stops at the first one still ahead.
    // With the slack, a stamp of 0.5 is applied at an elapsed 0.4999999. A long frame applies its
    // whole backlog in one call, and a quit leaves the commands after it unapplied, even those
    // with the same stamp.
    while (!m_quit && m_next < commands.size() && commands[m_next].time <= elapsed + kTimeSlack)
        Apply(commands[m_next++]);
}

void InputScriptPlayer::Apply(const InputScriptCommand& c) {
    using Kind = InputScriptCommand::Kind;
    using Action = InputScriptCommand::Action;
    switch (c.kind) {
        case Kind::Key:
            if (c.action == Action::Down)
                m_device.PressKey(c.key);
            else
                m_device.ReleaseKey(c.key);
            break;
        case Kind::Tap:
            m_device.TapKey(c.key);
            break;
        case Kind::Axis:
            m_device.SetAxis(c.text, c.x);
            break;
        case Kind::Text:
            m_device.TypeText(c.text);
            break;
        case Kind::Pointer:
            m_device.MovePointer({c.x, c.y});
            break;
        case Kind::Mouse:
            if (c.action == Action::Down)
                m_device.PressMouseButton(c.number);
            else
                m_device.ReleaseMouseButton(c.number);
            break;
        case Kind::Scroll:
            m_device.Scroll(c.x);
            break;
        case Kind::Touch:
            if (c.action == Action::Down)
                m_device.TouchDown(c.number, {c.x, c.y});
            else if (c.action == Action::Move)
                m_device.TouchMove(c.number, {c.x, c.y});
            else
                m_device.TouchUp(c.number, {c.x, c.y});
            break;
        case Kind::Snapshot:
            if (onSnapshot) onSnapshot();
            break;
        case Kind::Quit:
            m_quit = true;
            break;
        case Kind::Registered:
            RunRegistered(c);
            break;
    }
}

void InputScriptPlayer::RunRegistered(const InputScriptCommand& c) {
    const CommandResult result =
        m_commands ? m_commands->Run(c.words) : CommandResult::Failed("no commands are registered");
    // `words` must hold at least the command's name here.
    const std::string where = m_script.FileName() + ":" + std::to_string(c.line) + ": " + c.words[0];
    if (!result.ok) {
        ++m_failed;
        Log::Error(where + ": " + result.text);
    } else if (!result.text.empty()) {
        Log::Info(where + ": " + result.text);
    }
}

}  // namespace cw
