#pragma once
// AnimationClip: a named, timed animation of a node subtree — keyframed property curves plus
// events — played by an Animation or an Animator. Clips are plain values: loaded once from
// their asset and copied into the players that use them.
//
// ---- Asset format (JSON under "Anim/") --------------------------------------------------------
//   {
//     "name": "Attack",                 optional; default: the last segment of the asset path
//     "length": 0.8,                    optional; default: the latest key or event time
//     "wrapMode": "Once",               "Once" (default) or "Loop"
//     "curves": [
//       {"path": "Body", "property": "localRotation",
//        "keys": [{"time": 0, "value": 0, "ease": "OutQuad"},
//                 {"time": 0.4, "value": -20},
//                 {"time": 0.8, "value": 0, "interpolation": "constant"}]}
//     ],
//     "events": [{"time": 0.4, "functionName": "OnAnimEvent", "intParameter": 0, "stringParameter": "Attack"}]
//   }
// Curve `path` defaults to "" (the playing node); the properties are those of AnimProperty
// ("anchoredPosition.x", "color.a", "alpha", "active", …). Key `ease` is an easing name (default
// Linear), `interpolation` is "linear" (default) or "constant". Keys must be in time order;
// event times must lie in [0, length]. Event fields other than `time` are optional.
// A file that breaks any of these rules is refused with a message naming the asset path and the
// field ("Anim/Monster/Attack: curves[0].keys[2].time: keys must be in time order").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/assets/AssetResult.h"

namespace engine {

enum class WrapMode {
    Once,  // plays to the end, holds the last pose and stops
    Loop,  // starts over at the end, forever
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

    // Reads a clip asset through Assets::LoadJsonShared: built once while the file is unchanged
    // and shared by every player of it.
    static AssetResult<std::shared_ptr<const AnimationClip>> Load(std::string_view assetPath);
    // Reads a clip from parsed JSON; `source` names it in error messages and gives the default
    // name.
    static AssetResult<AnimationClip> FromJson(const nlohmann::json& json, std::string_view source);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    WrapMode GetWrapMode() const { return _wrapMode; }
    const std::vector<AnimationCurve>& Curves() const { return _curves; }
    // Sorted by time; events of equal time keep their file order.
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // Building in code (tests, generated clips). Keys of the curve must be in time order.
    void SetName(std::string name) { _name = std::move(name); }
    void AddCurve(AnimationCurve curve) { _curves.push_back(std::move(curve)); }
    void AddEvent(AnimationEvent animationEvent);

private:
    std::string _name;
    float _length = 0;
    WrapMode _wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> _curves;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
