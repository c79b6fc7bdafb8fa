#pragma once
// AudioSource: a component that plays audio clips through the current audio backend, routed to
// one group of an AudioMixer. It keeps its own clock: position, looping and the end of a clip
// advance in its Update by real (unscaled) time, the way sound plays on a device whatever the
// game's time scale — so clip ends and fades behave the same with a device and without one.
//
// ---- Main clip ------------------------------------------------------------------------------
// SetClip chooses the clip (stopping what the main clip played); Play starts it from 0, looping
// when Loop() is set; Stop ends it; Pause(true/false) holds and resumes everything the source
// plays. Time() is the position in the main clip (0 when stopped). A non-looping clip stops by
// itself at its end (IsPlaying turns false in that frame's Update).
//
// ---- One-shots ------------------------------------------------------------------------------
// PlayOneShot plays a clip once, on top of the main clip and of earlier one-shots, without
// changing Clip(). Stop ends one-shots too. IsPlaying is true while the main clip or any one-shot
// plays and the source is not paused.
//
// ---- Volume ---------------------------------------------------------------------------------
// The voice gain is volume × the group gain of the output mixer (1 without an output). Volume is
// clamped to [0, 1]. Changes reach the backend in the same call (volume) or the next Update
// (mixer). Disabling the component or deactivating its node stops it (Unity's rule).
//
// Nothing here allocates per frame except when a one-shot starts.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    // ---- Routing ---------------------------------------------------------------------------
    // The mixer is shared with its owner (the sound manager); null mixer = no group gain.
    void SetOutput(std::shared_ptr<const AudioMixer> mixer, AudioMixerGroup group);
    AudioMixerGroup OutputGroup() const { return _group; }
    const std::shared_ptr<const AudioMixer>& OutputMixer() const { return _mixer; }

    // ---- Main clip -------------------------------------------------------------------------
    const AudioClip::Ptr& Clip() const { return _clip; }
    // Stops the main clip when it changes; null clears it.
    void SetClip(AudioClip::Ptr clip);
    bool Loop() const { return _loop; }
    // Takes effect at the next Play (a voice already started keeps its loop mode).
    void SetLoop(bool loop) { _loop = loop; }
    // Starts the main clip from 0 (restarting it if it plays). Without a clip nothing happens.
    // Also resumes a paused source.
    void Play();
    // Stops the main clip and every one-shot; clears the pause.
    void Stop();
    // Holds (true) or resumes (false) all the source plays.
    void Pause(bool pause);
    bool IsPaused() const { return _paused; }

    // ---- One-shots -------------------------------------------------------------------------
    // Plays `clip` once alongside whatever plays. Null is ignored. Also resumes a paused source.
    void PlayOneShot(AudioClip::Ptr clip);

    // ---- State -----------------------------------------------------------------------------
    bool IsPlaying() const;
    // Seconds into the main clip (0 when it is not playing).
    float Time() const { return _mainActive ? _time : 0; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);

protected:
    void Update() override;
    int FramesUntilDue(const IdleSteps& steps, int limit) const override;
    void PassIdleFrames(const IdleSteps& steps, int frames) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        AudioClip::Ptr clip;
        AudioVoiceId id = 0;
        std::uint32_t generation = 0;
        float time = 0;
    };

    float EffectiveGain() const;
    AudioVoiceId StartVoice(const AudioClip& clip, bool loop, std::uint32_t& generation);
    void StopVoice(AudioVoiceId& id, std::uint32_t generation);
    void PushGain();

    std::shared_ptr<const AudioMixer> _mixer;
    AudioMixerGroup _group = AudioMixerGroup::Sound;
    AudioClip::Ptr _clip;
    bool _loop = false;
    float _volume = 1;
    bool _paused = false;

    bool _mainActive = false;
    bool _mainLoop = false;
    float _time = 0;
    AudioVoiceId _mainVoice = 0;
    std::uint32_t _mainGeneration = 0;
    std::vector<Voice> _oneShots;
    // The gain last sent to the backend, so Update only calls it on a change.
    float _sentGain = -1;
};

}  // namespace engine
