/*
 * Records voices in a map instead of sounding them: Play adds an entry under a new id, and the
 * setters edit it or ignore an unknown id.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioVoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float gain) {
    const AudioVoiceId id = _nextVoice++;
    _voices[id] = Voice{clip.Id(), clip.Name(), loop, gain, false};
    return id;
}

void NullAudioBackend::SetGain(AudioVoiceId voice, float gain) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.gain = gain;
}

void NullAudioBackend::SetPaused(AudioVoiceId voice, bool paused) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.paused = paused;
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(AudioVoiceId voice) const {
    const auto found = _voices.find(voice);
    // Points into the map, so it holds only until that voice is stopped or the backend closed.
    return found == _voices.end() ? nullptr : &found->second;
}

}  // namespace engine
