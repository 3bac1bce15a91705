#pragma once
// The in-game console: the key left of 1 (BackQuote) opens and closes it. A line typed and
// ended with Return runs through the engine's command registry (the same commands as input
// scripts: `give Stone 3`, `teleport 250 30 100`, `help`); the answer or the error shows
// under it. Up and Down walk the history of typed lines. While it is open the player's
// named inputs read as released and the pointer is free, so typing neither walks nor looks.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class Text;

class DebugConsole : public Component {
public:
    /// Lines of output kept on screen.
    int m_VisibleLines = 8;

    void Start() override;
    void Update() override;

    bool IsOpen() const { return m_Open; }
    void SetOpen(bool open);
    /// Runs `line` as if typed and entered; its answer joins the output.
    void Submit(const std::string& line);
    /// What was typed so far.
    const std::string& Line() const { return m_Line; }
    /// The output lines (commands echoed with "> ", answers, errors marked), oldest first.
    const std::vector<std::string>& Output() const { return m_Output; }
    const std::vector<std::string>& History() const { return m_History; }

private:
    void Type(const std::string& text);
    void Redraw();

    bool m_Open = false;
    std::string m_Line;
    std::vector<std::string> m_Output;
    std::vector<std::string> m_History;
    size_t m_HistoryIndex = 0;  // == size: the line being typed
    Handle<SceneObject> m_Panel;
    Handle<Text> m_OutputText;
    Handle<Text> m_LineText;
};

}  // namespace cw
