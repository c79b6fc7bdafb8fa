/*
 * Runs a clock per voice and treats the backend as an output that is told what to do but never
 * asked for a position. Play and PlayOneShot start voices, Update advances their times and stops
 * those that reach their clip's length, and Stop ends everything. Each voice id is kept with the
 * backend generation it came from, and backend calls are skipped when that no longer matches.
 * FramesUntilDue and PassIdleFrames repeat Update's arithmetic so that idle frames can be skipped,
 * and the three must change together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetOutput(std::shared_ptr<const AudioMixer> mixer, AudioMixerGroup group) {
    _mixer = std::move(mixer);
    _group = group;
    PushGain();
}

void AudioSource::SetClip(AudioClip::Ptr clip) {
    // Setting the same clip again leaves it playing from where it is.
    if (clip == _clip) return;
    StopVoice(_mainVoice, _mainGeneration);
    _mainActive = false;
    _time = 0;
    _clip = std::move(clip);
}

void AudioSource::Play() {
    if (!_clip) return;
    StopVoice(_mainVoice, _mainGeneration);
    // The main voice id was just zeroed, so this resumes only the one-shots.
    if (_paused) Pause(false);
    _mainActive = true;
    _mainLoop = _loop;
    _time = 0;
    // The id may be 0 when the backend cannot play the clip; _mainActive stays true, so the clock
    // still runs to the clip's end.
    _mainVoice = StartVoice(*_clip, _mainLoop, _mainGeneration);
}

void AudioSource::PlayOneShot(AudioClip::Ptr clip) {
    if (!clip) return;
    if (_paused) Pause(false);
    Voice voice;
    // Must come before the move below, which empties `clip`.
    voice.id = StartVoice(*clip, false, voice.generation);
    voice.clip = std::move(clip);
    _oneShots.push_back(std::move(voice));
}

void AudioSource::Stop() {
    StopVoice(_mainVoice, _mainGeneration);
    _mainActive = false;
    _time = 0;
    for (Voice& voice : _oneShots) StopVoice(voice.id, voice.generation);
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause(bool pause) {
    if (pause == _paused) return;
    _paused = pause;
    IAudioBackend& backend = Audio::Backend();
    const std::uint32_t generation = Audio::Generation();
    if (_mainVoice != 0 && _mainGeneration == generation) backend.SetPaused(_mainVoice, pause);
    for (const Voice& voice : _oneShots) {
        if (voice.id != 0 && voice.generation == generation) backend.SetPaused(voice.id, pause);
    }
}

bool AudioSource::IsPlaying() const { return !_paused && (_mainActive || !_oneShots.empty()); }

void AudioSource::SetVolume(float volume) {
    // A NaN or infinite volume becomes silence.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushGain();
}

void AudioSource::Update() {
    // A silent source has no voice to tell its gain; a voice starts with the gain of the moment.
    if (!_mainActive && _oneShots.empty()) return;
    // Comes before the pause check, so held voices are also sent a changed gain.
    PushGain();
    if (_paused) return;
    const float step = Time::UnscaledDeltaTime();
    if (_mainActive && _clip) {
        _time += step;
        const float length = _clip->Length();
        if (_time >= length) {
            // Wrapping keeps the overshoot: at length 2, a time of 2.5 becomes 0.5. A zero-length
            // clip ends even when looping, since fmod by zero would give NaN.
            if (_mainLoop && length > 0) {
                _time = std::fmod(_time, length);
            } else {
                StopVoice(_mainVoice, _mainGeneration);
                _mainActive = false;
                _time = 0;
            }
        }
    }
    // One-shots end in place; erase keeps the order of the rest and needs no allocation.
    std::erase_if(_oneShots, [this, step](Voice& voice) {
        voice.time += step;
        if (voice.time < voice.clip->Length()) return false;
        StopVoice(voice.id, voice.generation);
        return true;
    });
}

int AudioSource::FramesUntilDue(const IdleSteps& steps, int limit) const {
    if (!_mainActive && _oneShots.empty()) return kNeverDue;
    // A new mixer gain reaches the voices in the next Update.
    if (EffectiveGain() != _sentGain) return 1;
    // Clocks stand still during a pause, so no voice can end.
    if (_paused) return kNeverDue;
    const float step = steps.unscaledDeltaTime;
    int due = limit;
    // Update's own float sums: a voice ends in the frame its time reaches its clip's length.
    for (const Voice& voice : _oneShots) {
        const float length = voice.clip->Length();
        // The earliest end found so far limits the next search. From time 0 with step 0.25, a clip
        // of length 1 meets the test after four additions.
        due = std::min(due, FirstDueFrame(
                                voice.time, due, [step](float& time) { time += step; },
                                [length](float time) { return time >= length; }));
    }
    // A looping clip is left out because its wrap needs no backend call; one of zero length
    // counts, as Update ends it.
    if (_mainActive && _clip && !(_mainLoop && _clip->Length() > 0)) {
        const float length = _clip->Length();
        due = std::min(due, FirstDueFrame(
                                _time, due, [step](float& time) { time += step; },
                                [length](float time) { return time >= length; }));
    }
    return due;
}

void AudioSource::PassIdleFrames(const IdleSteps& steps, int frames) {
    if (_paused || (!_mainActive && _oneShots.empty())) return;
    const float step = steps.unscaledDeltaTime;
    // Update's float sums, one voice at a time; no voice ends within idle frames.
    if (_mainActive && _clip) {
        const float length = _clip->Length();
        const bool loops = _mainLoop && length > 0;
        float time = _time;
        // Adding frame by frame matters: step * frames could round differently and shift the frame
        // in which a clip ends.
        for (int i = 0; i < frames; ++i) {
            time += step;
            if (loops && time >= length) time = std::fmod(time, length);
        }
        _time = time;
    }
    for (Voice& voice : _oneShots) {
        float time = voice.time;
        for (int i = 0; i < frames; ++i) time += step;
        voice.time = time;
    }
}

void AudioSource::OnDisable() { Stop(); }

// After an OnDisable this finds zeroed ids and an empty list, so stopping twice has no further
// effect.
void AudioSource::OnDestroy() { Stop(); }

// Volume 0.5 through a group at -20 dB gives 0.5 × 0.1 = 0.05.
float AudioSource::EffectiveGain() const { return _volume * (_mixer ? _mixer->GroupGain(_group) : 1.0f); }

AudioVoiceId AudioSource::StartVoice(const AudioClip& clip, bool loop, std::uint32_t& generation) {
    generation = Audio::Generation();
    _sentGain = EffectiveGain();
    return Audio::Backend().Play(clip, loop, _sentGain);
}

// Zeroes the caller's id even when the backend is not called. Without the generation check an old
// id could stop an unrelated voice, since a new NullAudioBackend numbers its voices from 1 again.
void AudioSource::StopVoice(AudioVoiceId& id, std::uint32_t generation) {
    // A voice of an older backend died with that backend.
    if (id != 0 && generation == Audio::Generation()) Audio::Backend().Stop(id);
    id = 0;
}

void AudioSource::PushGain() {
    const float gain = EffectiveGain();
    // Exact comparison works because both values come from EffectiveGain; the initial -1 is below
    // any gain it returns.
    if (gain == _sentGain) return;
    _sentGain = gain;
    IAudioBackend& backend = Audio::Backend();
    const std::uint32_t generation = Audio::Generation();
    if (_mainVoice != 0 && _mainGeneration == generation) backend.SetGain(_mainVoice, gain);
    for (const Voice& voice : _oneShots) {
        if (voice.id != 0 && voice.generation == generation) backend.SetGain(voice.id, gain);
    }
}

}  // namespace engine
