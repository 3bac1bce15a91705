#pragma once
// An engine with an input system and a virtual device; Frames() steps the engine, so the
// input state is built exactly as in the game's frame.

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

class InputFixture : public EngineFixture {
protected:
    InputFixture() : input(engine->AddSystem<Input>()), device(input) {}

    Input& input;
    VirtualInputDevice device;
};

}  // namespace cw::test
