/*
 * Turns the time steps of an update into node changes and event calls. Start resolves the curves
 * into bindings; Advance then moves the playhead, writes the pose and hands out the events passed,
 * in that order. AdvancesUntilDue and PassIdle repeat the same playhead arithmetic without
 * touching nodes, so a clock can skip steps and land where real ones would. Node changes and
 * receivers can call back into Start or Stop, so the loops keep a copy of _serial and give up once
 * the member differs.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/IdleFrames.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool IsColorProperty(AnimProperty property) {
    return property == AnimProperty::ColorR || property == AnimProperty::ColorG || property == AnimProperty::ColorB ||
           property == AnimProperty::ColorA;
}

void Warn(const AnimationClip& clip, const Node& root, const AnimationCurve& curve, const char* problem) {
    Log::Write(LogLevel::Warning, "Animation clip '" + clip.Name() + "' on '" + root.Path() + "': " + problem +
                                      " (path '" + curve.path + "', property " +
                                      std::string(AnimPropertyName(curve.property)) + "); the curve is skipped");
}

}  // namespace

// The serial moves first, so a loop further up the call stack ends even when the same clip is
// started again. _clip must be set before Bind, whose warnings read its name.
void ClipPlayback::Start(const AnimationClip& clip, Node& root) {
    ++_serial;
    _clip = &clip;
    _root = &root;
    _bindings.clear();
    _switchesActivity = false;
    for (const AnimationCurve& curve : clip.Curves()) Bind(curve, root);
    _time = 0;
    _beforeStart = true;
    _playing = true;
    // Comes last because switching a node can stop this playback from inside the call; setting
    // _playing afterwards would undo that Stop. The whole pose is written here even when frames
    // are not drawn.
    Render(0);
}

// The playhead is left alone, so Time() still gives the last position.
void ClipPlayback::Stop() {
    ++_serial;
    _playing = false;
    _clip = nullptr;
    _bindings.clear();
    _switchesActivity = false;
}

void ClipPlayback::Bind(const AnimationCurve& curve, Node& root) {
    Node* node = root.Find(curve.path);
    if (!node) {
        Warn(*_clip, root, curve, "no node at the curve's path");
        return;
    }
    Binding binding;
    binding.curve = &curve;
    binding.node = node;
    if (IsColorProperty(curve.property)) {
        binding.graphic = node->GetComponent<Graphic>();
        if (!binding.graphic) {
            Warn(*_clip, root, curve, "the node has no Graphic");
            return;
        }
    } else if (curve.property == AnimProperty::Alpha) {
        binding.group = node->GetComponent<CanvasGroup>();
        if (!binding.group) {
            Warn(*_clip, root, curve, "the node has no CanvasGroup");
            return;
        }
    }
    // Reached only with the needed target found, so a skipped Active curve does not set
    // _switchesActivity and force every step to be treated as due.
    _bindings.push_back(binding);
    if (curve.property == AnimProperty::Active) _switchesActivity = true;
}

void ClipPlayback::Advance(float delta) {
    if (!_playing) return;
    if (!_root.Get()) {
        Stop();
        return;
    }
    const std::uint32_t serial = _serial;
    const double length = _clip->Length();
    const double from = _time;
    // Read before the flag is cleared below, so events at 0 belong to this step alone.
    const bool includeFrom = _beforeStart;
    double end = _time + std::max(0.0f, delta);
    _beforeStart = false;

    if (_clip->GetWrapMode() == WrapMode::Once || length <= 0) {
        // A looping clip of no length would pass time 0 forever: it plays once.
        end = std::min(end, length);
        // Stored before any callback runs: receivers see the new time, and a Start made by one of
        // them is not overwritten. With length 1, time 0.9 and delta 0.25, end is cut from 1.15 to
        // 1.
        _time = end;
        RenderIfDrawn(static_cast<float>(end));
        if (serial != _serial) return;
        // On false, _playing may already belong to another clip, so the line below must not run.
        if (!Deliver(from, end, includeFrom)) return;
        if (end >= length) _playing = false;
        return;
    }

    // Loop: render where the playhead ends up, then deliver every pass in order. A loop boundary
    // belongs to the loop that ends there; the next loop's events at 0 come with the next step.
    double wrapped = end;
    while (wrapped > length) wrapped -= length;
    // With length 2, time 1.5 and delta 3, end is 4.5 and the playhead lands on 0.5. The passes
    // below are then (1.5, 2], [0, 2] and [0, 0.5]. An end of exactly 2 is not wrapped.
    _time = wrapped;
    RenderIfDrawn(static_cast<float>(wrapped));
    if (serial != _serial) return;
    double passFrom = from;
    bool passIncludesFrom = includeFrom;
    while (end > length) {
        if (!Deliver(passFrom, length, passIncludesFrom)) return;
        end -= length;
        passFrom = 0;
        passIncludesFrom = true;
    }
    Deliver(passFrom, end, passIncludesFrom);
}

// Must wrap by the same repeated subtraction as Advance, or rounding could make skipped steps
// drift from real ones. Needs a clip, which callers ensure by checking _playing.
double ClipPlayback::Advanced(double time, float delta) const {
    const double length = _clip->Length();
    const double end = time + std::max(0.0f, delta);
    if (_clip->GetWrapMode() == WrapMode::Once || length <= 0) return std::min(end, length);
    double wrapped = end;
    while (wrapped > length) wrapped -= length;
    return wrapped;
}

bool ClipPlayback::HasEvent(double from, double to, bool includeFrom) const {
    for (const AnimationEvent& event : _clip->Events()) {
        // Stopping here relies on the events being sorted by time, as does Deliver.
        if (event.time > to) break;
        if (event.time > from || (includeFrom && event.time >= from)) return true;
    }
    return false;
}

int ClipPlayback::AdvancesUntilDue(float delta, int limit) const {
    if (!_playing) return kNeverDue;
    // A lost root counts as due at once, because the next Advance has to stop the playback.
    if (!_root.Get() || _switchesActivity) return 1;
    const double length = _clip->Length();
    const bool once = _clip->GetWrapMode() == WrapMode::Once || length <= 0;
    const bool events = !_clip->Events().empty();
    // A looping clip without events only moves its playhead.
    if (!once && !events) return kNeverDue;
    double time = _time;
    // Only the first Advance after Start delivers the events at its own start.
    bool includeFrom = _beforeStart;
    // Tries the steps before limit on a local playhead; limit itself is returned untested. A Once
    // clip of length 1 without events, at 0 with delta 0.25, gives 4, or 3 when limit is 3.
    for (int advance = 1; advance < limit; ++advance) {
        const double end = time + std::max(0.0f, delta);
        if (once) {
            // Reaching the end is due for a Once clip, whereas a loop is due only past its end,
            // whether or not that crossing passes an event.
            if (end >= length || HasEvent(time, std::min(end, length), includeFrom)) return advance;
        } else if (end > length || HasEvent(time, end, includeFrom)) {
            return advance;
        }
        time = Advanced(time, delta);
        includeFrom = false;
    }
    return limit;
}

// Delivers and renders nothing, so advances must stay below the number AdvancesUntilDue gave.
// Stepping one by one, not by a product, keeps the rounding of real Advances.
void ClipPlayback::PassIdle(float delta, int advances) {
    if (!_playing || advances <= 0) return;
    for (int i = 0; i < advances; ++i) _time = Advanced(_time, delta);
    _beforeStart = false;
}

// Without a current Runtime the full pose is written.
void ClipPlayback::RenderIfDrawn(float time) const {
    const Runtime* runtime = Runtime::Current();
    Render(time, runtime != nullptr && !runtime->FramesDrawn());
}

void ClipPlayback::Render(float time, bool activityOnly) const {
    if (activityOnly && !_switchesActivity) return;
    const std::uint32_t serial = _serial;
    // By index, re-checking: switching a node's activity can disable the player, which stops it.
    for (std::size_t i = 0; i < _bindings.size() && serial == _serial; ++i) {
        const Binding& binding = _bindings[i];
        // What is active decides what runs; the rest only changes what a frame shows.
        if (activityOnly && binding.curve->property != AnimProperty::Active) continue;
        Node* node = binding.node.Get();
        if (!node) continue;
        const float value = binding.curve->Evaluate(time);
        RectTransform& rect = node->Rect();
        switch (binding.curve->property) {
            case AnimProperty::AnchoredPositionX:
                // X and Y are separate curves, so each writes its own axis and reads the other
                // back from the node.
                rect.SetAnchoredPosition({value, rect.AnchoredPosition().y});
                break;
            case AnimProperty::AnchoredPositionY:
                rect.SetAnchoredPosition({rect.AnchoredPosition().x, value});
                break;
            case AnimProperty::LocalScaleX: {
                Vector3 scale = rect.LocalScale();
                scale.x = value;
                rect.SetLocalScale(scale);
                break;
            }
            case AnimProperty::LocalScaleY: {
                Vector3 scale = rect.LocalScale();
                scale.y = value;
                rect.SetLocalScale(scale);
                break;
            }
            case AnimProperty::LocalRotation:
                rect.SetLocalRotation(value);
                break;
            case AnimProperty::SizeDeltaX:
                rect.SetSizeDelta({value, rect.SizeDelta().y});
                break;
            case AnimProperty::SizeDeltaY:
                rect.SetSizeDelta({rect.SizeDelta().x, value});
                break;
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
            case AnimProperty::ColorA:
                if (Graphic* graphic = binding.graphic.Get()) {
                    // Read afresh for each channel, so that several colour curves on one Graphic
                    // add up instead of overwriting each other.
                    Color color = graphic->GetColor();
                    if (binding.curve->property == AnimProperty::ColorR) color.r = value;
                    if (binding.curve->property == AnimProperty::ColorG) color.g = value;
                    if (binding.curve->property == AnimProperty::ColorB) color.b = value;
                    if (binding.curve->property == AnimProperty::ColorA) color.a = value;
                    graphic->SetColor(color);
                }
                break;
            case AnimProperty::Alpha:
                if (CanvasGroup* group = binding.group.Get()) group->alpha = value;
                break;
            case AnimProperty::Active:
                // An interpolated 0.4 switches off and 0.5 on. The call may clear _bindings, so
                // binding must not be used after it.
                node->SetActive(value >= 0.5f);
                break;
        }
    }
}

bool ClipPlayback::Deliver(double from, double to, bool includeFrom) {
    const std::uint32_t serial = _serial;
    // By index, re-checking the serial first: a receiver may replace the clip being read.
    for (std::size_t i = 0; serial == _serial; ++i) {
        const std::vector<AnimationEvent>& events = _clip->Events();
        if (i >= events.size() || events[i].time > to) break;
        const double time = events[i].time;
        // For the pass (0, 0.5] an event at 0 is skipped and one at 0.5 is taken; includeFrom lets
        // the one at 0 in as well.
        if (!(time > from || (includeFrom && time >= from))) continue;
        Node* root = _root.Get();
        if (!root || root->IsDestroyed()) return false;
        // A copy: the clip may be replaced while the receivers run.
        const AnimationEvent animationEvent = events[i];
        // Components added by a receiver do not get this event, and the second test in the loop
        // covers a list that shrank. A receiver that restarts the clip does not keep this event
        // from the components after it.
        const int count = root->ComponentCount();
        for (int c = 0; c < count && c < root->ComponentCount(); ++c) {
            Component& component = root->ComponentAt(c);
            if (component.IsDestroyed()) continue;
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component)) {
                receiver->OnAnimationEvent(animationEvent);
            }
        }
    }
    return serial == _serial;
}

}  // namespace engine
