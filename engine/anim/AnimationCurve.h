#pragma once
// AnimationCurve: the keyframes of one animated property of one node, part of an AnimationClip.
//
// The node is addressed by `path` relative to the node that plays the clip ("" = that node,
// "Panel/Title" = a descendant by child names, as Node::Find). Between two keys the value is
// interpolated linearly with the first key's easing, or held at the first key's value when that
// key is constant. Before the first key the curve reads the first value, after the last key the
// last value. The `active` property is always held (a value >= 0.5 means active).

#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

// The node properties a clip can animate; the names are the ones clip files use.
enum class AnimProperty {
    AnchoredPositionX,  // "anchoredPosition.x"
    AnchoredPositionY,  // "anchoredPosition.y"
    LocalScaleX,        // "localScale.x"
    LocalScaleY,        // "localScale.y"
    LocalRotation,      // "localRotation" (degrees about z)
    SizeDeltaX,         // "sizeDelta.x"
    SizeDeltaY,         // "sizeDelta.y"
    ColorR,             // "color.r" of the node's Graphic
    ColorG,             // "color.g"
    ColorB,             // "color.b"
    ColorA,             // "color.a"
    Alpha,              // "alpha" of the node's CanvasGroup
    Active,             // "active" (the node's own active flag)
};

bool ParseAnimProperty(std::string_view name, AnimProperty& property);
std::string_view AnimPropertyName(AnimProperty property);

struct Keyframe {
    float time = 0;
    float value = 0;
    // Shapes the segment from this key to the next.
    Ease ease = Ease::Linear;
    // Holds this key's value until the next key instead of interpolating.
    bool constant = false;
};

struct AnimationCurve {
    std::string path;
    AnimProperty property = AnimProperty::AnchoredPositionX;
    // Sorted by time (the loader refuses anything else); at least one key.
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

}  // namespace engine
