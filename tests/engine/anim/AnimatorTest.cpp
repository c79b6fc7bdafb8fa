/*
 * Runs an Animator through a monster's state machine and checks when it changes state, what its
 * listeners hear and which clip events get out. The fixture's exit listener writes the "state"
 * parameter back to 1, so listener, parameters and transitions act on one another as the tests
 * step time forward. Transitions fire during updates, by condition or by exit time, whereas Play
 * changes the state at once. The AnimatorControllerTest cases need no scene: they cover loading
 * from assets, the reuse of loaded controllers, and the errors for malformed JSON.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/CapturedLog.h"
#include "engine/tween/TweenTestFixture.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// The monster's machine: come in, idle, attack on state 2, back to idle when the attack ends,
// die on the bool.
const char* kMonster = R"({
  "parameters": [{"name": "state", "type": "int", "default": 1}, {"name": "die", "type": "bool"},
                 {"name": "hit", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": {"length": 1, "wrapMode": "Loop",
       "curves": [{"property": "anchoredPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]}},
    {"name": "ComeIn", "clip": {"name": "Monster_ComeIn", "length": 0.5,
       "curves": [{"property": "anchoredPosition.x", "keys": [{"time": 0, "value": 500}, {"time": 0.5, "value": 0}]}],
       "events": [{"time": 0.2, "intParameter": 4, "stringParameter": "ComeIn"}]}},
    {"name": "Attack", "clip": {"length": 0.6, "events": [{"time": 0.3, "stringParameter": "Attack"},
                                                          {"time": 0.6, "stringParameter": "AttackEnd"}]}},
    {"name": "Hurt", "speed": 2, "clip": {"length": 0.4}},
    {"name": "Die", "clip": {"length": 1}}],
  "defaultState": "ComeIn",
  "transitions": [
    {"from": "ComeIn", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "Die", "conditions": [{"parameter": "die", "mode": "If"}]},
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "state", "mode": "Equals", "value": 2}]},
    {"from": "Any", "to": "Hurt", "conditions": [{"parameter": "hit", "mode": "If"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1},
    {"from": "Hurt", "to": "Idle", "exitTime": 1},
    {"from": "Die", "to": "Idle", "conditions": [{"parameter": "die", "mode": "IfNot"}]}]})";

// Builds a controller from inline JSON. A parse failure is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value.
std::shared_ptr<const AnimatorController> Controller(const char* json) {
    AssetResult<AnimatorController> controller =
        AnimatorController::FromJson(nlohmann::json::parse(json), "Anim/Test/Controller");
    EXPECT_TRUE(controller.ok()) << controller.error;
    return std::make_shared<const AnimatorController>(std::move(controller.value));
}

// One node carries both the recorder and the animator, so clip events land in `recorder` while
// state changes land in `exits` and `enters`.
class AnimatorTest : public test::TweenTestFixture {
protected:
    void SetUp() override {
        // This must come before the listeners are added: the machine enters ComeIn right away, and
        // the tests expect `enters` to begin with the state after it.
        animator.SetController(Controller(kMonster));
        // What the monster's state listener does: leaving any state means "back to idle".
        animator.AddStateExitListener([this](std::string_view state) {
            exits.emplace_back(state);
            // Without this reset the parameter would still be 2 when Attack ends, and the
            // transition from Any would start the attack again.
            animator.SetInteger("state", 1);
        });
        animator.AddStateEnterListener([this](std::string_view state) { enters.emplace_back(state); });
    }

    void Advance(float seconds) {
        // Scales a fixed 0.1 s frame to the wanted game time: 0.5 s needs a scale of 5. The scale
        // is put back to 1 because it is shared by whatever steps frames next.
        Time::SetTimeScale(seconds / 0.1f);
        StepFrame(0.1f);
        Time::SetTimeScale(1);
    }

    // `node` has to be declared first, as the two components are added to it while the members are
    // initialised.
    Node& node = Node::Create("Monster");
    test::EventRecorder& recorder = node.AddComponent<test::EventRecorder>();
    Animator& animator = node.AddComponent<Animator>();
    Strings exits;
    Strings enters;
};

// ComeIn lasts 0.5 s. The first quarter second passes its event at 0.2, and the second one reaches
// normalized time 1, which meets the exit time.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndLeavesItAtItsExitTime) {
    EXPECT_EQ(animator.CurrentStateName(), "ComeIn");
    EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().x, 500);  // first pose at once
    Advance(0.25f);
    EXPECT_TRUE(animator.IsInState("ComeIn"));
    EXPECT_EQ(recorder.events, (Strings{":ComeIn:4"}));
    Advance(0.25f);  // reaches the end: exit time 1 holds in the same update
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().x, 0);
    EXPECT_EQ(exits, (Strings{"ComeIn"}));
    EXPECT_EQ(enters, (Strings{"Idle"}));
}

TEST_F(AnimatorTest, AttackRunsOnceWithItsEventsAndReturnsToIdle) {
    // Half a second plays ComeIn to its end; the other tests use the same step to get to Idle.
    Advance(0.5f);
    ASSERT_TRUE(animator.IsInState("Idle"));
    // Drops the ComeIn event, so the list below holds nothing but the attack's events.
    recorder.events.clear();
    animator.SetInteger("state", 2);
    Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(animator.GetInteger("state"), 1);  // the exit listener of Idle already reset it
    // The step is longer than the 0.6 s clip. Both events, including the one exactly at the end,
    // must be sent before the exit time takes the machine to Idle.
    Advance(1);  // one big step over the whole attack
    EXPECT_EQ(recorder.events, (Strings{":Attack:0", ":AttackEnd:0"}));
    EXPECT_TRUE(animator.IsInState("Idle"));
    // A further second in Idle shows that the attack does not repeat.
    Advance(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(recorder.events.size(), 2u);
}

// "die" stays true, so the transition from Any to Die has its condition met on each update. It
// must be passed over while Die is the current state, or the clip would start again each frame.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    Advance(0.5f);
    animator.SetBool("die", true);
    Advance(0.1f);
    ASSERT_TRUE(animator.IsInState("Die"));
    Advance(0.3f);
    Advance(0.3f);
    EXPECT_TRUE(animator.IsInState("Die"));
    // 0.3 + 0.3 = 0.6: time in the state counts from zero at entry, and the 0.1 s update that made
    // the change adds nothing to it. `enters` holding Die once confirms there was no restart.
    EXPECT_NEAR(animator.CurrentStateTime(), 0.6f, 1e-4f);
    EXPECT_EQ(enters, (Strings{"Idle", "Die"}));
    // Die has no exit time, so clearing the bool is its way back to Idle.
    animator.SetBool("die", false);
    Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// Hurt is entered once for one SetTrigger. If the trigger stayed set, the Any transition would
// send the monster back to Hurt after it returned to Idle.
TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatTestsThem) {
    Advance(0.5f);
    animator.SetTrigger("hit");
    Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Hurt"));
    // A trigger can be read with GetBool, and it is false again once used.
    EXPECT_FALSE(animator.GetBool("hit") || animator.GetInteger("state") == 2);
    Advance(0.1f);  // speed 2: the 0.4 s clip has played half
    EXPECT_NEAR(animator.CurrentStateNormalizedTime(), 0.5f, 1e-4f);
    // Another 0.1 s at speed 2 brings the clip to 0.4 s, its full length, so exit time 1 is met.
    Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// An id from StringToHash reaches the same parameter as its name, so values written by id can be
// read by name and the other way round.
TEST_F(AnimatorTest, ParametersByIdAndTheirWarnings) {
    const int state = Animator::StringToHash("state");
    EXPECT_EQ(state, Animator::StringToHash("state"));
    EXPECT_NE(state, Animator::StringToHash("die"));
    animator.SetInteger(state, 7);
    EXPECT_EQ(animator.GetInteger("state"), 7);
    animator.SetBool(Animator::StringToHash("die"), true);
    EXPECT_TRUE(animator.GetBool("die"));

    test::CapturedLog log;
    // Hurt has a "speed" setting, but no parameter is called that, so this write gives a warning
    // and changes nothing.
    animator.SetInteger("speed", 3);
    animator.SetBool("state", true);
    // "die" is true at this point. A read of the wrong type does not convert it to 1 but returns 0
    // with a warning.
    EXPECT_EQ(animator.GetInteger("die"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter 'speed' does not exist on 'Monster'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter 'state' on 'Monster' is int, not bool"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter 'die' on 'Monster' is bool, not int"), 1);
    // The SetBool on "state" was refused, so the earlier 7 is still there.
    EXPECT_EQ(animator.GetInteger("state"), 7);
}

// No frame is stepped here: Play leaves ComeIn and enters Attack within the call. An unknown name
// is logged and the current state stays.
TEST_F(AnimatorTest, PlayEntersAStateAtOnce) {
    animator.Play("Attack");
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(exits, (Strings{"ComeIn"}));
    test::CapturedLog log;
    animator.Play("Fly");
    EXPECT_EQ(log.Count(LogLevel::Error, "no state named 'Fly'"), 1);
    EXPECT_TRUE(animator.IsInState("Attack"));
}

// This listener runs while the machine is on its way from ComeIn to Idle. Its Play wins and the
// interrupted transition must be given up, so `enters` holds Hurt alone, with no Idle before or
// after it.
TEST_F(AnimatorTest, ListenerMayTakeOverTheTransition) {
    animator.AddStateExitListener([this](std::string_view state) {
        if (state == "ComeIn") animator.Play("Hurt");
    });
    Advance(0.5f);
    EXPECT_TRUE(animator.IsInState("Hurt"));
    EXPECT_EQ(enters, (Strings{"Hurt"}));
}

// Switching the node off leaves the machine in no state, hence the empty name. Switching it on
// starts again at ComeIn, not at Idle where it was.
TEST_F(AnimatorTest, ReenablingStartsOverInTheDefaultStateAndKeepsParameters) {
    Advance(0.5f);
    // No transition tests for 5, so the value cannot move the machine by itself.
    animator.SetInteger("state", 5);
    node.SetActive(false);
    EXPECT_EQ(animator.CurrentStateName(), "");
    node.SetActive(true);
    EXPECT_TRUE(animator.IsInState("ComeIn"));
    // Parameters outlive the restart. A 1 here would mean that the exit listener had run, as it
    // writes 1 when a state is left.
    EXPECT_EQ(animator.GetInteger("state"), 5);
}

// Clips come in the order of the states that use them. With five states and five inline clips
// there is nothing to share, so the count matches the number of states.
TEST_F(AnimatorTest, ClipsAreListedWithTheirLengths) {
    const std::vector<AnimationClip>& clips = animator.Clips();
    ASSERT_EQ(clips.size(), 5u);
    EXPECT_EQ(clips[0].Name(), "Idle");  // an inline clip without a name takes the state's
    EXPECT_EQ(clips[1].Name(), "Monster_ComeIn");
    EXPECT_FLOAT_EQ(clips[1].Length(), 0.5f);
    ASSERT_EQ(clips[1].Events().size(), 1u);
    EXPECT_EQ(clips[1].Events()[0].stringParameter, "ComeIn");
}

// Idle and Rest name the same clip asset, so one clip is stored and both states refer to it by
// index 0. With no defaultState given, the first state is the default.
TEST(AnimatorControllerTest, LoadsStatesWhoseClipsAreAssetsAndSharesRepeatedOnes) {
    test::TempAssets assets;
    assets.Write("Anim/Slime/Idle.json", R"({"length": 1, "wrapMode": "Loop"})");
    assets.Write("Anim/Slime/Controller.json", R"({"states": [
        {"name": "Idle", "clip": "Anim/Slime/Idle"}, {"name": "Rest", "clip": "Anim/Slime/Idle"}],
        "transitions": [{"from": "Idle", "to": "Rest", "exitTime": 2}]})");
    const AssetResult<std::shared_ptr<const AnimatorController>> controller =
        AnimatorController::Load("Anim/Slime/Controller");
    ASSERT_TRUE(controller.ok()) << controller.error;
    EXPECT_EQ(controller.value->Clips().size(), 1u);
    EXPECT_EQ(controller.value->States()[1].clip, 0);
    EXPECT_EQ(controller.value->DefaultState(), 0);
    EXPECT_TRUE(controller.value->Transitions()[0].hasExitTime);

    // Compares the pointers: loading an unchanged controller again hands out the same object.
    EXPECT_EQ(AnimatorController::Load("Anim/Slime/Controller").value, controller.value) << "built once";
    // Only the clip file changes here, not the controller file, so a reuse check that looked at
    // the controller alone would return the stale length of 1.
    assets.Write("Anim/Slime/Idle.json", R"({"length": 2.5, "wrapMode": "Loop"})");
    const AssetResult<std::shared_ptr<const AnimatorController>> edited =
        AnimatorController::Load("Anim/Slime/Controller");
    ASSERT_TRUE(edited.ok()) << edited.error;
    EXPECT_FLOAT_EQ(edited.value->Clips()[0].Length(), 2.5f) << "a changed clip file builds the controller again";

    assets.Write("Anim/Slime/Broken.json", R"({"states": [{"name": "Idle", "clip": "Anim/Slime/Nope"}]})");
    const AssetResult<std::shared_ptr<const AnimatorController>> broken = AnimatorController::Load("Anim/Slime/Broken");
    // The error starts with the controller's path and the field that refers to the clip, then
    // names the clip asset, so both ends of the broken link are visible.
    EXPECT_EQ(broken.error.rfind("Anim/Slime/Broken: states[0].clip: ", 0), 0u) << broken.error;
    EXPECT_NE(broken.error.find("Anim/Slime/Nope"), std::string::npos) << broken.error;
}

struct BadController {
    const char* json;
    const char* message;
};

// Covers parameters, states and transitions, including names that refer to something undefined and
// condition modes that do not suit the parameter's type.
TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithPathAndField) {
    // Each entry has a single mistake. "Any" is refused as a state name because transitions use it
    // to mean whichever state is current, and a fault inside an inline clip is reported below its
    // state, as in "states[0].clip: length".
    const BadController cases[] = {
        {R"({})", "states: missing"},
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}]})", "states[0].clip: missing"},
        {R"({"states": [{"name": "A", "clip": 3}]})", "states[0].clip: expected a clip asset path or an inline clip"},
        {R"({"states": [{"name": "A", "clip": {"length": -2}}]})", "states[0].clip: length: must not be negative"},
        {R"({"states": [{"name": "Any", "clip": {}}]})", "states[0].name: \"Any\" is reserved"},
        {R"({"states": [{"name": "A", "clip": {}}, {"name": "A", "clip": {}}]})", "states[1].name: duplicate state 'A'"},
        {R"({"states": [{"name": "A", "clip": {}, "speed": -1}]})", "states[0].speed: must not be negative"},
        {R"({"states": [{"name": "A", "clip": {}}], "defaultState": "B"})", "defaultState: unknown state 'B'"},
        {R"({"parameters": [{"name": "p", "type": "float"}], "states": [{"name": "A", "clip": {}}]})",
         "parameters[0].type: expected \"int\", \"bool\" or \"trigger\""},
        {R"({"parameters": [{"name": "p", "type": "bool", "default": 1}], "states": [{"name": "A", "clip": {}}]})",
         "parameters[0].default: expected true or false"},
        {R"({"states": [{"name": "A", "clip": {}}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0].to: unknown state 'B'"},
        {R"({"states": [{"name": "A", "clip": {}}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({"states": [{"name": "A", "clip": {}}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]})",
         "transitions[0].conditions[0].parameter: unknown parameter 'x'"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "clip": {}}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "n", "mode": "If"}]}]})",
         "transitions[0].conditions[0].mode: int parameters take Equals, NotEquals, Greater or Less"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A", "clip": {}}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "b", "mode": "Equals", "value": 1}]}]})",
         "transitions[0].conditions[0].mode: bool and trigger parameters take If or IfNot"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "clip": {}}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "n", "mode": "Equals"}]}]})",
         "transitions[0].conditions[0].value: missing"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "clip": {}}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "n", "mode": "Same", "value": 1}]}]})",
         "transitions[0].conditions[0].mode: unknown mode 'Same'"},
    };
    for (const BadController& c : cases) {
        const AssetResult<AnimatorController> controller =
            AnimatorController::FromJson(nlohmann::json::parse(c.json), "Anim/Test/Controller");
        EXPECT_FALSE(controller.ok()) << c.json;
        EXPECT_NE(controller.error.find(c.message), std::string::npos)
            << "error: " << controller.error << "\nwanted: " << c.message;
        // Matching at position 0 requires the error to begin with the source path.
        EXPECT_EQ(controller.error.rfind("Anim/Test/Controller: ", 0), 0u) << controller.error;
    }
}

}  // namespace
}  // namespace engine
