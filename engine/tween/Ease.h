#pragma once
// The easing curves of the tween engine.
//
// An easing maps the linear progress t of a tween (0 at its start, 1 at its end) to the eased
// progress used to interpolate the value. Every curve gives 0 at t = 0 and 1 at t = 1; Back and
// Elastic leave [0, 1] in between (overshoot), the others stay inside it. The set is Linear plus
// In, Out and InOut of ten families: Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back,
// Bounce. "In" accelerates from the start, "Out" is its mirror (Out(t) = 1 - In(1 - t)) and
// "InOut" runs In over the first half and Out over the second.
//
// Content files name easings by text ("OutQuad", "InOutBack"); ParseEase reads those names.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Number of values of Ease (Linear included); the values are 0 … EaseCount - 1 in the order above.
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for linear progress t; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// Reads an easing name exactly as spelled in the enumeration ("Linear", "OutQuad", "InOutBack").
// The empty name means Linear. Matching is case-sensitive; an unknown name returns false and
// leaves `ease` unchanged.
bool ParseEase(std::string_view name, Ease& ease);

// The enumeration spelling of an easing ("InOutSine"); the inverse of ParseEase.
std::string_view EaseName(Ease ease);

}  // namespace engine
