/*
 * Builds animator controllers from JSON and keeps those loaded by path for reuse. Load and
 * FromJson both hand an empty controller to AnimatorControllerLoader, which reads parameters,
 * states, the default state and transitions in that order, because later sections refer to earlier
 * ones by name and are stored as indexes. The first error ends the read and the partly filled
 * controller is dropped. Only Load uses the cache; it reuses an entry while the JSON and clip
 * objects it was built from are still the ones the asset loaders return.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/anim/detail/JsonReader.h"
#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"

namespace engine {
namespace {

using detail::JsonReader;

// Compared exactly with a transition's `from`. ReadState refuses it as a state name, since `from`
// could then mean either that state or all of them.
constexpr std::string_view kAnyState = "Any";

struct ModeName {
    std::string_view name;
    AnimatorConditionMode mode;
};
constexpr ModeName kModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEquals", AnimatorConditionMode::NotEquals},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
};

// If and IfNot test only for zero or non-zero and belong to bools and triggers; the other modes
// compare with a number and belong to ints.
bool IsBoolMode(AnimatorConditionMode mode) {
    return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
}

// A clip asset a controller plays, as it was loaded, and its index in the controller's clips.
struct ClipAsset {
    std::string path;
    // Compared by pointer in ClipsUnchanged. Holding the clip also keeps its address from being
    // reused by a newer one, which would look unchanged.
    std::shared_ptr<const AnimationClip> clip;
    int index = 0;
};

// Controllers built from their parsed files, by path: built again only when the controller's
// file or one of its clips' files changes (the loaded object is then another one).
struct BuiltController {
    // The parsed file the controller was built from, held and compared by pointer like the clips.
    std::shared_ptr<const nlohmann::json> json;
    std::vector<ClipAsset> clips;
    std::shared_ptr<const AnimatorController> controller;
};

// Declared ahead because it and BuiltControllers refer to each other.
void ResetBuiltControllers();

// std::less<> lets Load search with a string_view without building a string. The reset function is
// registered once, on first use.
std::map<std::string, BuiltController, std::less<>>& BuiltControllers() {
    static std::map<std::string, BuiltController, std::less<>> controllers;
    [[maybe_unused]] static const bool registered = GlobalState::Register(&ResetBuiltControllers);
    return controllers;
}

// Controllers still in use survive this, since their users share ownership.
void ResetBuiltControllers() { BuiltControllers().clear(); }

// Loads each clip again and checks that the same object comes back; a clip that now fails to load
// counts as changed. An empty list counts as unchanged: inline clips are part of the controller's
// JSON, which Load compares separately.
bool ClipsUnchanged(const std::vector<ClipAsset>& clips) {
    return std::all_of(clips.begin(), clips.end(), [](const ClipAsset& asset) {
        const AssetResult<std::shared_ptr<const AnimationClip>> now = AnimationClip::Load(asset.path);
        return now.ok() && now.value == asset.clip;
    });
}

}  // namespace

// Reads the asset into a controller (a friend of AnimatorController); stops at the first error.
class AnimatorControllerLoader {
public:
    AnimatorControllerLoader(AnimatorController& controller, std::string_view source)
        : _controller(controller), _reader(source) {}

    // Fills the controller section by section and returns false at the first error, which Error()
    // then describes. Meant to run once per loader, on an empty controller, because entries are
    // appended.
    bool Read(const nlohmann::json& json) {
        if (!_reader.Object(json, "", {"parameters", "states", "defaultState", "transitions"})) return false;
        if (const nlohmann::json* list = _reader.Array(json, "", "parameters", false)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!ReadParameter((*list)[i], JsonReader::Element("parameters", i))) return false;
            }
        }
        // A null list can mean an absent section or a malformed one; only Ok tells them apart.
        if (!_reader.Ok()) return false;
        const nlohmann::json* states = _reader.Array(json, "", "states", true);
        if (!states) return false;
        // An Animator enters the default state when it is enabled, so there has to be one to
        // enter.
        if (states->empty()) return _reader.Fail("states", "a controller needs at least one state");
        for (std::size_t i = 0; i < states->size(); ++i) {
            if (!ReadState((*states)[i], JsonReader::Element("states", i))) return false;
        }
        std::string defaultState;
        if (!_reader.String(json, "", "defaultState", defaultState, false)) return false;
        // A missing name and an empty one are treated alike: _defaultState keeps its initial
        // value.
        if (!defaultState.empty()) {
            _controller._defaultState = _controller.FindState(defaultState);
            if (_controller._defaultState < 0) return _reader.Fail("defaultState", "unknown state '" + defaultState + "'");
        }
        if (const nlohmann::json* list = _reader.Array(json, "", "transitions", false)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (!ReadTransition((*list)[i], JsonReader::Element("transitions", i))) return false;
            }
        }
        if (!_reader.Ok()) return false;
        // Runs last, when the number of states and all transitions are known.
        IndexTransitions();
        return true;
    }

    // Every frame an Animator looks only at the transitions that can leave its state.
    void IndexTransitions() {
        // One list per state, even if it stays empty, so any state index can be looked up. Indexes
        // are added in file order, which decides which transition wins: `from` values of 0, Any
        // and 0 give state 0 the list 0, 2 and the "Any" list 1.
        _controller._transitionsFrom.assign(_controller._states.size(), {});
        for (std::size_t i = 0; i < _controller._transitions.size(); ++i) {
            const int from = _controller._transitions[i].from;
            if (from == AnimatorTransition::kAnyState) _controller._anyStateTransitions.push_back(static_cast<int>(i));
            else _controller._transitionsFrom[from].push_back(static_cast<int>(i));
        }
    }

    const std::string& Error() const { return _reader.Error(); }
    // The clip assets read, each as it was loaded.
    std::vector<ClipAsset> TakeClipAssets() { return std::move(_clipAssets); }

private:
    bool ReadParameter(const nlohmann::json& json, const std::string& field) {
        if (!_reader.Object(json, field, {"name", "type", "default"})) return false;
        AnimatorParameter parameter;
        std::string type;
        if (!_reader.String(json, field, "name", parameter.name, true) ||
            !_reader.String(json, field, "type", type, true)) {
            return false;
        }
        if (parameter.name.empty()) return _reader.Fail(JsonReader::Field(field, "name"), "must not be empty");
        // Lookups return the first match, so a second parameter of the same name could never be
        // reached.
        if (_controller.FindParameter(parameter.name) >= 0) {
            return _reader.Fail(JsonReader::Field(field, "name"), "duplicate parameter '" + parameter.name + "'");
        }
        if (type == "int") {
            parameter.type = AnimatorParameterType::Int;
            if (!_reader.Integer(json, field, "default", parameter.defaultValue, false)) return false;
        } else if (type == "bool" || type == "trigger") {
            parameter.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
            bool value = false;
            if (!_reader.Bool(json, field, "default", value, false)) return false;
            // Stored as 0 or 1, since an Animator keeps the values of all parameter types in one
            // int array.
            parameter.defaultValue = value ? 1 : 0;
        } else {
            return _reader.Fail(JsonReader::Field(field, "type"), "expected \"int\", \"bool\" or \"trigger\"");
        }
        _controller._parameters.push_back(std::move(parameter));
        return true;
    }

    // Reads one state and the clip it plays, given either as an asset path or as an inline object.
    // The state is appended only once everything in it has been accepted.
    bool ReadState(const nlohmann::json& json, const std::string& field) {
        if (!_reader.Object(json, field, {"name", "clip", "speed"})) return false;
        AnimatorState state;
        if (!_reader.String(json, field, "name", state.name, true) ||
            !_reader.Number(json, field, "speed", state.speed, false)) {
            return false;
        }
        const std::string nameField = JsonReader::Field(field, "name");
        if (state.name.empty()) return _reader.Fail(nameField, "must not be empty");
        if (state.name == kAnyState) return _reader.Fail(nameField, "\"Any\" is reserved for transitions");
        if (_controller.FindState(state.name) >= 0) {
            return _reader.Fail(nameField, "duplicate state '" + state.name + "'");
        }
        // Zero is allowed and holds the state at its first moment; a negative speed would run its
        // time backwards, away from any exit time.
        if (state.speed < 0) return _reader.Fail(JsonReader::Field(field, "speed"), "must not be negative");
        const std::string clipField = JsonReader::Field(field, "clip");
        const auto clip = json.find("clip");
        if (clip == json.end()) return _reader.Fail(clipField, "missing");
        if (clip->is_string()) {
            if (!ReadClipAsset(clip->get<std::string>(), clipField, state.clip)) return false;
        } else if (clip->is_object()) {
            AssetResult<AnimationClip> inlineClip = AnimationClip::FromJson(*clip, _reader.Source() + ": " + clipField);
            // FromJson was already given the source and field for its messages, so the error goes
            // on through FailWith instead of having the field added by Fail.
            if (!inlineClip.ok()) return _reader.FailWith(inlineClip.error);
            if (!clip->contains("name")) inlineClip.value.SetName(state.name);
            // Taken before the push, so it is the position the new clip is about to get.
            state.clip = static_cast<int>(_controller._clips.size());
            _controller._clips.push_back(std::move(inlineClip.value));
        } else {
            return _reader.Fail(clipField, "expected a clip asset path or an inline clip");
        }
        _controller._states.push_back(std::move(state));
        return true;
    }

    // States naming the same path share one clip. If the first and third states name one asset and
    // the second has an inline clip, the controller holds two clips and the states get the indexes
    // 0, 1 and 0.
    bool ReadClipAsset(const std::string& path, const std::string& field, int& index) {
        for (const ClipAsset& loaded : _clipAssets) {
            if (loaded.path == path) {
                index = loaded.index;
                return true;
            }
        }
        AssetResult<std::shared_ptr<const AnimationClip>> loaded = AnimationClip::Load(path);
        if (!loaded.ok()) return _reader.Fail(field, loaded.error);
        index = static_cast<int>(_controller._clips.size());
        // The controller gets its own copy of the clip, while the loaded object goes to
        // _clipAssets for the later check by pointer.
        _controller._clips.push_back(*loaded.value);
        _clipAssets.push_back({path, std::move(loaded.value), index});
        return true;
    }

    // Reads one transition. Both ends must name states already read, so states may refer to each
    // other in any order but transitions always come after them.
    bool ReadTransition(const nlohmann::json& json, const std::string& field) {
        if (!_reader.Object(json, field, {"from", "to", "conditions", "exitTime"})) return false;
        AnimatorTransition transition;
        std::string from;
        std::string to;
        if (!_reader.String(json, field, "from", from, true) || !_reader.String(json, field, "to", to, true) ||
            !_reader.Number(json, field, "exitTime", transition.exitTime, false)) {
            return false;
        }
        // For "Any", `from` keeps its initial value, which IndexTransitions sorts into the list
        // for all states.
        if (from != kAnyState) {
            transition.from = _controller.FindState(from);
            if (transition.from < 0) return _reader.Fail(JsonReader::Field(field, "from"), "unknown state '" + from + "'");
        }
        transition.to = _controller.FindState(to);
        if (transition.to < 0) return _reader.Fail(JsonReader::Field(field, "to"), "unknown state '" + to + "'");
        // Taken from the key's presence, not its value: an exit time of 0 is valid and lets a
        // transition without conditions fire at the first update.
        transition.hasExitTime = json.contains("exitTime");
        if (transition.exitTime < 0) return _reader.Fail(JsonReader::Field(field, "exitTime"), "must not be negative");
        if (const nlohmann::json* list = _reader.Array(json, field, "conditions", false)) {
            const std::string listField = JsonReader::Field(field, "conditions");
            for (std::size_t i = 0; i < list->size(); ++i) {
                AnimatorCondition condition;
                if (!ReadCondition((*list)[i], JsonReader::Element(listField, i), condition)) return false;
                transition.conditions.push_back(condition);
            }
        }
        if (!_reader.Ok()) return false;
        // Empty conditions always hold, so without an exit time such a transition would fire at
        // the first update after its state is entered.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            return _reader.Fail(field, "a transition needs conditions or an exit time");
        }
        _controller._transitions.push_back(std::move(transition));
        return true;
    }

    // Reads one condition and checks that its mode suits the parameter's type, so that an Animator
    // can compare plain ints without looking at types.
    bool ReadCondition(const nlohmann::json& json, const std::string& field, AnimatorCondition& condition) {
        if (!_reader.Object(json, field, {"parameter", "mode", "value"})) return false;
        std::string parameter;
        std::string mode;
        if (!_reader.String(json, field, "parameter", parameter, true) ||
            !_reader.String(json, field, "mode", mode, true)) {
            return false;
        }
        condition.parameter = _controller.FindParameter(parameter);
        if (condition.parameter < 0) {
            return _reader.Fail(JsonReader::Field(field, "parameter"), "unknown parameter '" + parameter + "'");
        }
        bool known = false;
        for (const ModeName& entry : kModes) {
            if (entry.name == mode) {
                condition.mode = entry.mode;
                known = true;
            }
        }
        const std::string modeField = JsonReader::Field(field, "mode");
        if (!known) return _reader.Fail(modeField, "unknown mode '" + mode + "'");
        const bool isInt = _controller._parameters[condition.parameter].type == AnimatorParameterType::Int;
        // Equal means a mismatch either way: an int with If gives true and true, a bool with
        // Greater gives false and false. An int with Less gives true and false and passes.
        if (isInt == IsBoolMode(condition.mode)) {
            return _reader.Fail(modeField, isInt ? "int parameters take Equals, NotEquals, Greater or Less"
                                                 : "bool and trigger parameters take If or IfNot");
        }
        if (!isInt) {
            // Refused rather than ignored, so that a file cannot suggest a comparison that never
            // takes place.
            if (json.contains("value")) return _reader.Fail(JsonReader::Field(field, "value"), "If and IfNot take no value");
            return true;
        }
        return _reader.Integer(json, field, "value", condition.value, true);
    }

    AnimatorController& _controller;
    JsonReader _reader;
    std::vector<ClipAsset> _clipAssets;
};

// Returns the kept controller if its sources are unchanged and otherwise builds a new one. Callers
// with the same path share one const object, so whatever varies per node, such as parameter
// values, lives in the Animator.
AssetResult<std::shared_ptr<const AnimatorController>> AnimatorController::Load(std::string_view assetPath) {
    AssetResult<std::shared_ptr<const nlohmann::json>> json = Assets::LoadJsonShared(assetPath);
    if (!json.ok()) return {{}, json.error};
    auto& built = BuiltControllers();
    const auto found = built.find(assetPath);
    // The pointer comparison comes first, so the clips are loaded again only if the controller's
    // own file is unchanged.
    if (found != built.end() && found->second.json == json.value && ClipsUnchanged(found->second.clips)) {
        return {found->second.controller, ""};
    }
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerLoader loader(*controller, assetPath);
    // Failures are not kept: the next load reports them again.
    if (!loader.Read(*json.value)) return {{}, loader.Error()};
    // Replaces an outdated entry for this path. Animators that already hold the old controller
    // keep it until they are given another.
    built.insert_or_assign(std::string(assetPath), BuiltController{json.value, loader.TakeClipAssets(), controller});
    return {std::move(controller), ""};
}

// Builds a new controller on each call, without the cache. `source` only labels error messages;
// clip paths inside the JSON are still loaded as assets.
AssetResult<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, std::string_view source) {
    AnimatorController controller;
    AnimatorControllerLoader loader(controller, source);
    if (!loader.Read(json)) return {{}, loader.Error()};
    return {std::move(controller), ""};
}

// The index returned is the one conditions store and Animator uses for its values. During loading
// the search sees only the parameters read so far, so a name found there is a duplicate.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns the index that transitions and Animator use for the state, or -1 if the name is unknown.
// Names are compared exactly, including case.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
