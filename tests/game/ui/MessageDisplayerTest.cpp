/*
 * Checks a message list whose lines are made from a template, coloured, placed above the older
 * ones and destroyed once faded out. The fixture sets a 2 s delay and a fade of 0.5 alpha per
 * second, so a line lives about 4 s. The tests step time in frames of 0.05 s to look on either
 * side of those moments.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageDisplayer.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class MessageDisplayerTest : public test::EngineFixture {
protected:
    MessageDisplayerTest() {
        engine->RegisterTemplate("Message", [](SceneObject& root) {
            root.AddComponent<RectTransform>();
            // This half transparent grey matches no expected colour, so a line that kept its
            // template's colour would fail the colour checks.
            root.AddComponent<Text>().SetColor({0.2f, 0.2f, 0.2f, 0.5f});
        });
        SceneObject& canvas = Make("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& list = Make("Messages", &canvas.GetTransform());
        list.AddComponent<RectTransform>();
        display = &list.AddComponent<MessageDisplayer>();
        display->m_MessageTemplate = "Message";
        display->m_BaseColor = Color::Yellow();
        display->m_FadeDelay = 2;
        display->m_FadeSpeed = 0.5f;
    }
    MessageDisplayer* display = nullptr;
};

TEST_F(MessageDisplayerTest, ClearColourMeansTheBaseColourAndEveryLineStartsOpaque) {
    SceneObject* plain = display->PushMessage("Picked up <color=yellow>Stone</color> x 2");
    SceneObject* tinted = display->PushMessage("Not enough wood", Color(1, 0, 0, 0.3f), 16);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(plain->GetComponent<Text>()->GetColor(), Color::Yellow());
    EXPECT_EQ(tinted->GetComponent<Text>()->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(plain->GetComponent<Text>()->GetText(), "Picked up <color=yellow>Stone</color> x 2");
    EXPECT_EQ(MessageDisplayer::Instance(), display);
}

TEST_F(MessageDisplayerTest, OpaqueUntilTheDelayThenFadesAndIsDestroyed) {
    // Handles turn false once their object is destroyed, so the test can ask about the line after
    // its end.
    Handle<SceneObject> line(display->PushMessage("Gathered <color=#FFEB04>Wood</color> x 3"));
    Handle<Text> text(line->GetComponent<Text>());
    Frames(39, 0.05f);  // 1.95 s
    EXPECT_EQ(text->GetColor().a, 1);
    Frames(1, 0.05f);  // 2 s: the delay is over
    EXPECT_LT(text->GetColor().a, 1);
    EXPECT_GT(text->GetColor().a, 0.9f);
    Frames(20, 0.05f);  // 3 s: 0.5 per second, about half gone
    EXPECT_NEAR(text->GetColor().a, 0.5f, 0.05f);
    // 39 fading frames of 0.025 each have now taken 0.975, leaving about 0.025 for the next frames
    // to use up.
    Frames(18, 0.05f);  // 3.9 s: nearly invisible
    EXPECT_TRUE(line);
    EXPECT_GT(text->GetColor().a, 0);
    Frames(2, 0.05f);
    EXPECT_FALSE(line);
    EXPECT_TRUE(display->Lines().empty());
}

TEST_F(MessageDisplayerTest, NewestLineComesFirstAndOlderOnesMoveDown) {
    Handle<SceneObject> older(display->PushMessage("first", Color::Clear(), 16));
    Frames(20, 0.05f);
    Handle<SceneObject> newer(display->PushMessage("second", Color::Clear(), 20));
    const auto lines = display->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetText(), "second");
    EXPECT_EQ(newer->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(newer->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(older->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, -20));
    EXPECT_EQ(newer->GetComponent<RectTransform>()->SizeDelta().y, 20);
    // After these 3.2 s the older line is 4.2 s old, past its 4 s, while the newer one still has
    // about 0.4 alpha.
    Frames(64, 0.05f);  // the older one is gone, the newer still fading
    EXPECT_FALSE(older);
    ASSERT_TRUE(newer);
    EXPECT_EQ(display->Lines().size(), 1u);
}

TEST_F(MessageDisplayerTest, MissingTemplateIsReported) {
    display->m_MessageTemplate = "No Such Template";
    EXPECT_EQ(display->PushMessage("lost"), nullptr);
    // This template exists but carries no Text, so the push fails for another reason and logs the
    // second error.
    engine->RegisterTemplate("Bare", [](SceneObject&) {});
    display->m_MessageTemplate = "Bare";
    EXPECT_EQ(display->PushMessage("lost"), nullptr);
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, MessageDisplayer::kNoTemplateError));
    // A failed push must leave no half-made line behind in the list.
    EXPECT_EQ(display->GetTransform().ChildCount(), 0);
}

}  // namespace
}  // namespace cw
