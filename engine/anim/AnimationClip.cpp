/*
 * Builds clips from JSON and shares the results by asset path. Load fetches the parsed file,
 * returns the stored clip if that very document was built before, and otherwise runs FromJson and
 * stores the outcome. FromJson passes one reader down through curves, keys and events, and a
 * failure at any depth ends the build with the reader's error. Event times are checked last, once
 * the clip's length is known. The stored clips are static state, which a registered reset function
 * empties.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/detail/JsonReader.h"
#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"

namespace engine {
namespace {

using detail::JsonReader;

// A path without a slash is returned whole; "Anim/Monster/Attack" gives "Attack", and a path
// ending in a slash gives an empty view. The result points into the argument, so it must be copied
// to outlive it.
std::string_view LastSegment(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool ReadKey(JsonReader& reader, const nlohmann::json& json, const std::string& field, Keyframe& key) {
    if (!reader.Object(json, field, {"time", "value", "ease", "interpolation"})) return false;
    std::string easeName;
    std::string interpolation = "linear";
    if (!reader.Number(json, field, "time", key.time, true) || !reader.Number(json, field, "value", key.value, true) ||
        !reader.String(json, field, "ease", easeName, false) ||
        !reader.String(json, field, "interpolation", interpolation, false)) {
        return false;
    }
    if (!ParseEase(easeName, key.ease)) return reader.Fail(JsonReader::Field(field, "ease"), "unknown easing '" + easeName + "'");
    if (interpolation != "linear" && interpolation != "constant") {
        return reader.Fail(JsonReader::Field(field, "interpolation"), "expected \"linear\" or \"constant\"");
    }
    key.constant = interpolation == "constant";
    if (key.time < 0) return reader.Fail(JsonReader::Field(field, "time"), "must not be negative");
    return true;
}

bool ReadCurve(JsonReader& reader, const nlohmann::json& json, const std::string& field, AnimationCurve& curve) {
    if (!reader.Object(json, field, {"path", "property", "keys"})) return false;
    std::string property;
    if (!reader.String(json, field, "path", curve.path, false) ||
        !reader.String(json, field, "property", property, true)) {
        return false;
    }
    if (!ParseAnimProperty(property, curve.property)) {
        return reader.Fail(JsonReader::Field(field, "property"), "unknown property '" + property + "'");
    }
    const nlohmann::json* keys = reader.Array(json, field, "keys", true);
    if (!keys) return false;
    const std::string keysField = JsonReader::Field(field, "keys");
    // FromJson takes keys.back() of each curve accepted here, which needs at least one key.
    if (keys->empty()) return reader.Fail(keysField, "a curve needs at least one key");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string keyField = JsonReader::Element(keysField, i);
        Keyframe key;
        if (!ReadKey(reader, (*keys)[i], keyField, key)) return false;
        // Equal times pass: 0, 0.4, 0.4 is accepted, while 0, 0.4, 0.3 fails at the third key.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) {
            return reader.Fail(JsonReader::Field(keyField, "time"), "keys must be in time order");
        }
        curve.keys.push_back(key);
    }
    return true;
}

bool ReadEvent(JsonReader& reader, const nlohmann::json& json, const std::string& field, AnimationEvent& event) {
    if (!reader.Object(json, field, {"time", "functionName", "intParameter", "stringParameter"})) return false;
    return reader.Number(json, field, "time", event.time, true) &&
           reader.String(json, field, "functionName", event.functionName, false) &&
           reader.Integer(json, field, "intParameter", event.intParameter, false) &&
           reader.String(json, field, "stringParameter", event.stringParameter, false);
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : _name(std::move(name)), _length(std::max(0.0f, length)), _wrapMode(wrapMode) {}

void AnimationClip::AddEvent(AnimationEvent animationEvent) {
    // upper_bound finds the first event later than the new one, so the new event goes behind those
    // of equal time. With events at 0.2, 0.4 and 0.6, another at 0.4 lands just before 0.6. The
    // time is not compared with the clip's length here; FromJson does that before it calls.
    const auto at = std::upper_bound(_events.begin(), _events.end(), animationEvent.time,
                                     [](float time, const AnimationEvent& other) { return time < other.time; });
    _events.insert(at, std::move(animationEvent));
}

namespace {

// Clips built from their parsed files, by path: built again only when the file changes (its
// parsed JSON is then another object).
struct BuiltClip {
    // Holding the document keeps its address from being reused, so equal pointers in Load mean the
    // same parsed file.
    std::shared_ptr<const nlohmann::json> json;
    std::shared_ptr<const AnimationClip> clip;
};

// Declared ahead because BuiltClips registers it and its body in turn calls BuiltClips.
void ResetBuiltClips();

// The transparent std::less<> lets Load search by string_view without building a string first.
std::map<std::string, BuiltClip, std::less<>>& BuiltClips() {
    static std::map<std::string, BuiltClip, std::less<>> clips;
    // A static initializer runs once, so the reset function is registered on the first call and
    // not again.
    [[maybe_unused]] static const bool registered = GlobalState::Register(&ResetBuiltClips);
    return clips;
}

void ResetBuiltClips() { BuiltClips().clear(); }

}  // namespace

AssetResult<std::shared_ptr<const AnimationClip>> AnimationClip::Load(std::string_view assetPath) {
    AssetResult<std::shared_ptr<const nlohmann::json>> json = Assets::LoadJsonShared(assetPath);
    if (!json.ok()) return {{}, json.error};
    auto& built = BuiltClips();
    const auto found = built.find(assetPath);
    if (found != built.end() && found->second.json == json.value) return {found->second.clip, ""};
    AssetResult<AnimationClip> clip = FromJson(*json.value, assetPath);
    // Failures are not kept: the next load reports them again.
    if (!clip.ok()) return {{}, clip.error};
    auto shared = std::make_shared<const AnimationClip>(std::move(clip.value));
    // Overwrites the entry of an older document; players that hold the previous clip keep it alive
    // through their own shared_ptr.
    built.insert_or_assign(std::string(assetPath), BuiltClip{json.value, shared});
    return {std::move(shared), ""};
}

AssetResult<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view source) {
    JsonReader reader(source);
    AnimationClip clip;
    clip._name = std::string(LastSegment(source));
    std::string wrapMode = "Once";
    // The negative start value marks the length as not given until the file supplies one.
    float length = -1;
    if (!reader.Object(json, "", {"name", "length", "wrapMode", "curves", "events"}) ||
        !reader.String(json, "", "name", clip._name, false) || !reader.Number(json, "", "length", length, false) ||
        !reader.String(json, "", "wrapMode", wrapMode, false)) {
        return {{}, reader.Error()};
    }
    if (wrapMode != "Once" && wrapMode != "Loop") {
        reader.Fail("wrapMode", "expected \"Once\" or \"Loop\"");
        return {{}, reader.Error()};
    }
    clip._wrapMode = wrapMode == "Loop" ? WrapMode::Loop : WrapMode::Once;
    // Does not return here: the loops below stop on reader.Ok(), and the check after them ends the
    // build.
    if (clip._name.empty()) reader.Fail("name", "must not be empty");

    float latest = 0;
    if (const nlohmann::json* curves = reader.Array(json, "", "curves", false)) {
        for (std::size_t i = 0; i < curves->size() && reader.Ok(); ++i) {
            AnimationCurve curve;
            if (ReadCurve(reader, (*curves)[i], JsonReader::Element("curves", i), curve)) {
                latest = std::max(latest, curve.keys.back().time);
                clip._curves.push_back(std::move(curve));
            }
        }
    }
    // Kept apart from the clip because the times can be checked only when the length is settled,
    // and that may depend on the latest event itself.
    std::vector<AnimationEvent> events;
    if (const nlohmann::json* list = reader.Array(json, "", "events", false)) {
        for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
            AnimationEvent event;
            if (ReadEvent(reader, (*list)[i], JsonReader::Element("events", i), event)) {
                latest = std::max(latest, event.time);
                events.push_back(std::move(event));
            }
        }
    }
    if (!reader.Ok()) return {{}, reader.Error()};

    if (length < 0) {
        // A length still below zero means either no field or a negative one, and the two are told
        // apart here. With no field, a last key at 0.8 and an event at 0.4 give a length of 0.8;
        // with no curves or events it is 0.
        if (json.contains("length")) {
            reader.Fail("length", "must not be negative");
            return {{}, reader.Error()};
        }
        length = latest;
    }
    clip._length = length;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The list is still in file order, so the index in the message matches the file even
        // though AddEvent sorts. With a length of 0.8, an event at 0.8 passes and one at 0.9 is
        // refused. Curve keys are not held to this limit.
        if (events[i].time < 0 || events[i].time > length) {
            reader.Fail(JsonReader::Field(JsonReader::Element("events", i), "time"), "must lie within [0, length]");
            return {{}, reader.Error()};
        }
        clip.AddEvent(std::move(events[i]));
    }
    return {std::move(clip), ""};
}

}  // namespace engine
