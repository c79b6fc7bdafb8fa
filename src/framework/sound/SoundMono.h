#pragma once
// SoundMono: one sound player of the sound manager — an audio source routed to the music, sound
// or voice group, with its state, its cross-fade and the timer that ends a non-looping sound.
// The manager creates players as children of its own node and never destroys them: a player is
// Idle between sounds and the next request reuses it. Callers receive the chosen player in their
// onPlay callback (SoundMagr) before it starts, so they may keep it to stop it or to attach
// onPlayEnd.
//
// A player stays valid as long as the sound manager's node lives; hold it through
// engine::Weak<SoundMono> when that is not certain.

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "framework/common/MulticastDelegate.h"
#include "framework/timer/TimerRef.h"

namespace engine {
class AudioSource;
}
namespace GameTimer {
class TimeHandle;
}

class SoundMono : public engine::Component {
public:
    enum class StateEnum : int { Idle = 1, PlayingBGM = 2, PlayingSound = 3, PlayingCV = 4 };

    // Routes the player's source to `mixer`'s groups. Called by the manager right after creation.
    void Init(std::shared_ptr<const engine::AudioMixer> mixer);

    // ---- State -----------------------------------------------------------------------------
    StateEnum State() const { return _state; }
    // A fade-in (fade-out) is running.
    bool IsCrossIning() const;
    bool IsCrossOuting() const;
    // Seconds into the clip, and that as a share of the clip's length (0 without a clip).
    float CurTime() const;
    float Progress() const;
    float TotalTime() const { return totalTime; }
    engine::AudioSource& Source() const { return *_source; }

    // Called with this player when its sound ran out by itself — not when it was stopped — then
    // cleared. Attach in onPlay; every callback lives for exactly one sound.
    MulticastDelegate<void(SoundMono&)> onPlayEnd;

    // ---- Playing ---------------------------------------------------------------------------
    // Starts `clip` in `state`: PlayingCV plays it once on the voice group; PlayingSound plays it
    // looped (`loop`) or once on the sound group; PlayingBGM plays it on the music group, looped
    // when `loop`. Volume 1. A non-looping sound ends when a timer of the clip's length (real time)
    // runs out. Idle (or a value outside the enumeration) throws std::out_of_range naming "state".
    void Play(engine::AudioClip::Ptr clip, bool loop, StateEnum state);
    // Starts `clip` looped as music at volume 0 and fades it in to 1 over `time` seconds.
    void PlayIn(engine::AudioClip::Ptr clip, float time);
    // Fades the current sound out over `time` seconds; the player stops when it reaches 0.
    void PlayOut(float time);
    // Ends the sound now (onPlayEnd is not called).
    void Stop();
    void Pause(bool pause);

protected:
    void Awake() override;
    // Steps a running fade, from the frame after it started on.
    void Update() override;
    void OnDisable() override;
    // A fade acts every frame while its source plays (the volume moves); a headless clock that
    // jumps may pass over those frames, the volume set as the last of them left it.
    int FramesUntilDue(const engine::IdleSteps& steps, int limit) const override;
    void PassIdleFrames(const engine::IdleSteps& steps, int frames) override;

private:
    struct Cross {
        float time = 0;
        float target = 0;
        float start = 0;
        float elapsed = 0;
        // The frame it started in, which stepped it already.
        int startFrame = 0;
    };

    // The end of a sound: by its timer running out (byStopFun false) or by Stop (true).
    void OnPlayEnd(bool byStopFun);
    // Ends the sound when `handle` is the running sound's timer; a timer let go of ends quietly.
    void OnLoopTimerEnd(GameTimer::TimeHandle& handle, bool stopped);
    // Lets go of the end timer without ending the sound.
    void ForgetLoopTimer();
    void StartCross(float time, float target, bool crossIn);
    // One frame of the fade: while the source plays the elapsed time grows by `delta`; the volume
    // follows the cube of the linear ramp and ends on the target (a fade-out to 0 stops the sound).
    void StepCross(float delta);
    float CrossVolume() const;

    engine::AudioSource* _source = nullptr;
    std::shared_ptr<const engine::AudioMixer> _mixer;
    std::optional<Cross> _cross;
    bool isCrossIn = false;
    float totalTime = 0;
    GameTimer::TimerRef loopTimer;
    StateEnum _state = StateEnum::Idle;
};
