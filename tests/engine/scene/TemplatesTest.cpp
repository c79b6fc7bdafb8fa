// Templates: building trees from JSON assets, nested templates, and errors that name the asset,
// the node and the property without leaving anything behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Checks in Awake that the whole tree was there before any hook ran; counts live instances so a
// failed build can be shown to leave none behind.
class Probe : public Component {
public:
    // The counters are shared by all tests in the process, so SetUp resets them before each one.
    static inline int alive = 0;
    static inline int awoken = 0;
    static inline bool sawCompleteTree = false;
    Probe() { ++alive; }
    ~Probe() override { --alive; }

protected:
    void Awake() override {
        ++awoken;
        // Canvas is listed after Probe in kView, and the button lies two levels down. Finding both
        // means that all components and children existed before the first Awake.
        sawCompleteTree = GetComponent<Canvas>() != nullptr && GetNode().Find("Panel/Button") != nullptr;
    }
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::alive = Probe::awoken = 0;
        Probe::sawCompleteTree = false;
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        _root = std::filesystem::temp_directory_path() / ("rr-templates-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        Assets::SetRoots({_root});
        RegisterEngineComponents(registry);
        // The string is what a template writes as "type". Only this fixture's registry learns it,
        // so the default registry stays unchanged.
        registry.RegisterType<Probe>("Probe");
    }
    void TearDown() override {
        // The asset roots are cleared before the folder they point to is deleted.
        Assets::SetRoots({});
        std::filesystem::remove_all(_root);
    }

    // Takes an asset path without extension, as templates refer to it, and creates the folders in
    // between. The temporary stream closes at the end of its statement, so the text is on disk
    // before a build reads it.
    void Write(const std::string& path, const std::string& json) {
        const std::filesystem::path file = _root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    // Passes the fixture's registry explicitly, since templates with a Probe need it.
    Node* Build(std::string_view path, Node* parent, std::string& error) { return Templates::Instantiate(path, parent, &error, registry); }

    Runtime runtime;
    ComponentRegistry registry;

private:
    std::filesystem::path _root;
};

// The layer is given on the root alone to show that it is inherited. Of the two uses of
// Prefabs/Slot one overrides name and position, while the other has no name and is switched off.
constexpr const char* kView = R"({
  "name": "Root", "layer": "UI",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Probe"}, {"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasGroup", "alpha": 0.5}],
  "children": [
    {"name": "Panel", "rect": {"anchoredPosition": [10, 20], "sizeDelta": [300, 200], "scale": [2, 2], "rotation": 15},
     "children": [{"name": "Button", "active": false, "components": [{"type": "Graphic", "color": "#FF000080"}]}]},
    {"template": "Prefabs/Slot", "name": "SlotA", "rect": {"anchoredPosition": [0, -100]}},
    {"template": "Prefabs/Slot", "active": false}
  ]})";

constexpr const char* kSlot = R"({"name": "Slot", "rect": {"sizeDelta": [64, 64]},
  "components": [{"type": "Graphic"}], "children": [{"name": "Icon"}]})";

TEST_F(TemplatesTest, BuildsTheWholeTreeBeforeAnyHook) {
    Write("View/DialogView/TestDialogView", kView);
    Write("Prefabs/Slot", kSlot);
    Node& holder = Node::Create("UIRoot");
    // Starts with text in it to show that a successful build clears the error.
    std::string error = "stale";
    Node* root = Build("View/DialogView/TestDialogView", &holder, error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(root->Parent(), &holder);
    EXPECT_EQ(root->Path(), "UIRoot/Root");
    EXPECT_TRUE(Probe::sawCompleteTree);
    EXPECT_EQ(Probe::awoken, 1);

    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.5f);
    Node* panel = root->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Layer(), "UI") << "inherited from the template root";
    EXPECT_EQ(panel->Rect().AnchoredPosition(), Vector2(10, 20));
    // The template gives two numbers for the scale; z stays 1.
    EXPECT_EQ(panel->Rect().LocalScale(), Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(panel->Rect().LocalRotation(), 15);
    Node* button = root->Find("Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf());
    const Color color = button->GetComponent<Graphic>()->GetColor();
    EXPECT_FLOAT_EQ(color.r, 1);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(color.a, 128 / 255.0f, 1e-6f);

    // Nested templates: overrides on top of the nested root, children of the nested tree kept.
    Node* slotA = root->Find("SlotA");
    ASSERT_NE(slotA, nullptr);
    // The use of the slot sets only the position, so the size still comes from the nested asset.
    // Overrides are applied key by key and do not replace the whole "rect".
    EXPECT_EQ(slotA->Rect().SizeDelta(), Vector2(64, 64));
    EXPECT_EQ(slotA->Rect().AnchoredPosition(), Vector2(0, -100));
    EXPECT_NE(slotA->Find("Icon"), nullptr);
    EXPECT_EQ(slotA->Find("Icon")->Layer(), "UI");
    Node* slotB = root->Find("Slot");
    ASSERT_NE(slotB, nullptr) << "default name: the nested asset's file name";
    EXPECT_FALSE(slotB->ActiveSelf());
    EXPECT_EQ(root->ChildCount(), 3);
}

// Every string in expected must occur in the error text, in any order, so the wording around them
// can change freely.
struct ErrorCase {
    const char* name;
    const char* json;
    std::vector<const char*> expected;
};

// TemplatesTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TemplateErrorTest : public TemplatesTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateErrorTest, ErrorNamesAssetNodeAndPropertyAndLeavesNothing) {
    Write("Prefabs/Slot", kSlot);
    Write("Prefabs/Broken", R"({"name": "Broken", "children": [{"name": "Inner", "components": [{"type": "Nope"}]}]})");
    // Loop and LoopBack include each other, so a build without a recursion check would never end.
    // Each case gets these assets, but only the ones it refers to matter.
    Write("Prefabs/Loop", R"({"children": [{"template": "Prefabs/LoopBack"}]})");
    Write("Prefabs/LoopBack", R"({"children": [{"template": "Prefabs/Loop"}]})");
    // Each case is written under the same path, so a root without a "name" is reported as
    // 'CaseView', after the file.
    Write("View/UIView/CaseView", GetParam().json);
    Node& holder = Node::Create("Holder");
    std::string error;
    EXPECT_EQ(Build("View/UIView/CaseView", &holder, error), nullptr);
    for (const char* part : GetParam().expected) EXPECT_THAT(error, HasSubstr(part));
    // The holder must be empty again and still be the only root, so the failed tree hangs nowhere.
    // A zero alive count shows that components built before the error were destroyed, and a zero
    // awoken count that none of them ran a hook.
    EXPECT_EQ(holder.ChildCount(), 0);
    EXPECT_EQ(runtime.Roots().size(), 1u);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(Probe::awoken, 0);
}

// Several cases put a valid Probe ahead of the mistake, so there is something to clean up when the
// build fails. An error in a nested template is reported as a chain: first the outer asset and
// node, then the inner asset and its own node path. The recursion case expects the whole loop,
// from Loop through LoopBack and back to Loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownType",
                  R"({"name": "Root", "components": [{"type": "Probe"}],
                      "children": [{"name": "Panel", "children": [{"name": "Button", "components": [{"type": "Imagee"}]}]}]})",
                  {"View/UIView/CaseView", "node 'Root/Panel/Button'", "unknown component type 'Imagee'"}},
        ErrorCase{"BadPropertyType", R"({"components": [{"type": "Probe"}, {"type": "Canvas", "sortingOrder": "high"}]})",
                  {"View/UIView/CaseView", "node 'CaseView'", "component 'Canvas'", "property 'sortingOrder'", "integer"}},
        ErrorCase{"MisspeltProperty", R"({"components": [{"type": "Canvas", "sortingOrdr": 2}]})",
                  {"component 'Canvas'", "unknown property 'sortingOrdr'"}},
        ErrorCase{"AlphaOutOfRange", R"({"children": [{"name": "Fade", "components": [{"type": "CanvasGroup", "alpha": 2}]}]})",
                  {"node 'CaseView/Fade'", "property 'alpha'", "[0, 1]"}},
        ErrorCase{"BadRect", R"({"children": [{"name": "A", "rect": {"pivot": [0.5]}}]})", {"node 'CaseView/A'", "rect", "property 'pivot'"}},
        ErrorCase{"UnknownNodeKey", R"({"name": "Root", "componets": []})", {"node 'Root'", "unknown key 'componets'"}},
        ErrorCase{"ComponentWithoutType", R"({"components": [{"sortingOrder": 1}]})", {"\"type\" string"}},
        ErrorCase{"MissingNestedAsset", R"({"components": [{"type": "Probe"}], "children": [{"name": "Slot", "template": "Prefabs/Gone"}]})",
                  {"View/UIView/CaseView", "node 'CaseView/Slot'", "Prefabs/Gone"}},
        ErrorCase{"ErrorInsideNested", R"({"children": [{"template": "Prefabs/Slot"}, {"name": "B", "template": "Prefabs/Broken"}]})",
                  {"View/UIView/CaseView: node 'CaseView/B': Prefabs/Broken: node 'Broken/Inner'", "unknown component type 'Nope'"}},
        ErrorCase{"Recursion", R"({"children": [{"template": "Prefabs/Loop"}]})", {"template recursion", "Prefabs/Loop -> Prefabs/LoopBack -> Prefabs/Loop"}},
        ErrorCase{"NotAnObject", R"([1, 2])", {"node 'CaseView'", "JSON object"}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(TemplatesTest, MissingAssetNamesThePathAndLogsWithoutAnErrorOut) {
    test::LogCapture log;
    std::string error;
    EXPECT_EQ(Build("Prefabs/DoesNotExist", nullptr, error), nullptr);
    EXPECT_THAT(error, HasSubstr("Prefabs/DoesNotExist"));
    // With no place to return the message, the failure goes to the log, and the caller still gets
    // null.
    EXPECT_EQ(Templates::Instantiate("Prefabs/DoesNotExist"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/DoesNotExist"));
    EXPECT_TRUE(runtime.Roots().empty());
}

TEST_F(TemplatesTest, InstantiateJsonBuildsARootAndRunsHooks) {
    // The tree is passed in already parsed, so no asset file is written. It has no Canvas, so only
    // the number of Awake calls is checked and not Probe's test for a complete tree.
    const nlohmann::json tree = nlohmann::json::parse(R"({"name": "Scene", "components": [{"type": "Probe"}],
        "children": [{"name": "Panel", "children": [{"name": "Button"}]}]})");
    std::string error;
    Node* root = Templates::InstantiateJson(tree, "inline", nullptr, &error, registry);
    ASSERT_NE(root, nullptr) << error;
    // Without a parent the tree becomes a new root at the end of the list.
    EXPECT_EQ(runtime.Roots().back(), root);
    EXPECT_EQ(Probe::awoken, 1);
    EXPECT_EQ(root->Layer(), "Default");
}

TEST_F(TemplatesTest, AsyncInstantiationCompletesOnALaterFrame) {
    Write("Prefabs/Slot", kSlot);
    Node& holder = Node::Create("Holder");
    Node* built = nullptr;
    std::string error = "pending";
    // The callback writes to locals by reference, so the test has to bring each request to its end
    // before it returns.
    Templates::InstantiateAsync("Prefabs/Slot", &holder, [&](Node* root, const std::string& message) {
        built = root;
        error = message;
    });
    // The callback must not run inside the call. It needs the worker to finish loading and then a
    // frame on this thread, which the next two lines provide in that order.
    EXPECT_EQ(built, nullptr);
    Assets::WaitUntilWorkerIdle();
    runtime.StepHeadless();
    ASSERT_NE(built, nullptr) << error;
    EXPECT_EQ(built->Parent(), &holder);

    Node& doomed = Node::Create("Doomed");
    Templates::InstantiateAsync("Prefabs/Slot", &doomed, [&](Node* root, const std::string& message) {
        built = root;
        error = message;
    });
    // The parent is marked while the request is still open. The callback must run all the same,
    // with a null root and a reason, so a caller is never left waiting.
    Node::Destroy(doomed);
    Assets::WaitUntilWorkerIdle();
    runtime.StepHeadless();
    // built still held the node from the first request, so null here proves that the second
    // callback ran.
    EXPECT_EQ(built, nullptr);
    EXPECT_THAT(error, HasSubstr("parent was destroyed"));
}

TEST(ComponentRegistryTest, DefaultHoldsTheEngineTypesAndResets) {
    // The default registry is shared by the whole process. Resetting it first makes the test
    // independent of what ran before, and the reset at the end keeps Probe out of later tests.
    ComponentRegistry::ResetDefault();
    ComponentRegistry& registry = ComponentRegistry::Default();
    // An exact comparison including the order: a new engine component type has to be added to this
    // list.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Canvas", "CanvasGroup", "CanvasScaler", "Graphic"}));
    registry.RegisterType<Probe>("Probe");
    EXPECT_TRUE(registry.Contains("Probe"));
    ComponentRegistry::ResetDefault();
    EXPECT_FALSE(ComponentRegistry::Default().Contains("Probe"));
}

}  // namespace
}  // namespace engine
