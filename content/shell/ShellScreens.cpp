/*
 * Builds the menu screens as pages under one canvas and runs them, on the title and in the level
 * alike. BuildShellScreens creates the objects and wires each button to a ShellScreens method;
 * Show then makes one page visible and refreshes what it displays. Open and Back move between
 * pages over a stack of names. Settings are edited in the component's own copy, which is then
 * saved, applied and shown again. Update carries the work that spans frames: the wait on the
 * loading page, and the wait for a key while a control is being rebound.
 */
#include "content/shell/ShellScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/ui/WidgetParts.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/shell/KeyBindings.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/SaveReset.h"
#include "game/shell/neue_lv.h"

namespace cw {

namespace {
using namespace widgets;

const Color kMenuButtonColor{0.25f, 0.38f, 0.22f, 0.95f};
const Color kSmallButtonColor{0.22f, 0.24f, 0.26f, 0.95f};
const Color kConflictColor{1.0f, 0.55f, 0.35f, 1};
const Color kTitleColor{0.95f, 0.78f, 0.45f, 1};
constexpr int kLongestKeyCode = 1024;  // above every key and mouse button code

// Rounds to the nearest whole number, so a share of 0.7 that is stored slightly low as a float
// still reads "70 %".
std::string Percent(float share) {
    return FormatInt(std::lround(share * 100)) + " %";
}

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}

// The label names the scene object, while `shown`, when given, replaces it on the button's face.
// That lets the many "-" and "+" buttons keep distinct object names such as "Master volume -". The
// position counts from the top centre of the parent to the button's top edge, so a more negative y
// is further down.
SceneObject& MakeButton(SceneObject& parent, const std::string& label, Vector2 size, Vector2 pos,
                        std::function<void()> onClick, const Color& color = kMenuButtonColor,
                        int fontSize = 30, const std::string& shown = {}) {
    SceneObject& button = Child(parent, label);
    Place(button, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, size, pos);
    Paint(button, color, true);
    button.AddComponent<Button>().OnClick().AddListener(std::move(onClick));
    SceneObject& text = Child(button, "Label");
    text.AddComponent<RectTransform>().Stretch();
    Label(text, shown.empty() ? label : shown, fontSize, Text::Alignment::MiddleCenter);
    return button;
}

// Uses the same top-centre placement as MakeButton, so the y values of texts and buttons in one
// row can be compared directly.
Text& MakeText(SceneObject& parent, const std::string& name, const std::string& text, int size,
               Vector2 boxSize, Vector2 pos, Text::Alignment alignment = Text::Alignment::MiddleCenter) {
    SceneObject& o = Child(parent, name);
    Place(o, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, boxSize, pos);
    return Label(o, text, size, alignment);
}

// A page fills the canvas and carries its heading. The heading's box starts at -40 and is 130
// high, so it ends at -170; content placed higher than that overlaps the box, though not
// necessarily the letters.
SceneObject& MakePage(SceneObject& root, const std::string& name, const std::string& title, bool dim) {
    SceneObject& page = Child(root, name);
    page.AddComponent<RectTransform>().Stretch();
    if (dim) Paint(page, {0.05f, 0.06f, 0.07f, 0.72f}, true);
    Text& heading =
        MakeText(page, "Heading", title, name == ShellScreens::kTitlePage ? 110 : 56, {1000, 130}, {0, -40});
    heading.SetColor(kTitleColor);
    return page;
}
}  // namespace

// Several instances can exist at once, so the one with a page open is picked, and the first found
// wins. A null result means that there is no engine or that no page is open.
ShellScreens* ShellScreens::Showing() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (ShellScreens* screens : engine->FindObjectsOfType<ShellScreens>())
        if (!screens->Page().empty()) return screens;
    return nullptr;
}

// Each activation starts afresh: settings are read from the store again, the way back is forgotten
// and the start page comes up. Without clearing the stack, Back could lead to a page opened before
// the screens were last switched off.
void ShellScreens::OnEnable() {
    m_Settings = Settings::Load();
    m_BackStack.clear();
    Show(m_StartPage);
}

// An unknown name, the empty one included, hides every page and leaves Page() empty; the touch
// layout editor relies on this to clear the view. The back stack is not touched, so callers that
// want a way back go through Open. A rebinding in progress is dropped, since its row may no longer
// be visible.
void ShellScreens::Show(const std::string& page) {
    m_Rebinding.reset();
    m_Page = m_Pages.count(page) ? page : std::string();
    for (auto& [name, object] : m_Pages)
        if (SceneObject* o = object.Get()) o->SetActive(name == m_Page);
    // Asked anew each time the title appears, so the button follows the save as it is at that
    // moment.
    if (m_Page == kTitlePage)
        if (SceneObject* button = m_ContinueButton.Get()) button->SetActive(SaveReset::HasPlayerSave());
    if (m_Page == kSettingsPage) RefreshSettings();
    if (m_Page == kControlsPage) RefreshControls();
}

// Nothing is pushed when no page is open, so the stack holds only real page names. Going from the
// title to settings and on to controls leaves title, settings on it; the first Back returns to
// settings, the second to the title.
void ShellScreens::Open(const std::string& page) {
    if (!m_Page.empty()) m_BackStack.push_back(m_Page);
    Show(page);
}

void ShellScreens::Back() {
    // With nowhere to return to, the start page is the fallback: the title in the menu, the pause
    // page in the level.
    if (m_BackStack.empty()) return Show(m_StartPage);
    const std::string page = m_BackStack.back();
    m_BackStack.pop_back();
    Show(page);
}

// Runs in three stages, each of which ends the call: the loading wait, then plain page handling,
// then the capture of a key. Because of that order, Escape during a rebinding cancels only the
// rebinding and does not also leave the controls page.
void ShellScreens::Update() {
    // The loading page has been drawn once: now the level is built (which takes a moment).
    if (m_Page == kLoadingPage && m_LoadingFrames >= 0 && ++m_LoadingFrames >= 2) {
        // Reset before the level starts, so that a further Update on the loading page does not
        // start it a second time. The count goes from 0 to 1 in the first Update and to 2 in the
        // next, which leaves one frame between them for drawing the page.
        m_LoadingFrames = -1;
        if (neue_lv* level = GameObject().GetComponent<neue_lv>()) level->start();
        return;
    }
    if (!m_Rebinding) {
        // Escape leaves a settings page (in the level the pause menu takes it on the pause page).
        if (m_EscapeGoesBack &&
            (m_Page == kSettingsPage || m_Page == kControlsPage || m_Page == kConfirmPage) &&
            Input::GetKeyDown(KeyCode::Escape))
            Back();
        return;
    }
    // Escape is taken as "keep the old key" before the search below, so it cannot be assigned from
    // this page.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        m_Rebinding.reset();
        RefreshControls();
        return;
    }
    // The codes include the mouse buttons, so a click can be bound as well. If several keys go
    // down in the same frame, the one with the lowest code is taken.
    for (int code = 1; code < kLongestKeyCode; ++code) {
        if (!IsValidKeyCode(code) || !Input::GetKeyDown(static_cast<KeyCode>(code))) continue;
        if (m_Bindings) m_Bindings->Rebind(*m_Rebinding, static_cast<KeyCode>(code));
        m_Rebinding.reset();
        // Reads the bindings back instead of assuming the new key, so the row shows what
        // KeyBindings now holds and the conflict texts of all rows are brought up to date.
        RefreshControls();
        return;
    }
}

// With a loading page the start is left to Update, so that the page can be seen first. Screens
// built for the level have no such page and take the direct path.
void ShellScreens::Continue() {
    if (!m_Pages.count(kLoadingPage)) {
        if (neue_lv* level = GameObject().GetComponent<neue_lv>()) level->start();
        return;
    }
    Show(kLoadingPage);
    // Must come after Show in effect only: a count of 0 or more together with the loading page is
    // what arms the start in Update.
    m_LoadingFrames = 0;
}

// Asks for confirmation only if there is a save to lose. It uses Open, so "Cancel" finds the title
// on the back stack.
void ShellScreens::NewGame() {
    if (!SaveReset::HasPlayerSave()) return ConfirmNewGame();
    Open(kConfirmPage);
}

// The save is reset first, because Continue leads to the start of the level, which must not find
// the old one.
void ShellScreens::ConfirmNewGame() {
    SaveReset::NewGame();
    Continue();
}

void ShellScreens::Quit() {
    Engine::Current().Quit();
}

// To be called after each edit made through CurrentSettings(); until then the change exists only
// in this component's copy and is neither stored nor in effect.
void ShellScreens::ChangeSettings() {
    Settings::Save(m_Settings);
    Settings::Apply(m_Settings);
    RefreshSettings();
}

// Rows are matched by their name text, which must equal the names in the table of
// BuildShellScreens. A row renamed or added there without a matching line here keeps its value
// text unchanged.
void ShellScreens::RefreshSettings() {
    const GameSettings& s = m_Settings;
    for (SettingRow& row : m_SettingRows) {
        Text* value = row.value.Get();
        if (!value) continue;
        if (row.name == "Master volume") value->SetText(Percent(s.m_MasterVolume));
        if (row.name == "Effects volume") value->SetText(Percent(s.m_EffectsVolume));
        if (row.name == "Look sensitivity") value->SetText(FormatFloat(s.m_LookSensitivity));
        if (row.name == "Invert look") value->SetText(OnOff(s.m_InvertLook));
        if (row.name == "Field of view") value->SetText(FormatFloat(s.m_FieldOfView) + "°");
        if (row.name == "Touch mode") value->SetText(OnOff(s.m_TouchMode) + " (next start)");
        if (row.name == "Graphics quality") {
            std::string name(Graphics::QualityName(s.m_Quality));
            // Turns the first letter into a capital by its distance from 'a', for instance 'h'
            // into 'H'. This holds only for a name that is not empty and starts with a lowercase
            // ASCII letter.
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
            value->SetText(name);
        }
        if (row.name == "Show frame time") value->SetText(OnOff(s.m_ShowFrameTime));
        if (row.name == "Show hints and goals") value->SetText(OnOff(s.m_ShowGuidance));
    }
}

// `entry` is an index into both the bindings' entries and the control rows. Entries that cannot be
// rebound are refused here too, in addition to their buttons being disabled.
void ShellScreens::BeginRebind(std::size_t entry) {
    if (!m_Bindings || entry >= m_Bindings->Entries().size() || !m_Bindings->Entries()[entry].Rebindable())
        return;
    // Puts the key name back on a row that was still waiting for a key, so that only one row shows
    // the prompt.
    RefreshControls();
    m_Rebinding = entry;
    if (entry < m_ControlRows.size())
        if (Text* key = m_ControlRows[entry].key.Get()) key->SetText(kPressAKeyText);
}

void ShellScreens::ResetBindings() {
    if (m_Bindings) m_Bindings->ResetToDefaults();
    m_Rebinding.reset();
    RefreshControls();
}

// Rows and entries are paired by index, so the order of Entries() must stay as it was when the
// page was built. The shorter of the two lists ends the loop.
void ShellScreens::RefreshControls() {
    if (!m_Bindings) return;
    const std::vector<KeyBindings::Entry> entries = m_Bindings->Entries();
    for (std::size_t i = 0; i < entries.size() && i < m_ControlRows.size(); ++i) {
        const KeyBindings::Entry& e = entries[i];
        if (Text* key = m_ControlRows[i].key.Get())
            key->SetText(e.Rebindable() ? KeyCodeName(e.key) : std::string("(mouse, movement keys)"));
        if (Text* conflict = m_ControlRows[i].conflict.Get()) {
            // Joins the other inputs that use the same key: two of them, A and B, give "also A,
            // B", and none gives an empty text, which clears an earlier warning.
            std::string text;
            for (const std::string& other : m_Bindings->ConflictsWith(i, e.key))
                text += (text.empty() ? "also " : ", ") + other;
            conflict->SetText(text);
        }
    }
}

// Builds either the title, loading and confirmation pages or the pause page, then the settings and
// controls pages, which both modes share. The pages are entered in m_Pages under their names,
// since Show can only open what it finds there.
ShellScreens& BuildShellScreens(Scene& scene, std::shared_ptr<KeyBindings> bindings, bool inLevel,
                                std::function<void()> editTouchControls) {
    SceneObject& root = scene.CreateObject(inLevel ? "Pause Screens" : "Menu");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetSortingOrder(inLevel ? 500 : 0);
    ShellScreens& screens = root.AddComponent<ShellScreens>();
    screens.m_Bindings = std::move(bindings);
    screens.m_EscapeGoesBack = !inLevel;
    screens.m_StartPage = inLevel ? ShellScreens::kPausePage : ShellScreens::kTitlePage;
    // The click handlers keep this plain pointer. Their buttons sit under the same root object as
    // the component, so the two belong to one object tree.
    ShellScreens* s = &screens;

    if (!inLevel) {
        // Continue and Update look for this component on the same object, so it has to be on the
        // root.
        root.AddComponent<neue_lv>();
        SceneObject& title = MakePage(root, ShellScreens::kTitlePage, "Cinderwood", false);
        float y = -250;
        screens.m_ContinueButton =
            Handle<SceneObject>(&MakeButton(title, "Continue", {300, 60}, {0, y}, [s] { s->Continue(); }));
        // The buttons follow "Continue" in steps of 76, which is 60 of height and a gap of 16:
        // -326, -402 and -478.
        for (auto [label, action] :
             {std::pair<const char*, std::function<void()>>{"New game", [s] { s->NewGame(); }},
              {"Settings", [s] { s->Open(ShellScreens::kSettingsPage); }},
              {"Quit", [s] { s->Quit(); }}}) {
            y -= 76;
            MakeButton(title, label, {300, 60}, {0, y}, action);
        }
        screens.m_Pages[ShellScreens::kTitlePage] = Handle<SceneObject>(&title);

        SceneObject& loading = MakePage(root, ShellScreens::kLoadingPage, "Loading", true);
        MakeText(loading, "Stages", "The terrain, its trees and the saved pieces are being built ...", 28,
                 {1000, 60}, {0, -330});
        screens.m_Pages[ShellScreens::kLoadingPage] = Handle<SceneObject>(&loading);

        SceneObject& confirm = MakePage(root, ShellScreens::kConfirmPage, "Start a new game?", true);
        MakeText(confirm, "Warning", "The saved game will be lost. Settings and controls are kept.", 28,
                 {1000, 60}, {0, -200});
        MakeButton(confirm, "Yes, start anew", {300, 60}, {-170, -300}, [s] { s->ConfirmNewGame(); });
        MakeButton(
            confirm, "Cancel", {300, 60}, {170, -300}, [s] { s->Back(); }, kSmallButtonColor);
        screens.m_Pages[ShellScreens::kConfirmPage] = Handle<SceneObject>(&confirm);
    } else {
        SceneObject& pause = MakePage(root, ShellScreens::kPausePage, "Paused", true);
        // The pause menu is looked up at the click, not captured while building, so a menu that is
        // created later or is already gone is handled.
        MakeButton(pause, "Resume", {420, 60}, {0, -250}, [] {
            if (PauseMenu* menu = PauseMenu::Current()) menu->Resume();
        });
        MakeButton(pause, "Settings", {420, 60}, {0, -326}, [s] { s->Open(ShellScreens::kSettingsPage); });
        MakeButton(pause, "Save and quit to the menu", {420, 60}, {0, -402}, [] {
            if (PauseMenu* menu = PauseMenu::Current()) menu->SaveAndQuitToMenu();
        });
        if (editTouchControls)
            MakeButton(pause, "Edit touch controls", {420, 60}, {0, -478}, std::move(editTouchControls),
                       kSmallButtonColor);
        screens.m_Pages[ShellScreens::kPausePage] = Handle<SceneObject>(&pause);
    }

    // Settings: a name, the value, and "-" / "+" (or one button that switches).
    SceneObject& settings = MakePage(root, ShellScreens::kSettingsPage, "Settings", true);
    // One line of the settings page. `change` edits the settings it is given and has to keep the
    // value in range itself; the on/off rows ignore the direction, so both of their buttons
    // switch.
    struct Row {
        const char* name;
        std::function<void(GameSettings&, int)> change;  // by -1 or +1
    };
    const Row rows[] = {
        {"Master volume",
         [](GameSettings& g, int d) {
             // Works in whole tenths, so repeated clicks do not gather rounding errors: 0.7
             // becomes 7 + 1 = 8 and then 0.8. At 1.0 another step gives 1.1, which is clamped
             // back.
             g.m_MasterVolume = std::clamp(std::round(g.m_MasterVolume * 10 + d) / 10, 0.0f, 1.0f);
         }},
        {"Effects volume",
         [](GameSettings& g, int d) {
             g.m_EffectsVolume = std::clamp(std::round(g.m_EffectsVolume * 10 + d) / 10, 0.0f, 1.0f);
         }},
        {"Look sensitivity",
         [](GameSettings& g, int d) {
             g.m_LookSensitivity = std::clamp(g.m_LookSensitivity + 0.5f * d, Settings::kMinSensitivity,
                                              Settings::kMaxSensitivity);
         }},
        {"Invert look", [](GameSettings& g, int) { g.m_InvertLook = !g.m_InvertLook; }},
        {"Field of view",
         [](GameSettings& g, int d) {
             g.m_FieldOfView =
                 std::clamp(g.m_FieldOfView + 5.0f * d, Settings::kMinFieldOfView, Settings::kMaxFieldOfView);
         }},
        {"Touch mode", [](GameSettings& g, int) { g.m_TouchMode = !g.m_TouchMode; }},
        {"Graphics quality",
         [](GameSettings& g, int d) {
             // The limits 0 and 2 keep the cast within the expected levels; at either end a
             // further click changes nothing.
             g.m_Quality = static_cast<GraphicsQuality>(std::clamp(static_cast<int>(g.m_Quality) + d, 0, 2));
         }},
        {"Show frame time", [](GameSettings& g, int) { g.m_ShowFrameTime = !g.m_ShowFrameTime; }},
        {"Show hints and goals", [](GameSettings& g, int) { g.m_ShowGuidance = !g.m_ShowGuidance; }},
    };
    float y = -150;
    for (const Row& row : rows) {
        MakeText(settings, std::string(row.name) + " Name", row.name, 28, {360, 46}, {-260, y},
                 Text::Alignment::MiddleLeft);
        Text& value = MakeText(settings, std::string(row.name) + " Value", "", 28, {260, 46}, {100, y});
        screens.m_SettingRows.push_back({row.name, Handle<Text>(&value)});
        // The handlers need their own copy, because `rows` is a local array that is gone once this
        // function returns.
        auto change = row.change;
        MakeButton(
            settings, std::string(row.name) + " -", {50, 46}, {270, y},
            [s, change] {
                change(s->CurrentSettings(), -1);
                s->ChangeSettings();
            },
            kSmallButtonColor, 28, "-");
        MakeButton(
            settings, std::string(row.name) + " +", {50, 46}, {330, y},
            [s, change] {
                change(s->CurrentSettings(), +1);
                s->ChangeSettings();
            },
            kSmallButtonColor, 28, "+");
        // Nine rows of 50 bring y from -150 to -600. The two buttons below then start at -620 and
        // end at -676, within the height of 720, which leaves little room for another row.
        y -= 50;
    }
    MakeButton(settings, "Controls", {260, 56}, {-150, y - 20},
               [s] { s->Open(ShellScreens::kControlsPage); });
    MakeButton(
        settings, "Back", {260, 56}, {150, y - 20}, [s] { s->Back(); }, kSmallButtonColor);
    screens.m_Pages[ShellScreens::kSettingsPage] = Handle<SceneObject>(&settings);

    // Controls: one row per named input; a click on its key starts a rebinding.
    SceneObject& controls = MakePage(root, ShellScreens::kControlsPage, "Controls", true);
    // Without bindings the page is still built, only with no rows.
    const std::vector<KeyBindings::Entry> entries =
        screens.m_Bindings ? screens.m_Bindings->Entries() : std::vector<KeyBindings::Entry>{};
    // The rows start under the heading's box and leave room for the two buttons below them.
    const float rowHeight =
        std::min(34.0f, 440.0f / static_cast<float>(std::max<std::size_t>(entries.size(), 1)));
    y = -170;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MakeText(controls, entries[i].Label() + " Name", entries[i].Label(), 20, {340, rowHeight}, {-380, y},
                 Text::Alignment::MiddleLeft);
        SceneObject& key = MakeButton(
            controls, entries[i].Label() + " Key", {300, rowHeight - 4}, {0, y},
            [s, i] { s->BeginRebind(i); }, kSmallButtonColor, 20);
        key.GetComponent<Button>()->SetInteractable(entries[i].Rebindable());
        Text& conflict = MakeText(controls, entries[i].Label() + " Conflict", "", 18, {380, rowHeight},
                                  {370, y}, Text::Alignment::MiddleLeft);
        conflict.SetColor(kConflictColor);
        // Appended once per entry and in the same order, which gives the row the index `i` that
        // its button passes to BeginRebind.
        screens.m_ControlRows.push_back(
            {Handle<Text>(key.GetComponentInChildren<Text>(true)), Handle<Text>(&conflict)});
        y -= rowHeight;
    }
    MakeButton(
        controls, "Reset to defaults", {300, 54}, {-170, y - 20}, [s] { s->ResetBindings(); },
        kSmallButtonColor, 26);
    MakeButton(
        controls, "Back", {300, 54}, {170, y - 20}, [s] { s->Back(); }, kSmallButtonColor, 26);
    screens.m_Pages[ShellScreens::kControlsPage] = Handle<SceneObject>(&controls);

    // All pages are left hidden, and Show switches on the one that is wanted.
    for (auto& [name, page] : screens.m_Pages) page->SetActive(false);
    return screens;
}

}  // namespace cw
