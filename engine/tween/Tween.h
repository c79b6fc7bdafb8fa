#pragma once
// Tween: creates value tweens. Include this header for the whole tween API (handles, sequences,
// easing); the node shortcuts (DOAnchorPos, DOFade, …) are in NodeTweens.h.
//
//     TweenHandle h = Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f);
//
// A value tween reads its start value through the getter when it starts (after its delay, or
// when a sequence first reaches it) and writes the interpolated value through the setter on
// every update, ending exactly on the end value. It plays at once, in the current
// TweenManager (see TweenManager.h); without a manager the call logs an error and returns an
// inactive handle. A duration of 0 or less jumps to the end value on the first update.
// The default easing is Ease::OutQuad.

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween {
public:
    // Easing of value tweens that set none.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                          float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                          float duration);
};

}  // namespace engine
