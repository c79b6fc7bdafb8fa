#pragma once
// Animation: the clip player component. It holds named clips and plays one at a time on its node
// (curve paths are relative to this node); clip events go to this node's components that
// implement IAnimationEventReceiver. Views use it for their Display / Disable clips, effects for
// short one-off animations.
//
// ---- Clips -----------------------------------------------------------------------------------
// AddClip adds a clip under its name (replacing, and stopping if it plays, a clip of the same
// name); AddClipFromAsset loads one from a JSON asset under "Anim/" (see AnimationClip.h). Clips
// are immutable and shared with every other player of the same asset.
// GetClipLength of an unknown name logs an error and returns 0.
//
// ---- Playing ---------------------------------------------------------------------------------
// Play(name) starts the clip from time 0, stopping whatever played (no more events from it); the
// pose at time 0 is applied at once. The clip then advances in this component's Update by
// Time::DeltaTime — scaled game time, so a time scale of 2 plays it twice as fast — or by
// Time::UnscaledDeltaTime with SetUnscaledTime(true). A Once clip stops at its end holding its
// last pose (IsPlaying turns false); a Loop clip plays until Stop. Stop freezes the pose where it
// is and delivers no more events. Events: see ClipPlayback.h (each exactly once per pass).
//
// ---- Enabling --------------------------------------------------------------------------------
// Disabling the component or deactivating its node stops the clip. With PlayAutomatically on,
// every enable starts the default clip (by default the first clip added) from the start.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation : public Component {
public:
    // ---- Clips -----------------------------------------------------------------------------
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Loads and adds a clip asset; false (error logged, and copied to `error` if given) when
    // the asset is missing or malformed.
    bool AddClipFromAsset(std::string_view assetPath, std::string* error = nullptr);
    // The clip of that name, or null.
    const AnimationClip* GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(_clips.size()); }
    const AnimationClip& ClipAt(int index) const { return *_clips[index]; }
    float GetClipLength(std::string_view name) const;

    // ---- Playing ---------------------------------------------------------------------------
    // False (error logged) when no clip has that name, or when the component is not active and
    // enabled (a stopped player would never advance).
    bool Play(std::string_view name);
    // Plays the default clip.
    bool Play();
    void Stop();
    bool IsPlaying() const { return _playback.IsPlaying(); }
    bool IsPlaying(std::string_view name) const;
    // The clip playing or last played (null after Stop or before any Play).
    const AnimationClip* CurrentClip() const { return _playback.Clip(); }
    // Seconds into the current clip's current loop.
    float CurrentTime() const { return _playback.Time(); }

    // ---- Options ---------------------------------------------------------------------------
    // Empty: the first clip added.
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }
    const std::string& DefaultClip() const;
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    bool UnscaledTime() const { return _unscaledTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int FramesUntilDue(const IdleSteps& steps, int limit) const override;
    void PassIdleFrames(const IdleSteps& steps, int frames) override;

private:
    std::string Describe() const;

    // Boxed so that a playing clip keeps its address while others are added.
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    ClipPlayback _playback;
    std::string _defaultClip;
    bool _playAutomatically = false;
    bool _unscaledTime = false;
};

}  // namespace engine
