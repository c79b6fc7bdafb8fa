/*
 * Turns linear progress into eased progress by closed formulas, and maps easings to and from their
 * names. Evaluate clamps t and picks a formula by switch; the InOut power curves share one helper,
 * and the In and InOut bounces are OutBounce mirrored and halved. ParseEase and EaseName both go
 * through kNames, where the index is the enumerator's numeric value. Nothing here keeps state
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves (about 10 %), and its scaled form for InOutBack.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Must keep the order of the Ease enumeration, since an index here is cast straight to an Ease and
// back. A name left out would still compile: the names after it would shift and the last entry
// would be an empty view.
constexpr std::array<std::string_view, EaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas of equal steepness that join at the value 1. As n equals d * d, the first reaches
// 1 at t = 1 / d, about 0.364; the second is centred on 1.5 / d, bottoms out at 0.75 and is back
// at 1 at 2 / d, because n * (0.5 / d)^2 = 0.25. Change n, d or an offset alone and the curve
// jumps.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out of the power curves: t^p over the first half, mirrored over the second.
float InOutPower(float t, float p) {
    // With p = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(-2 * t + 2, p) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Also keeps the square roots of the Circ curves real: t = 1.1 would make 1 - t * t negative
    // and the result NaN.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return InOutPower(t, 2);

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return InOutPower(t, 3);

        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return InOutPower(t, 4);

        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return InOutPower(t, 5);

        // The exponential curves never reach their ends by formula, so the ends are exact cases.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;

        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;

        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            constexpr float c = 2 * kPi / 3;
            // The sine completes a swing per 0.3 of t while the power of two grows. At t = 1 the
            // angle is -0.75 * c = -pi / 2, so the sine is -1 and the curve arrives at 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            constexpr float c = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            constexpr float c = 2 * kPi / 4.5f;
            // At t = 0.5 the angle is -1.125 * c = -pi / 2, so both formulas give 0.5 and the
            // halves join.
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }

        // The squared term outweighs the cubed one early on, so the curve dips to about -0.1 near
        // t = 0.42 before it rises to 1.
        case Ease::InBack: return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackOvershootInOut;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }

        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached when ease holds no enumerator's value; it then runs as Linear, which is also the
    // name EaseName reports for it.
    return t;
}

bool ParseEase(std::string_view name, Ease& ease) {
    if (name.empty()) {
        ease = Ease::Linear;
        return true;
    }
    for (int i = 0; i < EaseCount; ++i) {
        if (kNames[i] == name) {
            ease = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

std::string_view EaseName(Ease ease) {
    const int index = static_cast<int>(ease);
    return index >= 0 && index < EaseCount ? kNames[index] : std::string_view("Linear");
}

}  // namespace engine
