/*
 * Copies the handler's key at construction; later key changes are not followed.
 */
#include "game/player/InputData.h"

#include "engine/input/ButtonHandler.h"

namespace cw {

InputData::Button::Button(std::string name, const ButtonHandler& handler)
    : m_ButtonName(std::move(name)), m_Key(handler.Key()) {}

}  // namespace cw
