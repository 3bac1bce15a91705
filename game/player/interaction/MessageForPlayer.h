#pragma once
// A hint on screen: a root shown or hidden and a text label.

#include <string>

#include "engine/scene/Handle.h"

namespace cw {

class SceneObject;
class Text;

struct MessageForPlayer {
    Handle<SceneObject> m_Root;
    Handle<Text> m_Text;

    void Toggle(bool show);
    void SetText(std::string text);
    /// Shown and with a label (for the snapshot and tests).
    bool IsShown() const;
    /// The label's text, or empty.
    std::string CurrentText() const;
};

}  // namespace cw
