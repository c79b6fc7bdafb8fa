#pragma once
// ClipPlayback: one clip playing on one node subtree — the playhead, the resolved targets of the
// clip's curves and the delivery of its events. The engine of both clip players (Animation and
// Animator), which own it and advance it from their Update.
//
// Contract:
//   - Start binds every curve to its target (the node at the curve's path below the root, and
//     for colour and alpha curves that node's Graphic or CanvasGroup; a missing target is logged
//     as a warning and its curve skipped) and renders the pose at time 0 at once, so the first
//     drawn frame already shows the clip.
//   - Advance moves the playhead, renders the pose, then delivers the events passed, in time
//     order, to the root's components implementing IAnimationEventReceiver. An event fires
//     exactly once per pass over its time, however large the step: events at 0 on the first
//     Advance after Start, events at the end when the end is reached. A looping clip passes its
//     events again on every loop.
//   - A Once clip stops at its end and holds the last pose; a Loop clip plays until stopped.
//   - Start or Stop from inside an event ends the delivery of the old clip's remaining events.
// The targets are held by weak handles: a target destroyed while the clip plays is skipped.

#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Weak.h"

namespace engine {

class Node;
class Graphic;
class CanvasGroup;

class ClipPlayback {
public:
    // `clip` must outlive the playback or the next Start / Stop.
    void Start(const AnimationClip& clip, Node& root);
    void Stop();
    void Advance(float delta);

    // For a headless clock that jumps (engine/core/IdleFrames.h), with frames never drawn: the
    // first coming Advance by `delta` (1, 2, …; at most `limit`) that delivers an event, ends the
    // clip or switches a node on or off; and `advances` Advances that do none of that.
    int AdvancesUntilDue(float delta, int limit) const;
    void PassIdle(float delta, int advances);

    bool IsPlaying() const { return _playing; }
    // The clip last started (also after it ended), or null after Stop.
    const AnimationClip* Clip() const { return _clip; }
    // Seconds into the current loop.
    float Time() const { return static_cast<float>(_time); }

private:
    struct Binding {
        const AnimationCurve* curve = nullptr;
        Weak<Node> node;
        Weak<Graphic> graphic;
        Weak<CanvasGroup> group;
    };

    void Bind(const AnimationCurve& curve, Node& root);
    // Applies every curve at `time`, or only those that switch nodes on and off.
    void Render(float time, bool activityOnly = false) const;
    // Render, only the activity curves when the frames of the current Runtime are never drawn.
    void RenderIfDrawn(float time) const;
    // Delivers the events in (from, to], or [from, to] when includeFrom; false when the clip
    // was switched or stopped by a receiver.
    bool Deliver(double from, double to, bool includeFrom);
    // Whether Deliver would deliver anything over that pass.
    bool HasEvent(double from, double to, bool includeFrom) const;
    // Where the playhead is after one Advance by `delta` from `time`.
    double Advanced(double time, float delta) const;

    const AnimationClip* _clip = nullptr;
    Weak<Node> _root;
    std::vector<Binding> _bindings;
    // One of the bindings switches its node on and off.
    bool _switchesActivity = false;
    double _time = 0;
    // The pass over time 0 is still ahead (events at 0 not yet delivered).
    bool _beforeStart = false;
    bool _playing = false;
    // Changes on every Start and Stop, so that a loop over bindings or events notices that a
    // callback it made switched or stopped the clip.
    std::uint32_t _serial = 0;
};

}  // namespace engine
