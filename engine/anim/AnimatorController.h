#pragma once
// AnimatorController: the state machine an Animator runs — parameters, states that each play a
// clip, and transitions between states. Plain data, loaded from a JSON asset under "Anim/" and
// shared by the Animators that use it.
//
// ---- Asset format ----------------------------------------------------------------------------
//   {
//     "parameters": [{"name": "state", "type": "int", "default": 1},
//                    {"name": "die", "type": "bool"}, {"name": "hit", "type": "trigger"}],
//     "states": [{"name": "ComeIn", "clip": "Anim/Monster/ComeIn"},
//                {"name": "Idle", "clip": {"name": "Idle", "wrapMode": "Loop", "curves": [...]}},
//                {"name": "Attack", "clip": "Anim/Monster/Attack", "speed": 1.5}],
//     "defaultState": "ComeIn",
//     "transitions": [
//       {"from": "ComeIn", "to": "Idle", "exitTime": 1},
//       {"from": "Any", "to": "Attack", "conditions": [{"parameter": "state", "mode": "Equals", "value": 2}]}]
//   }
// - Parameter types: "int", "bool", "trigger" (a bool that a transition using it resets);
//   `default` is an integer for int, true/false for bool (optional, 0 / false).
// - A state's `clip` is a clip asset path or an inline clip (AnimationClip.h); `speed` (default 1,
//   not negative) scales its playback. State names are unique and not "Any".
// - `defaultState` (default: the first state) is entered when the Animator starts or restarts.
// - A transition goes `from` a state, or from "Any" state (then never into the state already
//   playing), `to` a state. It fires when all its conditions hold and, with `exitTime`, once the
//   state has played that many times its clip length (1 = one full play; clips of no length count
//   as played). It needs at least one condition or an exit time.
// - Condition modes: "If" / "IfNot" on bool and trigger parameters (no value); "Equals",
//   "NotEquals", "Greater", "Less" on int parameters with an integer `value`.
// Errors name the asset path and the field, like clip errors.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetResult.h"

namespace engine {

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
    int parameter = 0;  // index into Parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int value = 0;
};

struct AnimatorState {
    std::string name;
    int clip = 0;  // index into Clips()
    float speed = 1;
};

struct AnimatorTransition {
    // Index into States(), or kAnyState.
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

class AnimatorController {
public:
    // Built once while its file and its clips' files are unchanged, and shared by every Animator
    // that plays it.
    static AssetResult<std::shared_ptr<const AnimatorController>> Load(std::string_view assetPath);
    static AssetResult<AnimatorController> FromJson(const nlohmann::json& json, std::string_view source);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    // In file order: an Animator tries "Any" transitions first, then the current state's, each
    // group in this order, and takes the first that holds.
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    // Indices into Transitions(), in file order: the "Any" ones, and those from one state.
    const std::vector<int>& AnyStateTransitions() const { return _anyStateTransitions; }
    const std::vector<int>& TransitionsFrom(int state) const { return _transitionsFrom[state]; }
    // Every clip the states play (one entry per distinct asset path or inline clip).
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    int DefaultState() const { return _defaultState; }

    // Index of the named parameter or state, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    friend class AnimatorControllerLoader;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::vector<int> _anyStateTransitions;
    std::vector<std::vector<int>> _transitionsFrom;  // by state
    std::vector<AnimationClip> _clips;
    int _defaultState = 0;
};

}  // namespace engine
