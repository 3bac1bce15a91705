/*
 * Drives a hint through two optional handles: without a root it counts as hidden, and without a
 * label new text is dropped and reads back empty. Text and visibility are set independently.
 */
#include "game/player/interaction/MessageForPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace cw {

void MessageForPlayer::Toggle(bool show) {
    if (SceneObject* root = m_Root.Get()) root->SetActive(show);
}

void MessageForPlayer::SetText(std::string text) {
    if (Text* label = m_Text.Get()) label->SetText(std::move(text));
}

bool MessageForPlayer::IsShown() const {
    const SceneObject* root = m_Root.Get();
    return root && root->ActiveSelf();
}

std::string MessageForPlayer::CurrentText() const {
    const Text* label = m_Text.Get();
    return label ? label->GetText() : std::string();
}

}  // namespace cw
