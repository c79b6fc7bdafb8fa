/*
 * Starts clips on an audio source and brings the player back to Idle when they end. Play picks the
 * mixer group, starts the clip and, unless it loops, a countdown whose end reaches OnPlayEnd
 * through OnLoopTimerEnd. Fades run beside this: StartCross sets one up, Update steps it, and a
 * fade that lands on 0 calls Stop. Awake has to run before the methods that use _source, because
 * they do not check it.
 */
#include "framework/sound/SoundMono.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "framework/timer/Timer.h"

void SoundMono::Awake() {
    _source = GetComponent<engine::AudioSource>();
    if (!_source) _source = &GetNode().AddComponent<engine::AudioSource>();
}

void SoundMono::Init(std::shared_ptr<const engine::AudioMixer> mixer) {
    _mixer = std::move(mixer);
    _source->SetOutput(_mixer, engine::AudioMixerGroup::Sound);
}

bool SoundMono::IsCrossIning() const { return _cross && isCrossIn; }

bool SoundMono::IsCrossOuting() const { return _cross && !isCrossIn; }

float SoundMono::CurTime() const { return _source->Time(); }

float SoundMono::Progress() const { return totalTime > 0 ? _source->Time() / totalTime : 0; }

void SoundMono::Play(engine::AudioClip::Ptr clip, bool loop, StateEnum state) {
    if (!clip) return;
    switch (state) {
        case StateEnum::PlayingCV:
            _source->SetOutput(_mixer, engine::AudioMixerGroup::Voice);
            _source->PlayOneShot(clip);
            break;
        case StateEnum::PlayingSound:
            _source->SetOutput(_mixer, engine::AudioMixerGroup::Sound);
            if (loop) {
                _source->SetClip(clip);
                _source->SetLoop(true);
                _source->Play();
            } else {
                _source->PlayOneShot(clip);
            }
            break;
        case StateEnum::PlayingBGM:
            _source->SetOutput(_mixer, engine::AudioMixerGroup::Music);
            _source->SetClip(clip);
            _source->SetLoop(loop);
            _source->Play();
            break;
        // Thrown before any field changes, so a sound already running keeps its state and its end
        // timer.
        default: throw std::out_of_range("state");
    }
    _state = state;
    totalTime = clip->Length();
    _source->SetLoop(loop);
    _source->SetVolume(1);
    ForgetLoopTimer();
    if (!loop) {
        GameTimer::TimeHandle* timer = GameTimer::Timer::Get();
        if (!timer) return;
        timer->onEnd.Attach(this, &SoundMono::OnLoopTimerEnd);
        // Start puts useTimeScale back to true, so the switch to real time has to come after it.
        timer->Start(totalTime);
        loopTimer = GameTimer::TimerRef(*timer);
        // The clip plays in real time on the device; a game time scale must not cut it short.
        timer->useTimeScale = false;
    }
}

void SoundMono::PlayIn(engine::AudioClip::Ptr clip, float time) {
    Play(std::move(clip), true, StateEnum::PlayingBGM);
    // Play has just set the volume to 1, and StartCross takes the current volume as the start of
    // its ramp.
    _source->SetVolume(0);
    StartCross(time, 1, true);
}

void SoundMono::PlayOut(float time) { StartCross(time, 0, false); }

// With a running timer, its onEnd leads to OnPlayEnd(true) by way of OnLoopTimerEnd; a looped
// sound has no timer and is ended directly.
void SoundMono::Stop() {
    // A running timer's end ends the sound.
    if (!loopTimer.IsEnded()) loopTimer.Stop();
    else OnPlayEnd(true);
}

void SoundMono::Pause(bool pause) { _source->Pause(pause); }

void SoundMono::OnLoopTimerEnd(GameTimer::TimeHandle& handle, bool stopped) {
    if (GameTimer::TimerRef(handle) != loopTimer) return;
    // Emptied before OnPlayEnd, so that a callback there does not reach the timer that is still
    // finishing.
    loopTimer = {};
    OnPlayEnd(stopped);
}

void SoundMono::OnPlayEnd(bool byStopFun) {
    _state = StateEnum::Idle;
    _source->SetClip(nullptr);
    _source->Stop();
    _cross.reset();
    if (!byStopFun) onPlayEnd.Invoke(*this);
    onPlayEnd.Clear();
}

void SoundMono::ForgetLoopTimer() {
    // Forgotten first, so that the old timer's end does not end the new sound.
    std::exchange(loopTimer, {}).Stop();
}

void SoundMono::StartCross(float time, float target, bool crossIn) {
    isCrossIn = crossIn;
    _cross = Cross{time, target, _source->Volume(), 0, engine::Time::FrameCount()};
    StepCross(engine::Time::DeltaTime());
}

void SoundMono::Update() {
    if (_cross && _cross->startFrame != engine::Time::FrameCount()) StepCross(engine::Time::DeltaTime());
}

void SoundMono::OnDisable() { _cross.reset(); }

float SoundMono::CrossVolume() const {
    // Halfway through a 2 second fade from 0 to 1 the ramp is 0.5 and the volume 0.125. StepCross
    // calls this only while elapsed is below time, so a time of 0 ends the fade without a
    // division.
    const float v = _cross->start + (_cross->target - _cross->start) * (_cross->elapsed / _cross->time);
    return v * v * v;
}

void SoundMono::StepCross(float delta) {
    // A silent source holds the fade.
    if (!_source->IsPlaying()) return;
    _cross->elapsed += delta;
    if (_cross->elapsed < _cross->time) {
        _source->SetVolume(CrossVolume());
        return;
    }
    // Copied out because the reset destroys the fade that holds it.
    const float target = _cross->target;
    _cross.reset();
    _source->SetVolume(target);
    if (target == 0) Stop();
}

int SoundMono::FramesUntilDue(const engine::IdleSteps& steps, int limit) const {
    if (!_cross || !_source->IsPlaying()) return engine::kNeverDue;
    const float time = _cross->time;
    const float delta = steps.deltaTime;
    return engine::FirstDueFrame(
        _cross->elapsed, limit, [delta](float& elapsed) { elapsed += delta; },
        [time](float elapsed) { return elapsed >= time; });
}

void SoundMono::PassIdleFrames(const engine::IdleSteps& steps, int frames) {
    if (!_cross || !_source->IsPlaying() || frames <= 0) return;
    // Added frame by frame as in StepCross, since one multiplication could round differently and
    // move the frame in which the fade ends.
    for (int i = 0; i < frames; ++i) _cross->elapsed += steps.deltaTime;
    _source->SetVolume(CrossVolume());
}
