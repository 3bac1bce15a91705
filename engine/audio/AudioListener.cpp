/*
 * Keeps listeners in the order they were enabled and picks the ear from the back of that list, so
 * disabling the newest returns the role to an earlier one.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace cw {
namespace {
// Handles, so that a listener destroyed without OnDisable (engine teardown) reads as gone.
std::vector<Handle<AudioListener>>& Active() {
    static std::vector<Handle<AudioListener>> active;
    return active;
}
}  // namespace

AudioListener* AudioListener::Current() {
    auto& active = Active();
    std::erase_if(active, [](const Handle<AudioListener>& h) { return h.IsEmpty(); });
    // An inactive listener is skipped but keeps its place, so it can take over again.
    for (auto it = active.rbegin(); it != active.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) return it->Get();
    return nullptr;
}

void AudioListener::OnEnable() {
    Active().push_back(Handle<AudioListener>(this));
}

void AudioListener::OnDisable() {
    auto& active = Active();
    std::erase_if(active, [&](const Handle<AudioListener>& h) { return h.IsEmpty() || h.Get() == this; });
}

}  // namespace cw
