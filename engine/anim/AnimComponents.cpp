/*
 * Turns the JSON properties of a template into a configured animation component on a node. Each
 * builder adds its component, loads the assets that the properties name, applies the options that
 * were read and ends with the reader's Finish, which gives the result. An asset that fails to load
 * ends the build at once, with its own message passed on in error. The registration function hands
 * both builders to the registry under their type names.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

bool BuildAnimation(Node& node, const nlohmann::json& props, std::string& error) {
    PropertyReader reader(props, {"type", "clips"});
    Animation& animation = node.AddComponent<Animation>();
    if (const auto clips = props.find("clips"); clips != props.end()) {
        if (!clips->is_array()) {
            error = "property 'clips': expected an array of clip asset paths";
            return false;
        }
        for (const nlohmann::json& path : *clips) {
            if (!path.is_string()) {
                error = "property 'clips': expected an array of clip asset paths";
                return false;
            }
            AssetResult<std::shared_ptr<const AnimationClip>> clip = AnimationClip::Load(path.get<std::string>());
            if (!clip.ok()) {
                error = "property 'clips': " + clip.error;
                return false;
            }
            // Two assets whose clips share a name leave one entry, since AddClip replaces the
            // earlier clip with the later one.
            animation.AddClip(std::move(clip.value));
        }
    }
    std::string defaultClip;
    bool playAutomatically = false;
    bool unscaledTime = false;
    if (reader.Read("defaultClip", defaultClip)) animation.SetDefaultClip(defaultClip);
    if (reader.Read("playAutomatically", playAutomatically)) animation.SetPlayAutomatically(playAutomatically);
    if (reader.Read("unscaledTime", unscaledTime)) animation.SetUnscaledTime(unscaledTime);
    // Runs after the clips are added, because GetClip searches them by clip name and not by asset
    // path. A name left empty passes, as the first clip then serves as the default.
    if (!defaultClip.empty() && !animation.GetClip(defaultClip)) reader.Fail("defaultClip", "the name of one of the clips");
    return reader.Finish(error);
}

bool BuildAnimator(Node& node, const nlohmann::json& props, std::string& error) {
    PropertyReader reader(props);
    Animator& animator = node.AddComponent<Animator>();
    std::string path;
    bool unscaledTime = false;
    if (reader.Read("unscaledTime", unscaledTime)) animator.SetUnscaledTime(unscaledTime);
    if (reader.Read("controller", path)) {
        AssetResult<std::shared_ptr<const AnimatorController>> controller = AnimatorController::Load(path);
        if (!controller.ok()) {
            error = "property 'controller': " + controller.error;
            return false;
        }
        animator.SetController(std::move(controller.value));
    }
    return reader.Finish(error);
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register("Animation", BuildAnimation);
    registry.Register("Animator", BuildAnimator);
}

}  // namespace engine
