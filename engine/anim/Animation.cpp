/*
 * Keeps a list of clips with distinct names and drives one playback over it. Starting looks a clip
 * up by name and hands it to the playback together with the node; from then on Update advances it
 * by the frame's time step until it ends or is stopped. The idle-frame methods pick the scaled or
 * unscaled step by the same flag as Update, so that skipped frames count alike.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    for (std::shared_ptr<const AnimationClip>& existing : _clips) {
        if (existing->Name() != clip->Name()) continue;
        // The playback refers to the clip by address, so it must let go before the assignment
        // below can release the old clip. This also covers a clip that has ended but is still the
        // current one.
        if (_playback.Clip() == existing.get()) _playback.Stop();
        existing = std::move(clip);
        return;
    }
    _clips.push_back(std::move(clip));
}

bool Animation::AddClipFromAsset(std::string_view assetPath, std::string* error) {
    AssetResult<std::shared_ptr<const AnimationClip>> loaded = AnimationClip::Load(assetPath);
    if (!loaded.ok()) {
        Log::Write(LogLevel::Error, loaded.error);
        if (error) *error = loaded.error;
        return false;
    }
    AddClip(std::move(loaded.value));
    return true;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const std::shared_ptr<const AnimationClip>& clip : _clips) {
        if (clip->Name() == name) return clip.get();
    }
    return nullptr;
}

float Animation::GetClipLength(std::string_view name) const {
    if (const AnimationClip* clip = GetClip(name)) return clip->Length();
    Log::Write(LogLevel::Error, "Animation: no clip named '" + std::string(name) + "' on " + Describe());
    return 0;
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = GetClip(name);
    if (!clip) {
        Log::Write(LogLevel::Error, "Animation: no clip named '" + std::string(name) + "' on " + Describe());
        return false;
    }
    if (!IsActiveAndEnabled()) {
        Log::Write(LogLevel::Error,
                   "Animation: cannot play '" + std::string(name) + "' on " + Describe() + " while it is inactive");
        return false;
    }
    _playback.Start(*clip, GetNode());
    return true;
}

bool Animation::Play() { return Play(DefaultClip()); }

void Animation::Stop() { _playback.Stop(); }

bool Animation::IsPlaying(std::string_view name) const {
    // Clip() can be null when nothing plays, so the playing test has to come first.
    return _playback.IsPlaying() && _playback.Clip()->Name() == name;
}

const std::string& Animation::DefaultClip() const {
    // A name that was set wins even if no clip carries it; Play then logs an error and returns
    // false. With neither a name nor clips the result is empty.
    if (_defaultClip.empty() && !_clips.empty()) return _clips.front()->Name();
    return _defaultClip;
}

void Animation::OnEnable() {
    // Without clips Play would log an error at every enable, so an empty player is skipped.
    if (_playAutomatically && !_clips.empty()) Play();
}

void Animation::OnDisable() { _playback.Stop(); }

void Animation::Update() { _playback.Advance(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

int Animation::FramesUntilDue(const IdleSteps& steps, int limit) const {
    return _playback.AdvancesUntilDue(_unscaledTime ? steps.unscaledDeltaTime : steps.deltaTime, limit);
}

void Animation::PassIdleFrames(const IdleSteps& steps, int frames) {
    _playback.PassIdle(_unscaledTime ? steps.unscaledDeltaTime : steps.deltaTime, frames);
}

std::string Animation::Describe() const { return "'" + GetNode().Path() + "'"; }

}  // namespace engine
