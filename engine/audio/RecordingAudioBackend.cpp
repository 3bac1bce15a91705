#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace cw {

VoiceId RecordingAudioBackend::Play(const PlayRequest& request) {
    if (!request.clip) return 0;
    // A long headless run would otherwise keep every footstep: drop the oldest half.
    if (m_requests.size() >= kMaxRequests)
        m_requests.erase(m_requests.begin(),
                         m_requests.begin() + static_cast<std::ptrdiff_t>(kMaxRequests / 2));
    m_requests.push_back(request);
    if (request.time > m_now) m_now = request.time;
    Voice voice;
    voice.params = request.params;
    if (!request.loop) {
        // Pitch 0 holds a voice forever in a real mixer; keep a tiny speed so it ends.
        const double speed = std::max(0.01, static_cast<double>(std::fabs(request.params.pitch)));
        voice.end = request.time + request.clip->Length() / speed;
    }
    // Keep the table small in long headless runs: forget voices that ended long ago.
    if (m_voices.size() > 4096)
        std::erase_if(m_voices, [&](const auto& kv) { return kv.second.stopped || kv.second.end <= m_now; });
    const VoiceId id = m_next++;
    m_voices.emplace(id, voice);
    return id;
}

void RecordingAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end() && !it->second.stopped) it->second.params = params;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    if (!IsPlaying(voice)) return;
    m_voices[voice].stopped = true;
    ++m_stops;
}

void RecordingAudioBackend::StopAll() {
    for (auto& [id, voice] : m_voices)
        if (IsPlaying(id)) {
            voice.stopped = true;
            ++m_stops;
        }
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !it->second.stopped && m_now < it->second.end;
}

void RecordingAudioBackend::SetListener(const Vector3& position, const Quaternion&) {
    m_listenerPosition = position;
}

const VoiceParams* RecordingAudioBackend::Params(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second.params;
}

int RecordingAudioBackend::PlayingCount() const {
    int n = 0;
    for (const auto& [id, voice] : m_voices) n += IsPlaying(id) ? 1 : 0;
    return n;
}

}  // namespace cw
