/*
 * Builds small JSON view templates that contain animation components and checks what comes alive.
 * The fixture writes two clips and a controller into a temporary asset root and fills its own
 * component registry, and Build then turns a template into a node tree or an error. Accepted
 * templates must have their clips or controller loaded and running without a further call. Refused
 * ones must give null, an error naming the culprit, and an empty scene.
 */
#include "engine/anim/AnimComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenTestFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Members are constructed before the constructor body runs, so the temporary folder is already the
// asset root when the files below are written.
class AnimComponentsTest : public test::TweenTestFixture {
protected:
    AnimComponentsTest() {
        RegisterEngineComponents(registry);
        RegisterAnimComponents(registry);
        // The clip has no name of its own, so it is known by the last part of its path, here
        // "Display".
        assets.Write("Anim/Dialog/Display.json",
                     R"({"length": 0.3, "curves": [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]}]})");
        assets.Write("Anim/Dialog/Disable.json", R"({"length": 0.2})");
        assets.Write("Anim/Slime/Controller.json", R"({"parameters": [{"name": "state", "type": "int"}],
            "states": [{"name": "Idle", "clip": {"length": 1, "wrapMode": "Loop"}}]})");
    }

    // Returns null and fills `error` when the template is refused. The JSON text itself must be
    // well formed, because nlohmann's parse throws instead of reporting through `error`.
    Node* Build(const std::string& json, std::string& error) {
        return Templates::InstantiateJson(nlohmann::json::parse(json), "View/DialogView/TestDialogView", nullptr, &error,
                                          registry);
    }

    test::TempAssets assets;
    ComponentRegistry registry;
};

TEST_F(AnimComponentsTest, TemplatesCarryAnimationsWithTheirClips) {
    std::string error;
    Node* root = Build(R"({"name": "Dialog", "components": [{"type": "CanvasGroup"},
        {"type": "Animation", "clips": ["Anim/Dialog/Display", "Anim/Dialog/Disable"], "defaultClip": "Display",
         "playAutomatically": true}]})",
                       error);
    ASSERT_NE(root, nullptr) << error;
    Animation* animation = root->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->GetClipLength("Display"), 0.3f);
    EXPECT_FLOAT_EQ(animation->GetClipLength("Disable"), 0.2f);
    // Played by itself once the tree went live.
    EXPECT_TRUE(animation->IsPlaying("Display"));
    // No frame has been stepped yet, so 0 is the first key of Display, applied as playback
    // started.
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(AnimComponentsTest, TemplatesCarryAnimatorsWithTheirControllers) {
    std::string error;
    Node* root = Build(R"({"components": [{"type": "Animator", "controller": "Anim/Slime/Controller"}]})", error);
    ASSERT_NE(root, nullptr) << error;
    Animator* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

struct BadTemplate {
    const char* json;
    const char* message;
};

TEST_F(AnimComponentsTest, BadPropertiesFailTheTemplate) {
    const BadTemplate cases[] = {
        {R"({"components": [{"type": "Animation", "clips": "Anim/Dialog/Display"}]})", "property 'clips': expected an array"},
        {R"({"components": [{"type": "Animation", "clips": ["Anim/Dialog/Missing"]}]})", "Anim/Dialog/Missing"},
        {R"({"components": [{"type": "Animation", "clips": ["Anim/Dialog/Display"], "defaultClip": "Show"}]})",
         "defaultClip"},
        {R"({"components": [{"type": "Animation", "autoPlay": true}]})", "autoPlay"},
        {R"({"components": [{"type": "Animator", "controller": "Anim/Slime/None"}]})", "Anim/Slime/None"},
    };
    for (const BadTemplate& c : cases) {
        std::string error;
        EXPECT_EQ(Build(c.json, error), nullptr) << c.json;
        // A substring match, so a case may give just the bad name and leave the wording around it
        // free.
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error << "\nwanted: " << c.message;
    }
    // The bad component is found after building has begun, so a refused template must also take
    // its half-made nodes away.
    EXPECT_TRUE(runtime.Roots().empty());
}

}  // namespace
}  // namespace engine
