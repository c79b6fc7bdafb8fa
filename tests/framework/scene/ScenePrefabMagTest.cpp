/*
 * Drives scene changes through the scene manager and the prefab component on small scene files,
 * then checks the shown root, the controller hooks and the preload notices. A load request sets
 * the loading flag, the scene's template arrives over later frames, and the controller clears the
 * flag in its Start. While the flag is set, further load requests are ignored, so most tests wait
 * for it before going on. The last test checks on its own which scene graphs are refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/scene/BaseSceneCtrl.h"
#include "framework/scene/SceneInfo.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/ui/UIManager.h"
#include "screens/GameTestKit.h"

namespace {

using Orvel::Event::EventManager;

// Records its hooks; clears the loading flag in its first frame like the game's controllers.
class RecordingCtrl : public BaseSceneCtrl {
public:
    // Static, because the tests need the entries of controllers that are created from a template
    // and may already be destroyed. SetUp clears it for each test.
    static inline std::vector<std::string> log;
    void PreLoad() override { log.push_back("PreLoad:" + GetNode().Name()); }
    void UnloadScene() override { log.push_back("Unload:" + GetNode().Name()); }

protected:
    void Start() override {
        log.push_back("Start:" + GetNode().Name());
        // Show waits for the loading flag to drop, so without this call it would run into its
        // assertion.
        SceneReady();
    }
};

class TestContext final : public BaseSceneCtrlContext {
public:
    explicit TestContext(std::string scene, bool withCtrl = true) : _scene(std::move(scene)), _withCtrl(withCtrl) {}
    std::string sceneName() const override { return _scene; }
    SceneCtrlType ctrlType() const override {
        // Without a controller the base class's default is returned, which lets a test bring about
        // a change that finds no controller.
        return _withCtrl ? SceneCtrlType::Of<RecordingCtrl>() : BaseSceneCtrlContext::ctrlType();
    }

private:
    std::string _scene;
    bool _withCtrl;
};

class SceneTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // "_in" maps ids to names and "_ili" maps ids to the scenes that follow: A leads to B and
        // C, B leads to A, and C leads nowhere. Scenes are requested with a suffix, so "A" becomes
        // "A Scene".
        WriteAsset("sceneGraph.json", R"({"_in": {"1": "A", "2": "B", "3": "C"}, "_ili": {"1": [2, 3], "2": [1], "3": []}})");
        // The three children give the test of gradual destruction something to count.
        const std::string scene = R"({"components": [{"type": "RecordingCtrl"}],
                                      "children": [{"name": "x"}, {"name": "y"}, {"name": "z"}]})";
        for (const char* name : {"A", "B", "C"}) WriteAsset(std::string("Scenes/") + name + " Scene.json", scene);
        // The scene files refer to the controller by name, so it is registered before any of them
        // is loaded.
        engine::ComponentRegistry::Default().RegisterType<RecordingCtrl>("RecordingCtrl");
        RecordingCtrl::log.clear();
        prefabs = &managers->AddComponent<ScenePrefabMag>();
        scenes = &managers->AddComponent<SceneMagr>();
        EventManager::AddListener<SceneObjPreLoadEve>(
            this, [this](const SceneObjPreLoadEve* eve) { preloaded.push_back(eve->Obj()->Name()); });
    }

    // Loads a scene and runs until its controller's first frame has passed.
    void Show(const std::string& scene) {
        scenes->LoadScene(std::make_shared<TestContext>(scene));
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(Until([this] { return !scenes->loading; })) << scene;
    }
    std::string Current() const { return prefabs->CurrentRoot() ? prefabs->CurrentRoot()->Name() : "-"; }

    ScenePrefabMag* prefabs = nullptr;
    SceneMagr* scenes = nullptr;
    std::vector<std::string> preloaded;
};

TEST_F(SceneTest, ASceneLoadsInTheBackgroundAndItsControllerRunsOnceShown) {
    scenes->LoadScene(std::make_shared<TestContext>("A Scene"));
    EXPECT_TRUE(scenes->loading);
    // LoadScene returns before there is a root, even for the first scene.
    EXPECT_EQ(Current(), "-");
    ASSERT_TRUE(Until([this] { return prefabs->CurrentRoot() != nullptr; }));
    engine::Node* root = prefabs->CurrentRoot();
    EXPECT_TRUE(root->ActiveInHierarchy());
    auto* ctrl = root->GetComponent<RecordingCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->Context, scenes->curSceneContext);
    EXPECT_EQ(scenes->curSceneCtrl.Get(), ctrl);
    ASSERT_TRUE(Until([this] { return !scenes->loading; }));
    // A scene loaded directly gets no PreLoad call; its only entry is Start.
    EXPECT_EQ(RecordingCtrl::log, std::vector<std::string>{"Start:A Scene"});
    // Waiting for its template did not announce it as preloaded.
    EXPECT_TRUE(preloaded.empty());
}

TEST_F(SceneTest, ASecondLoadDuringAChangeIsIgnored) {
    scenes->LoadScene(std::make_shared<TestContext>("A Scene"));
    scenes->LoadScene(std::make_shared<TestContext>("B Scene"));
    ASSERT_TRUE(Until([this] { return !scenes->loading; }));
    // Gives the second request time to appear, had it been kept for later instead of dropped.
    Frames(30);
    EXPECT_EQ(Current(), "A Scene");
    EXPECT_FALSE(SceneInfo::AllScene().contains("B Scene"));
}

TEST_F(SceneTest, APreloadedSceneIsShownInTheSameFrame) {
    Show("A Scene");
    scenes->PreloadScene();
    ASSERT_TRUE(Until([this] { return !preloaded.empty(); }));
    // B is the first successor of A in the graph, so the first preload picks it.
    EXPECT_EQ(preloaded, std::vector<std::string>{"B Scene"});
    engine::Node* waiting = SceneInfo::AllScene().at("B Scene")->obj.Get();
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->ActiveSelf());
    // The PreLoad hook has run although the object is still inactive.
    EXPECT_EQ(RecordingCtrl::log.back(), "PreLoad:B Scene");

    scenes->LoadScene(std::make_shared<TestContext>("B Scene"));
    EXPECT_EQ(Current(), "B Scene");  // no frame in between
    EXPECT_TRUE(waiting->ActiveSelf());
    EXPECT_EQ(EventManager::ListenerCount<SceneObjLoadedEve>(), 0u);
    // The unload of A is the latest entry, so the Start of B has not been logged yet, even though
    // B is already the current scene.
    EXPECT_EQ(RecordingCtrl::log.back(), "Unload:A Scene");
}

TEST_F(SceneTest, LoadingASceneStillLoadingWaitsForItWithoutPreloadNotice) {
    Show("A Scene");
    scenes->PreloadScene();  // B starts loading
    scenes->LoadScene(std::make_shared<TestContext>("B Scene"));
    EXPECT_EQ(Current(), "A Scene");
    ASSERT_TRUE(Until([this] { return Current() == "B Scene"; }));
    // B began as a preload, but the load request took it over, so its arrival is not announced.
    EXPECT_TRUE(preloaded.empty());
}

TEST_F(SceneTest, PreloadingWalksTheSuccessorsOnceEach) {
    Show("A Scene");
    scenes->PreloadScene();
    scenes->PreloadScene();
    // A has two successors, so this third call finds nothing new to preload.
    scenes->PreloadScene();
    ASSERT_TRUE(Until([this] { return preloaded.size() == 2; }));
    // Until stops as soon as there are two notices; the extra frames would bring a third one to
    // light.
    Frames(10);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"B Scene", "C Scene"}));
}

TEST_F(SceneTest, ReloadingTheShownSceneBuildsAFreshOneAndDestroysTheOldOverFrames) {
    Show("A Scene");
    // A weak reference turns false once the node is destroyed, so the test can follow the old root
    // without keeping it alive.
    engine::Weak<engine::Node> old(prefabs->CurrentRoot());
    // As in the game, the request comes from inside a frame (a button, a timer).
    int token = 0;
    token = Runtime().AddSystem(engine::FramePhase::Update, [&] {
        // The system removes itself first, so the reload is requested once. It captures token by
        // reference, because the value is known only after AddSystem returns.
        Runtime().RemoveSystem(token);
        scenes->LoadScene(std::make_shared<TestContext>("A Scene"));
    });
    Frames(1);
    ASSERT_NE(prefabs->CurrentRoot(), old.Get());
    EXPECT_TRUE(prefabs->CurrentRoot()->ActiveSelf());
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->ActiveSelf());
    EXPECT_EQ(old->ChildCount(), 2);  // the first child went at the end of that frame
    // One child per frame, then the root.
    std::vector<int> counts;
    // Counts are taken before each frame: 2, 1, 0, and the next frame removes the root itself. The
    // limit of 10 keeps the loop from running forever if the root stays.
    for (int frame = 0; old && frame < 10; ++frame) {
        counts.push_back(old->ChildCount());
        Frames(1);
    }
    EXPECT_FALSE(old);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    // The old and the new scene share one name, so clearing away the old one must not remove the
    // entry of the new.
    EXPECT_TRUE(SceneInfo::AllScene().contains("A Scene"));
}

TEST_F(SceneTest, ReplacedScenesAreForgottenAndLoadAgainLater) {
    Show("A Scene");
    Show("B Scene");
    EXPECT_FALSE(SceneInfo::AllScene().contains("A Scene"));
    Show("A Scene");
    EXPECT_EQ(Current(), "A Scene");
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
    Show("A Scene");
    scenes->LoadScene(std::make_shared<TestContext>("Nowhere Scene"));
    EXPECT_TRUE(HasError("Map中不存在此场景信息"));
    // The flag must not stay set after a refused request, or all later loads would be ignored.
    EXPECT_FALSE(scenes->loading);
    EXPECT_EQ(Current(), "A Scene");
}

TEST_F(SceneTest, WithoutAControllerTheChangeStaysUnfinished) {
    scenes->LoadScene(std::make_shared<TestContext>("C Scene", false));
    ASSERT_TRUE(Until([this] { return HasError("场景控制未找到 - BaseSceneCtrl"); }));
    // The scene is shown, but no controller exists to clear the flag. The request for A that
    // follows is therefore ignored and C stays.
    EXPECT_TRUE(scenes->loading);
    scenes->LoadScene(std::make_shared<TestContext>("A Scene"));
    Frames(20);
    EXPECT_EQ(Current(), "C Scene");
}

TEST_F(SceneTest, AMissingTemplateIsAnErrorNamingIt) {
    std::string error;
    // This graph knows Ghost, so the lookup by name succeeds and the failure comes from its
    // template, for which no file was written.
    nlohmann::json graph = nlohmann::json::parse(R"({"_in": {"1": "A", "9": "Ghost"}, "_ili": {"1": [9], "9": []}})");
    ASSERT_TRUE(SceneInfo::ReadGraph(graph, error)) << error;
    scenes->LoadScene(std::make_shared<TestContext>("Ghost Scene"));
    EXPECT_TRUE(Until([this] { return HasError("Scenes/Ghost Scene"); }));
}

TEST(SceneGraphTest, MalformedGraphsAreRefusedWithAReason) {
    // In order: not an object, no successor table, no successor list for id 1, a name that is not
    // a string, and a successor id 7 that has no name.
    const char* bad[] = {
        R"([])",
        R"({"_in": {"1": "A"}})",
        R"({"_in": {"1": "A"}, "_ili": {}})",
        R"({"_in": {"1": 5}, "_ili": {"1": []}})",
        R"({"_in": {"1": "A"}, "_ili": {"1": [7]}})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(SceneInfo::ReadGraph(nlohmann::json::parse(text), error)) << text;
        EXPECT_NE(error, "") << text;
        // A refused graph leaves nothing to look up, not even for the valid name "A".
        EXPECT_EQ(SceneInfo::GetOrCreate("A Scene"), nullptr);
    }
    std::string error;
    ASSERT_TRUE(SceneInfo::ReadGraph(nlohmann::json::parse(R"({"_in": {"1": "A", "2": "B"}, "_ili": {"1": [2], "2": []}})"), error));
    auto node = SceneInfo::GetOrCreate("A Scene");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->nextScenes(), std::vector<std::string>{"B Scene"});
    // A second lookup returns the same node instead of building another.
    EXPECT_EQ(SceneInfo::GetOrCreate("A Scene"), node);
    // This test runs without the scene fixture, so it clears the static scene data itself.
    SceneInfo::ResetState();
}

}  // namespace
