/*
 * Converts animated properties to and from the names clip files use, and samples a curve's value
 * at a given time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Indexed by the enum's value in both directions, so the order here must match AnimProperty
// exactly.
constexpr std::array<std::string_view, 13> kPropertyNames = {
    "anchoredPosition.x", "anchoredPosition.y", "localScale.x", "localScale.y", "localRotation",
    "sizeDelta.x",        "sizeDelta.y",        "color.r",      "color.g",      "color.b",
    "color.a",            "alpha",              "active",
};

}  // namespace

bool ParseAnimProperty(std::string_view name, AnimProperty& property) {
    for (std::size_t i = 0; i < kPropertyNames.size(); ++i) {
        if (kPropertyNames[i] == name) {
            property = static_cast<AnimProperty>(i);
            return true;
        }
    }
    return false;
}

std::string_view AnimPropertyName(AnimProperty property) {
    return kPropertyNames[static_cast<std::size_t>(property)];
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    // Past this line `time` lies strictly between the first and last key, so the search below has
    // a key on both sides.
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the segment starts at the one before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (a.constant || property == AnimProperty::Active) return a.value;
    // b.time is greater than `time` and a.time is not, so the divisor is positive even where keys
    // share a time. Keys at 1 and 3 sampled at 1.5 give 0.25.
    const float progress = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * engine::Evaluate(a.ease, progress);
}

}  // namespace engine
