#pragma once
// AudioMixer: the three output groups every source is routed to — music, sound effects, voice —
// under one main volume. Volumes are in decibels: 0 is unchanged, -80 (or less) is silence. The
// parameters a game may set by name are "MainVolume" (all groups) and "MusicVolume",
// "SoundVolume", "VoiceVolume" (one group each).
//
// A mixer is an ordinary object: the sound manager owns the game's mixer and hands its groups to
// its players (AudioSource::SetOutput). Sources read the gain of their group every frame, so a
// change (muting) reaches every playing voice at the next frame. Main thread only.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class AudioMixerGroup { Music, Sound, Voice };

class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80;
    static constexpr std::string_view MainVolume = "MainVolume";

    // Sets an exposed parameter; false (nothing changed) for an unknown name or a non-finite value.
    // Values are clamped to [-80, 20].
    bool SetFloat(std::string_view name, float decibels);
    // The parameter's value, or none for an unknown name.
    std::optional<float> GetFloat(std::string_view name) const;

    // The linear factor a voice of `group` is played with: main × group, each 10^(dB / 20),
    // and exactly 0 at -80 dB or below.
    float GroupGain(AudioMixerGroup group) const;

    // 10^(dB / 20); 0 at kSilentDecibels or below.
    static float DecibelsToGain(float decibels);

    static std::string_view GroupName(AudioMixerGroup group);

private:
    void UpdateGains();

    float _mainVolume = 0;
    std::array<float, 3> _groupVolume{0, 0, 0};
    // GroupGain of each group, kept when a volume changes: every sound asks for it every frame.
    std::array<float, 3> _groupGain{1, 1, 1};
};

}  // namespace engine
