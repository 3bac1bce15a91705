/*
 * Checks that the numbers and the health bar on screen follow the vitals in the player's hub. The
 * fixture links a GUI to a hub and steps one frame; after that the tests change the hub and read
 * the texts at once, with no further frame, so the display must be driven by the change itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/vitals/PlayerVitalsGUI.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// A bare hub and the vitals HUD with a bar and a number per vital.
class VitalsGUI : public test::EngineFixture {
protected:
    VitalsGUI() {
        engine->Build([&] {
            hub = &Make("Player").AddComponent<PlayerEventHandler>();
            SceneObject& hud = Make("HUD");
            gui = &hud.AddComponent<PlayerVitalsGUI>();
            gui->m_Player = Handle<PlayerEventHandler>(hub);
            // Health gets a bar and a number, the other three a number alone: the GUI has to work
            // with the remaining bars unset.
            gui->m_HealthBar = Handle<Image>(&Make("Health Bar").AddComponent<Image>());
            gui->m_HealthValue = Handle<Text>(&Make("Health Value").AddComponent<Text>());
            gui->m_StaminaValue = Handle<Text>(&Make("Stamina Value").AddComponent<Text>());
            gui->m_ThirstValue = Handle<Text>(&Make("Thirst Value").AddComponent<Text>());
            gui->m_HungerValue = Handle<Text>(&Make("Hunger Value").AddComponent<Text>());
        });
        // The GUI fills in its first numbers by the end of this frame, which the test of the
        // starting values relies on.
        Frames();
    }
    PlayerEventHandler* hub = nullptr;
    PlayerVitalsGUI* gui = nullptr;
};

TEST_F(VitalsGUI, EachBarShowsItsValueAsAWholeNumber) {
    struct Case {
        float value;
        const char* shown;
    };
    // Rounded up: a sliver left never reads as empty, and only an empty bar reads "0".
    const Case cases[] = {
        {87, "87"},   {86.2f, "87"}, {0.3f, "1"},  {0, "0"},
        {100, "100"}, {-5, "0"},     {140, "100"}, {std::numeric_limits<float>::quiet_NaN(), "0"}};
    // All four vitals take the value before any text is read. From the third case on, the expected
    // text differs from the one before, so a number that failed to update would be caught.
    for (const Case& c : cases) {
        hub->Health.Set(c.value);
        hub->Stamina.Set(c.value);
        hub->Thirst.Set(c.value);
        hub->Hunger.Set(c.value);
        for (const Handle<Text>* text :
             {&gui->m_HealthValue, &gui->m_StaminaValue, &gui->m_ThirstValue, &gui->m_HungerValue})
            EXPECT_EQ((*text)->GetText(), c.shown) << c.value << " on " << (*text)->GameObject().Name();
    }
    hub->Health.Set(42);
    // The bar takes the value as a fraction of 100 and unrounded, unlike the number.
    EXPECT_FLOAT_EQ(gui->m_HealthBar->FillAmount(), 0.42f);
}

// Nothing is set here: the texts must come from the hub's starting values and not wait for a first
// change.
TEST_F(VitalsGUI, TheNumbersStartAtTheHubsValues) {
    EXPECT_EQ(gui->m_HealthValue->GetText(), "100");
    EXPECT_EQ(gui->m_HungerValue->GetText(), "100");
}

}  // namespace
}  // namespace cw
