#pragma once
// ValueTween<T>: a tween that drives one value through a getter and a setter, from the value the
// getter reports when the tween starts (after its delay) to a fixed end value. T is float,
// Vector2, Vector3 or Color. Internal to the tween module; created by Tween::To.

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenBase.h"

namespace engine::detail {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

template <class T>
class ValueTween final : public TweenBase {
public:
    ValueTween(TweenManager& manager, std::function<T()> getter, std::function<void(T)> setter, T endValue,
               float duration, Ease ease)
        : TweenBase(manager, duration, ease),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(endValue) {}

    void GoTo(double position, bool /*fireCallbacks*/) override {
        SetElapsed(position);
        if (position < Delay()) {
            // Rewound into the delay by a sequence: show the start again.
            if (_captured) _setter(_start);
            return;
        }
        if (!_captured) {
            _start = _getter();
            _captured = true;
        }
        _setter(LerpValue(_start, _end, Evaluate(GetEase(), LoopProgress(position))));
    }

    double NextActionPosition() const override {
        // The start value is read the first time the playhead passes the delay.
        if (DrawnOnly() && TargetAlive() && !_captured) return Delay();
        return TweenBase::NextActionPosition();
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
    bool _captured = false;
};

}  // namespace engine::detail
