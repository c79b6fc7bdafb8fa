/*
 * Drives an Animation component frame by frame and checks the poses it writes, the events it sends
 * and the moments it stops. The fixture builds a three-level node tree with a recorder beside the
 * player; tests add clips from inline JSON, call Play and let Advance pass an exact amount of game
 * time. Play sets the first pose straight away, while events wait for the updates that follow. The
 * remaining tests cover looping, replacing and stopping clips, time scaling, activation, lost
 * targets and loading from assets.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/CapturedLog.h"
#include "engine/tween/TweenTestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Parses inline JSON into the shared, read-only form AddClip takes. EXPECT is used because gtest's
// ASSERT macros cannot return from a function that has a result.
std::shared_ptr<const AnimationClip> Clip(const std::string& json, std::string_view source = "Anim/Test/Clip") {
    AssetResult<AnimationClip> clip = AnimationClip::FromJson(nlohmann::json::parse(json), source);
    EXPECT_TRUE(clip.ok()) << clip.error;
    return std::make_shared<const AnimationClip>(std::move(clip.value));
}

// The tree is Root, Child, Badge. Root has a Graphic and a CanvasGroup but Child has neither,
// which the missing-target test depends on.
class AnimationTest : public test::TweenTestFixture {
protected:
    AnimationTest() {
        root.AddComponent<Graphic>();
        root.AddComponent<CanvasGroup>();
        // Badge is reached by its path in the clips and tests, so no member refers to it.
        Node& badge = Node::Create("Badge", &child);
        (void)badge;
    }

    // One frame in which `seconds` of game time pass (the real step stays <= 0.1 s).
    void Advance(float seconds) {
        // The real step stays at 0.1 s and the scale makes up the rest: for 2.5 s the scale is 25,
        // and 25 * 0.1 = 2.5. It goes back to 1 afterwards because the scale is shared state that
        // direct StepFrame calls also read.
        Time::SetTimeScale(seconds / 0.1f);
        StepFrame(0.1f);
        Time::SetTimeScale(1);
    }

    // Declaration order matters here: members are initialised from top to bottom, and the child
    // and both components need `root` to exist.
    Node& root = Node::Create("Root");
    Node& child = Node::Create("Child", &root);
    test::EventRecorder& recorder = root.AddComponent<test::EventRecorder>();
    Animation& animation = root.AddComponent<Animation>();
};

// Seven curves over three nodes. Their keys end at different times (color.a at 0.5, active at
// 0.75, the others at 1), so a sample taken in between shows whether each curve keeps its own
// timing.
const char* kPoseClip = R"({"name": "Pose", "length": 1, "curves": [
    {"property": "anchoredPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 100}]},
    {"property": "color.a", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
    {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]},
    {"path": "Child", "property": "localScale.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "ease": "Linear"}]},
    {"path": "Child", "property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
    {"path": "Child/Badge", "property": "active", "keys": [{"time": 0, "value": 0}, {"time": 0.75, "value": 1}]},
    {"path": "Child/Badge", "property": "sizeDelta.x", "keys": [{"time": 0, "value": 10}, {"time": 1, "value": 30}]}]})";

TEST_F(AnimationTest, PlaySamplesTheCurvesAtTheirTimes) {
    animation.AddClip(Clip(kPoseClip));
    Node& badge = *root.Find("Child/Badge");
    ASSERT_TRUE(animation.Play("Pose"));
    // The pose at time 0 shows at once.
    EXPECT_FLOAT_EQ(root.Rect().AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(root.GetComponent<Graphic>()->GetColor().a, 0);
    EXPECT_FALSE(badge.ActiveSelf());

    // A quarter of the way in: x is 25, color.a is 0.25 / 0.5 = 0.5, alpha is 1 - 0.5 * 0.25 =
    // 0.875, scale is 0.5 and rotation is 90 / 4 = 22.5.
    Advance(0.25f);
    EXPECT_NEAR(root.Rect().AnchoredPosition().x, 25, 1e-3f);
    EXPECT_NEAR(root.GetComponent<Graphic>()->GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(root.GetComponent<CanvasGroup>()->alpha, 0.875f, 1e-4f);
    EXPECT_NEAR(child.Rect().LocalScale().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(child.Rect().LocalScale().x, 1);  // untouched axis
    EXPECT_NEAR(child.Rect().LocalRotation(), 22.5f, 1e-3f);
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_TRUE(animation.IsPlaying("Pose"));

    // Now at 0.75, the time of the second active key, so a key already counts at its own time. The
    // width is 10 + 20 * 0.75 = 25.
    Advance(0.5f);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_NEAR(badge.Rect().SizeDelta().x, 25, 1e-3f);

    Advance(0.5f);  // past the end: the last pose holds and the clip stops
    EXPECT_FLOAT_EQ(root.Rect().AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(child.Rect().LocalScale().y, 2);
    EXPECT_FALSE(animation.IsPlaying());
    // Another half second shows that a stopped clip neither wraps round nor returns to its first
    // pose.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(root.Rect().AnchoredPosition().x, 100);
}

// With drawing off, the player still keeps time, switches nodes and ends the clip, so game logic
// that waits for those sees no difference.
TEST_F(AnimationTest, UndrawnFramesSkipThePoseButKeepActivityAndEvents) {
    Runtime::Current()->SetFramesDrawn(false);
    animation.AddClip(Clip(kPoseClip));
    Node& badge = *root.Find("Child/Badge");
    ASSERT_TRUE(animation.Play("Pose"));
    Advance(0.25f);
    // Nothing is drawn, so nothing samples positions; what switches nodes on and off still runs.
    EXPECT_FLOAT_EQ(root.Rect().AnchoredPosition().x, 0);
    EXPECT_FALSE(badge.ActiveSelf());
    Advance(0.5f);
    EXPECT_TRUE(badge.ActiveSelf());
    // This 0 is the pose set by Play; sampling at 0.75 would have given 1.5.
    EXPECT_FLOAT_EQ(child.Rect().LocalScale().y, 0);
    Advance(0.5f);
    EXPECT_FALSE(animation.IsPlaying());
    Runtime::Current()->SetFramesDrawn(true);
}

// The events are out of order, and two sit exactly on the clip's start and end, where a careless
// range check would lose or repeat them.
const char* kEventClip = R"({"name": "Attack", "length": 1, "events": [
    {"time": 1, "functionName": "F", "stringParameter": "End"},
    {"time": 0, "functionName": "F", "stringParameter": "Begin"},
    {"time": 0.5, "functionName": "F", "stringParameter": "Attack", "intParameter": 3}]})";

// The steps range from about a hundred updates per play to a single one five times the clip's
// length. The event list must come out the same for all of them.
TEST_F(AnimationTest, EachEventFiresOncePerPlayInOrderWhateverTheStep) {
    animation.AddClip(Clip(kEventClip));
    for (const float step : {0.01f, 0.1f, 0.5f, 1.0f, 5.0f}) {
        SCOPED_TRACE(step);
        recorder.events.clear();
        animation.Play("Attack");
        EXPECT_TRUE(recorder.events.empty());  // events come with the updates
        // The limit of 300 keeps a clip that fails to stop from hanging the test; the smallest
        // step needs about 100 updates.
        for (int i = 0; i < 300 && animation.IsPlaying(); ++i) Advance(step);
        // Time after the end must not send End again.
        Advance(1);
        EXPECT_EQ(recorder.events, (Events{"F:Begin:0", "F:Attack:3", "F:End:0"}));
    }
}

// The first play passes 0 and 0.5 before it is cut off at 0.6. The second starts from 0, so Begin
// comes again, while Attack is still ahead at 0.2.
TEST_F(AnimationTest, PlayRestartsTheClipAndItsEvents) {
    animation.AddClip(Clip(kEventClip));
    animation.Play("Attack");
    Advance(0.6f);
    animation.Play("Attack");
    Advance(0.2f);
    EXPECT_EQ(recorder.events, (Events{"F:Begin:0", "F:Attack:3", "F:Begin:0"}));
    EXPECT_NEAR(animation.CurrentTime(), 0.2f, 1e-4f);
}

// A step of 2.5 s covers two whole loops and half of a third, which makes start, end, start, end,
// start, and leaves the pose at 0.5, where y is 5.
TEST_F(AnimationTest, LoopingClipPassesItsEventsOnEveryLoop) {
    animation.AddClip(Clip(R"({"name": "Idle", "length": 1, "wrapMode": "Loop",
        "curves": [{"property": "anchoredPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}],
        "events": [{"time": 0, "stringParameter": "start"}, {"time": 1, "stringParameter": "end"}]})"));
    animation.Play("Idle");
    Advance(2.5f);  // one step over two loop ends
    EXPECT_EQ(recorder.events, (Events{":start:0", ":end:0", ":start:0", ":end:0", ":start:0"}));
    EXPECT_NEAR(root.Rect().AnchoredPosition().y, 5, 1e-3f);
    EXPECT_TRUE(animation.IsPlaying());
    Advance(0.5f);  // exactly on the boundary: the end of this loop, the next start waits
    EXPECT_EQ(recorder.events.size(), 6u);
    // At 3.0 the pose is that of the loop's end, 10, and not the 0 of the next loop's start. The
    // start event follows with the next update.
    EXPECT_NEAR(root.Rect().AnchoredPosition().y, 10, 1e-3f);
    Advance(0.1f);
    EXPECT_EQ(recorder.events.size(), 7u);
}

// The receiver calls Play from inside the event dispatch. The 5 s step would have reached End as
// well, but the old clip is no longer current by then.
TEST_F(AnimationTest, ReceiverThatSwitchesClipsDropsTheRestOfTheOldOnesEvents) {
    animation.AddClip(Clip(kEventClip));
    animation.AddClip(Clip(R"({"name": "Other", "length": 1, "events": [{"time": 0, "stringParameter": "Other"}]})"));
    recorder.onEvent = [this](const AnimationEvent& e) {
        if (e.stringParameter == "Attack") animation.Play("Other");
    };
    animation.Play("Attack");
    Advance(5);
    EXPECT_EQ(recorder.events, (Events{"F:Begin:0", "F:Attack:3"}));
    // The rest of the long step was not handed to Other, so its event at time 0 arrives with this
    // update.
    Advance(0.1f);
    EXPECT_EQ(recorder.events, (Events{"F:Begin:0", "F:Attack:3", ":Other:0"}));
}

// Stop leaves the pose where it was (x is 50 at half time) and does not send the events still
// ahead: just Begin was passed before 0.25.
TEST_F(AnimationTest, StopFreezesThePoseAndSilencesTheEvents) {
    animation.AddClip(Clip(kPoseClip));
    animation.AddClip(Clip(kEventClip));
    animation.Play("Pose");
    Advance(0.5f);
    animation.Stop();
    Advance(0.5f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(root.Rect().AnchoredPosition().x, 50, 1e-3f);

    animation.Play("Attack");
    Advance(0.25f);
    animation.Stop();
    Advance(2);
    EXPECT_EQ(recorder.events, (Events{"F:Begin:0"}));
}

TEST_F(AnimationTest, ClipLengthsAndUnknownNames) {
    animation.AddClip(Clip(kEventClip));
    EXPECT_FLOAT_EQ(animation.GetClipLength("Attack"), 1);
    test::CapturedLog log;
    EXPECT_FLOAT_EQ(animation.GetClipLength("Missing"), 0);
    EXPECT_FALSE(animation.Play("Missing"));
    // Two errors, one from GetClipLength and one from Play. The message names the node, so a
    // missing clip can be traced to its owner.
    EXPECT_EQ(log.Count(LogLevel::Error, "no clip named 'Missing' on 'Root'"), 2);
}

// Replacing the clip that is playing also stops it, so playback does not go on with a clip the
// component no longer lists.
TEST_F(AnimationTest, AddingAClipOfTheSameNameReplacesIt) {
    animation.AddClip(Clip(kEventClip));
    animation.Play("Attack");
    animation.AddClip(Clip(R"({"name": "Attack", "length": 2})"));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.ClipCount(), 1);
    EXPECT_FLOAT_EQ(animation.GetClipLength("Attack"), 2);
}

// StepFrame is called directly because Advance would overwrite the time scale of 0 under test.
// With unscaled time the same 0.1 s frame counts in full.
TEST_F(AnimationTest, UsesScaledTimeUnlessToldOtherwise) {
    animation.AddClip(Clip(kPoseClip));
    Time::SetTimeScale(0);
    animation.Play("Pose");
    StepFrame(0.1f);
    EXPECT_FLOAT_EQ(animation.CurrentTime(), 0);
    animation.SetUnscaledTime(true);
    StepFrame(0.1f);
    EXPECT_NEAR(animation.CurrentTime(), 0.1f, 1e-5f);
    Time::SetTimeScale(1);
}

TEST_F(AnimationTest, DisablingStopsAndPlayAutomaticallyRestartsOnEnable) {
    animation.AddClip(Clip(kEventClip));
    animation.AddClip(Clip(kPoseClip));
    // Without SetDefaultClip, the first clip added is the default.
    EXPECT_EQ(animation.DefaultClip(), "Attack");
    animation.SetDefaultClip("Pose");
    animation.SetPlayAutomatically(true);
    animation.Play("Attack");
    root.SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
    test::CapturedLog log;
    EXPECT_FALSE(animation.Play("Attack"));  // an inactive player would never advance
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1);
    root.SetActive(true);
    // Enabling starts the default clip, Pose, and does not resume Attack, which was playing when
    // the node was switched off.
    EXPECT_TRUE(animation.IsPlaying("Pose"));
}

// Three curves lack a target in different ways: no node, no Graphic, no CanvasGroup. Each gives
// one warning when Play looks up the targets, and the fourth curve still runs, reaching 8 * 0.5 =
// 4.
TEST_F(AnimationTest, MissingTargetsAreReportedAndSkipped) {
    test::CapturedLog log;
    animation.AddClip(Clip(R"({"name": "Broken", "length": 1, "curves": [
        {"path": "Nowhere", "property": "alpha", "keys": [{"time": 0, "value": 0}]},
        {"path": "Child", "property": "color.r", "keys": [{"time": 0, "value": 0}]},
        {"path": "Child", "property": "alpha", "keys": [{"time": 0, "value": 0}]},
        {"property": "anchoredPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 8}]}]})"));
    animation.Play("Broken");
    EXPECT_EQ(log.Count(LogLevel::Warning, "no node at the curve's path (path 'Nowhere'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no Graphic (path 'Child', property color.r)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no CanvasGroup"), 1);
    Advance(0.5f);
    EXPECT_NEAR(root.Rect().AnchoredPosition().y, 4, 1e-3f);
}

// Four of the seven curves aim at Child or below it. After the destroy they must be passed over
// without disturbing Root's own curve, which reaches 40 after 0.4 s.
TEST_F(AnimationTest, TargetDestroyedWhilePlayingIsSkipped) {
    animation.AddClip(Clip(kPoseClip));
    animation.Play("Pose");
    Node::Destroy(child);
    Advance(0.2f);
    Advance(0.2f);
    EXPECT_NEAR(root.Rect().AnchoredPosition().x, 40, 1e-3f);
}

TEST_F(AnimationTest, LoadsClipsFromAssets) {
    test::TempAssets assets;
    assets.Write("Anim/Test/Attack.json", kEventClip);
    assets.Write("Anim/Test/Broken.json", R"({"length": "x"})");
    // The clip goes by the name in its JSON, "Attack", and not by its path.
    EXPECT_TRUE(animation.AddClipFromAsset("Anim/Test/Attack"));
    EXPECT_FLOAT_EQ(animation.GetClipLength("Attack"), 1);
    test::CapturedLog log;
    std::string error;
    EXPECT_FALSE(animation.AddClipFromAsset("Anim/Test/Broken", &error));
    EXPECT_EQ(error, "Anim/Test/Broken: length: expected a number");
    EXPECT_FALSE(animation.AddClipFromAsset("Anim/Test/Missing", &error));
    EXPECT_NE(error.find("Anim/Test/Missing"), std::string::npos);
    // A failed load is logged as well as returned through `error`, so callers that pass no string
    // still leave a trace.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
