/*
 * Checks the input bindings twice: once as shipped, by looking up buttons and comparing their
 * keys, and once through a table of small JSON texts with one expected outcome each. Both ways
 * fill a CatalogueReport, and a null data pointer in the result means that the catalogue was
 * refused. A problem in the report does not by itself mean refusal, so the table states the two
 * separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/player/InputCatalogue.h"

namespace cw {
namespace {

TEST(InputCatalogue, TheShippedFileHoldsEveryNameTheGameReadsOnDesktopKeys) {
    CatalogueReport report;
    const InputCatalogue input = LoadInputCatalogue(ShippedInputCataloguePath(), report);
    ASSERT_NE(input.data, nullptr) << report.ToText();
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    auto button = [&](const char* name) {
        for (const InputData::Button& b : input.data->m_Buttons)
            if (b.Name() == name) return b;
        // ADD_FAILURE records the failure without leaving the lambda, so a button built from the
        // name alone is returned and the remaining bindings are still checked.
        ADD_FAILURE() << "no button " << name;
        return InputData::Button(name);
    };
    EXPECT_EQ(button("Jump").Key(), KeyCode::Space);
    EXPECT_EQ(button("Run").Key(), KeyCode::LeftShift);
    EXPECT_EQ(button("Crouch").Key(), KeyCode::C);
    EXPECT_EQ(button("Interact").Key(), KeyCode::E);
    EXPECT_EQ(button("Attack").Key(), KeyCode::Mouse0);
    EXPECT_EQ(button("Aim").Key(), KeyCode::Mouse1);
    EXPECT_EQ(button("Open Inventory").Key(), KeyCode::Tab);
    EXPECT_EQ(button("Open Inventory").m_AlternateKey, KeyCode::I);
    EXPECT_EQ(button("Select Buildable").Key(), KeyCode::B);
    EXPECT_FALSE(input.touch.buttons.empty());
}

TEST(InputCatalogue, EveryProblemNamesTheEntryAndTheField) {
    const std::string axes =
        R"("axes": [{"name": "Horizontal", "type": "Engine", "engineAxis": "Horizontal"},
                    {"name": "Vertical", "type": "Engine", "engineAxis": "Vertical"},
                    {"name": "Mouse X", "type": "Engine", "engineAxis": "Mouse X"},
                    {"name": "Mouse Y", "type": "Engine", "engineAxis": "Mouse Y"},
                    {"name": "Mouse ScrollWheel", "type": "Engine", "engineAxis": "Mouse ScrollWheel"},
                    {"name": "Rotate Object", "type": "Custom", "positiveKey": "R", "negativeKey": "Q"}])";
    // Nine valid buttons, at indices 0 to 8. A case that appends one more therefore expects its
    // problem at buttons[9].
    const std::string buttons =
        R"({"name": "Interact", "key": "E"}, {"name": "Jump", "key": "Space"}, {"name": "Run", "key": "LeftShift"},
           {"name": "Crouch", "key": "C"}, {"name": "Attack", "key": "Mouse0"}, {"name": "Aim", "key": "Mouse1"},
           {"name": "Place Object", "key": "Mouse0"}, {"name": "Select Buildable", "key": "B"},
           {"name": "Open Inventory", "key": "Tab"})";
    struct Case {
        std::string json;
        std::string problem;  // a piece of the report's text; empty: clean
        bool refused;
    };
    // The cases reuse the valid axes and buttons where they can, so that the reported problem
    // comes from the part that was changed. A repeated name is only reported: the first entry wins
    // and the catalogue is still returned. An unknown key, a missing button that the game reads,
    // or a touch button off the screen refuses the whole catalogue. With "at" [0.5, 2] it is the 2
    // that lies outside.
    const Case cases[] = {
        {"{" + axes + R"(, "buttons": [)" + buttons + "]}", "", false},
        {"{" + axes + R"(, "buttons": [)" + buttons + R"(, {"name": "Sit", "key": "Sofa"}]})",
         "error: button \"Sit\" (buttons[9]), field \"key\": unknown key 'Sofa'", true},
        {"{" + axes + R"(, "buttons": [)" + buttons + R"(, {"name": "Jump", "key": "J"}]})",
         "duplicate name 'Jump'; only the first is read", false},
        {"{" + axes + R"(, "buttons": [{"name": "Jump", "key": "Space"}]})",
         "the game reads 'Interact', which is missing", true},
        {R"({"axes": [{"name": "Horizontal", "type": "Stick"}], "buttons": [)" + buttons + "]}",
         "field \"type\": unknown axis type 'Stick'", true},
        {"{" + axes + R"(, "buttons": [)" + buttons +
             R"(], "touch": {"buttons": [{"input": "Fly", "at": [0.5, 2]}]}})",
         "names no button of the file: 'Fly'", true},
        {"{" + axes + R"(, "buttons": [)" + buttons +
             R"(], "touch": {"buttons": [{"input": "Jump", "at": [0.5, 2]}]}})",
         "must lie on the screen", true},
        {R"({"axes": [}")", "malformed JSON", true},
    };
    for (const Case& c : cases) {
        CatalogueReport report;
        const InputCatalogue input = ParseInputCatalogue(c.json, report);
        EXPECT_EQ(input.data == nullptr, c.refused) << report.ToText();
        if (c.problem.empty())
            EXPECT_TRUE(report.problems.empty()) << report.ToText();
        else
            EXPECT_NE(report.ToText().find(c.problem), std::string::npos) << report.ToText();
        // Holds for the clean case too: the report's text names the file even when it lists no
        // problems.
        EXPECT_NE(report.ToText().find("input.json"), std::string::npos) << "the file is named";
    }
}

}  // namespace
}  // namespace cw
