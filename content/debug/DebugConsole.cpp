/*
 * Builds its own canvas in Start, then runs a small line editor on it. While the console is open,
 * Update hands typed characters to Type, which edits the line and passes it to Submit at a Return.
 * Submit stores the line in the history, runs it and adds the answer to the output. Redraw
 * rebuilds both texts from the stored strings, so the text components hold nothing that must be
 * kept in step. Submit works while the console is closed too.
 */
#include "content/debug/DebugConsole.h"

#include <algorithm>

#include "engine/input/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/player/InputManager.h"

namespace cw {

namespace {

constexpr size_t kOutputKept = 200;
constexpr const char* kErrorColour = "#FF7A66";

// Shown as typed: rich-text markup in a typed line or an answer must not style it (the
// markup parser leaves a tag it does not know as text, so breaking "<" off the name does).
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '<' ? std::string("< ") : std::string(1, c);
    return out;
}

}  // namespace

void DebugConsole::Start() {
    Scene& scene = GameObject().GetScene();
    SceneObject& canvasObj = scene.CreateObject("Console", &GetTransform());
    canvasObj.AddComponent<RectTransform>();
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(100);  // above the game's interface

    SceneObject& panel = scene.CreateObject("Panel", &canvasObj.GetTransform());
    panel.AddComponent<RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 230}, {0, 0});
    Image& back = panel.AddComponent<Image>();
    back.SetColor({0.04f, 0.05f, 0.06f, 0.86f});
    back.SetRaycastTarget(true);

    SceneObject& output = scene.CreateObject("Output", &panel.GetTransform());
    output.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, -52}, {0, 14});
    Text& outputText = output.AddComponent<Text>();
    outputText.SetFontSize(15);
    outputText.SetAlignment(Text::Alignment::LowerLeft);
    outputText.SetColor({0.85f, 0.88f, 0.85f, 1});
    outputText.SetRaycastTarget(false);

    SceneObject& line = scene.CreateObject("Line", &panel.GetTransform());
    line.AddComponent<RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0}, {-24, 26}, {0, 6});
    Text& lineText = line.AddComponent<Text>();
    lineText.SetFontSize(17);
    lineText.SetAlignment(Text::Alignment::MiddleLeft);
    lineText.SetColor({1, 0.93f, 0.6f, 1});
    lineText.SetRaycastTarget(false);
    // The typed line shows markup as plain characters, so Redraw needn't pass it through Plain.
    lineText.SetSupportRichText(false);

    m_Panel = Handle<SceneObject>(&panel);
    m_OutputText = Handle<Text>(&outputText);
    m_LineText = Handle<Text>(&lineText);
    panel.SetActive(false);
    m_Output.push_back("Console: type a command and press Return; 'help' lists them. ` closes.");
}

void DebugConsole::SetOpen(bool open) {
    // A repeated call must change nothing: closing a closed console would otherwise unblock the
    // player's input and take the pointer.
    if (open == m_Open) return;
    m_Open = open;
    if (InputManager* input = GameController::InputManager()) input->SetBlocked(open);
    const InventoryController* inventory = InventoryController::Instance();
    const bool screenOpen = inventory && !inventory->IsClosed();
    // The pointer is the console's while it is open, the view's again after (unless a screen is up).
    Input::SetCursorLocked(!open && !screenOpen);
    Input::SetCursorVisible(open || screenOpen);
    if (SceneObject* panel = m_Panel.Get()) panel->SetActive(open);
    // Browsing starts again after the newest entry. The unfinished line is kept and is still there
    // on reopening.
    m_HistoryIndex = m_History.size();
    Redraw();
}

void DebugConsole::Update() {
    if (Input::GetKeyDown(KeyCode::BackQuote)) {
        SetOpen(!m_Open);
        // Leaves out the rest of the frame, so text that arrives along with the key isn't typed.
        return;
    }
    if (!m_Open) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        SetOpen(false);
        return;
    }
    if (!m_History.empty() && Input::GetKeyDown(KeyCode::UpArrow)) {
        // With three entries the index starts at 3, and Up goes to 2, 1, 0 and stays there. Down
        // from 2 reaches 3, which stands for an empty new line.
        m_HistoryIndex = m_HistoryIndex == 0 ? 0 : m_HistoryIndex - 1;
        m_Line = m_History[m_HistoryIndex];
        Redraw();
    }
    if (Input::GetKeyDown(KeyCode::DownArrow) && m_HistoryIndex < m_History.size()) {
        ++m_HistoryIndex;
        m_Line = m_HistoryIndex < m_History.size() ? m_History[m_HistoryIndex] : std::string();
        Redraw();
    }
    if (!Input::InputString().empty()) Type(Input::InputString());
}

void DebugConsole::Type(const std::string& text) {
    for (char c : text) {
        if (c == '\b') {
            // Remove one whole UTF-8 character.
            while (!m_Line.empty() && (static_cast<unsigned char>(m_Line.back()) & 0xC0) == 0x80)
                m_Line.pop_back();
            if (!m_Line.empty()) m_Line.pop_back();
        } else if (c == '\n' || c == '\r') {
            // Submit redraws, so the line is copied and cleared first; otherwise the entered text
            // would still show at the prompt. Text holding a line break runs the part before it
            // and leaves the rest as the new line.
            const std::string line = m_Line;
            m_Line.clear();
            Submit(line);
        } else if (c != '`' && c != '~' && static_cast<unsigned char>(c) >= 0x20) {
            m_Line += c;
        }
    }
    Redraw();
}

void DebugConsole::Submit(const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    // Entering the same line twice in a row stores it once, so Up doesn't stop on repeats.
    if (m_History.empty() || m_History.back() != line) m_History.push_back(line);
    m_HistoryIndex = m_History.size();
    m_Output.push_back("> " + line);
    const CommandRegistry* commands = CommandRegistry::Of(GameObject().GetScene().GetEngine());
    const CommandResult result =
        commands ? commands->RunLine(line) : CommandResult::Failed("no commands are registered");
    // A command that succeeds without text adds only its echo; one that fails without text still
    // reports "failed".
    if (!result.text.empty() || !result.ok) {
        const std::string text = result.text.empty() ? std::string("failed") : result.text;
        size_t start = 0;
        // Each line of the answer becomes its own entry, so trimming and the visible count work in
        // lines. "a\nb" gives "a" and "b"; because of the <=, a trailing line break gives an empty
        // last entry.
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string part = text.substr(start, end - start);
            // Every line of an error gets the prefix, because Redraw colours line by line.
            m_Output.push_back(result.ok ? part : "error: " + part);
            start = end + 1;
        }
    }
    // Drops the oldest entries: at 205, the first 5 go.
    if (m_Output.size() > kOutputKept)
        m_Output.erase(m_Output.begin(),
                       m_Output.begin() + static_cast<std::ptrdiff_t>(m_Output.size() - kOutputKept));
    Redraw();
}

void DebugConsole::Redraw() {
    if (Text* line = m_LineText.Get()) line->SetText("> " + m_Line + "_");
    Text* output = m_OutputText.Get();
    if (!output) return;
    std::string text;
    // Shows the newest lines, and at least one even if m_VisibleLines is zero or negative.
    const size_t count = std::min(m_Output.size(), static_cast<size_t>(std::max(m_VisibleLines, 1)));
    for (size_t i = m_Output.size() - count; i < m_Output.size(); ++i) {
        const std::string& l = m_Output[i];
        const bool error = l.rfind("error: ", 0) == 0;
        if (!text.empty()) text += '\n';
        text += error ? std::string("<color=") + kErrorColour + ">" + Plain(l) + "</color>" : Plain(l);
    }
    output->SetText(text);
}

}  // namespace cw
