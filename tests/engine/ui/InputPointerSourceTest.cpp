// Clicks made through the input system (as input scripts make them) reach widgets.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputPointerSource.h"
#include "tests/engine/ui/UiFixture.h"

namespace cw::test {
namespace {

TEST_F(UiFixture, InputSystemPointerClicksAButton) {
    Input& input = engine->AddSystem<Input>();
    InputPointerSource source;
    events->SetPointerSource(&source);
    VirtualInputDevice device(input);

    SceneObject& obj = Widget("ok", {100, 100}, {100, 40});
    int clicks = 0;
    obj.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });

    device.MovePointer({150, 120});
    device.PressMouseButton(0);
    Frames(1);
    EXPECT_EQ(events->ObjectUnderPointer(), &obj);
    device.ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // Down and up within one frame still click.
    device.PressMouseButton(0);
    device.ReleaseMouseButton(0);
    Frames(2);
    EXPECT_EQ(clicks, 2);
    events->SetPointerSource(nullptr);
}

}  // namespace
}  // namespace cw::test
