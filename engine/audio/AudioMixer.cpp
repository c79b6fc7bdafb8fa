/*
 * Stores volumes in decibels and derives one linear gain per group from them. SetFloat clamps and
 * stores a value, then UpdateGains recomputes the whole gain table, so GroupGain is a plain
 * lookup. Group enumerators double as array indices, so their order and the array sizes must stay
 * in step.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxDecibels = 20;

// The index of a group parameter ("MusicVolume" → Music), or -1.
int GroupParameter(std::string_view name) {
    if (name == "MusicVolume") return static_cast<int>(AudioMixerGroup::Music);
    if (name == "SoundVolume") return static_cast<int>(AudioMixerGroup::Sound);
    if (name == "VoiceVolume") return static_cast<int>(AudioMixerGroup::Voice);
    return -1;
}

}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    // std::clamp would let NaN through, and it would then end up in the gains.
    if (!std::isfinite(decibels)) return false;
    const float value = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    if (name == MainVolume) {
        _mainVolume = value;
        UpdateGains();
        return true;
    }
    const int group = GroupParameter(name);
    if (group < 0) return false;
    _groupVolume[group] = value;
    UpdateGains();
    return true;
}

void AudioMixer::UpdateGains() {
    const float main = DecibelsToGain(_mainVolume);
    for (std::size_t group = 0; group < _groupGain.size(); ++group) {
        // Gains multiply where decibels add: main at -20 dB and a group at -20 dB give 0.1 × 0.1 =
        // 0.01.
        _groupGain[group] = main * DecibelsToGain(_groupVolume[group]);
    }
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    if (name == MainVolume) return _mainVolume;
    const int group = GroupParameter(name);
    if (group < 0) return std::nullopt;
    return _groupVolume[group];
}

float AudioMixer::GroupGain(AudioMixerGroup group) const { return _groupGain[static_cast<std::size_t>(group)]; }

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula alone would give 0.0001 at -80 dB, not true silence.
    if (decibels <= kSilentDecibels) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

std::string_view AudioMixer::GroupName(AudioMixerGroup group) {
    switch (group) {
        case AudioMixerGroup::Music: return "Music";
        case AudioMixerGroup::Sound: return "Sound";
        case AudioMixerGroup::Voice: return "Voice";
    }
    return "";
}

}  // namespace engine
