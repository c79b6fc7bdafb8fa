// The frame loop: phase order, systems added and removed mid-frame, the clock, headless runs,
// asynchronous asset completion, and the single-Runtime rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(RuntimeTest, PhasesRunInFrameOrderWithComponentsFirst) {
    std::vector<std::string> events;
    Runtime runtime;
    // Registered in reverse so that the order seen can only come from the phases.
    for (int phase = kFramePhaseCount - 1; phase >= 0; --phase) {
        // The phase is captured by value because the loop variable changes before the system runs;
        // the list is captured by reference so that all systems write to the same one.
        runtime.AddSystem(static_cast<FramePhase>(phase), [&events, phase] { events.push_back(FramePhaseName(static_cast<FramePhase>(phase))); });
    }
    Node::Create("N").AddComponent<test::Recorder>(events, "c");
    // Drops the Awake and OnEnable entries that adding the component has already recorded.
    events.clear();
    runtime.StepHeadless();
    // Start comes just before the component's first Update, and within Update and LateUpdate the
    // components run ahead of the systems of that phase.
    EXPECT_THAT(events, ElementsAre("Input", "PointerEvents", "c:Start", "c:Update", "Update", "Routines", "Timer", "Tweens",
                                    "c:LateUpdate", "LateUpdate", "Layout", "MeshRebuild", "Render", "DeferredDestroy"));
}

// Only classes with hooks of their own are walked every frame; the rest keep their places.
TEST(RuntimeTest, ComponentsWithoutAFrameHookAreNotWalkedAndTheOthersKeepTheirOrder) {
    struct LateOnly : Component {
        explicit LateOnly(std::vector<std::string>& events) : _events(events) {}
        void LateUpdate() override { _events.push_back("late"); }
        std::vector<std::string>& _events;
    };
    std::vector<std::string> events;
    Runtime runtime;
    Node& node = Node::Create("N");
    auto& a = node.AddComponent<test::Recorder>(events, "a");
    node.AddComponent<Component>();
    node.AddComponent<LateOnly>(events);
    node.AddComponent<test::Recorder>(events, "b");
    // The first frame also records Start, so the order is read from the second, where only the
    // per-frame hooks are left.
    runtime.StepHeadless();
    events.clear();
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("a:Update", "b:Update", "a:LateUpdate", "late", "b:LateUpdate"));

    // Disabled and enabled again, a component goes to the end of the order, both hooks.
    a.SetEnabled(false);
    // Switching off and on records OnDisable and OnEnable, hence the clear that follows. Start
    // does not run a second time.
    a.SetEnabled(true);
    events.clear();
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("b:Update", "a:Update", "late", "b:LateUpdate", "a:LateUpdate"));
}

TEST(RuntimeTest, SystemsMayAddAndRemoveSystemsWhileRunning) {
    Runtime runtime;
    std::vector<std::string> events;
    int second = 0;
    // The ids exist only once AddSystem has returned, so the lambdas capture these variables by
    // reference and read them when they run.
    int self = 0;
    runtime.AddSystem(FramePhase::Update, [&] {
        events.push_back("first");
        runtime.RemoveSystem(second);
        if (Time::FrameCount() == 1) runtime.AddSystem(FramePhase::Update, [&] { events.push_back("added"); });
    });
    second = runtime.AddSystem(FramePhase::Update, [&] { events.push_back("second"); });
    self = runtime.AddSystem(FramePhase::Render, [&] {
        events.push_back("once");
        runtime.RemoveSystem(self);
    });
    runtime.StepHeadless(2);
    // In frame 1 "first" removes "second" before its turn, and the system it adds to the running
    // phase waits for the next frame. "once" removes itself while running. Frame 2 therefore has
    // just "first" and "added", and removing "second" again does nothing.
    EXPECT_THAT(events, ElementsAre("first", "once", "first", "added"));
    // An id that was never handed out must be ignored.
    runtime.RemoveSystem(12345);
}

TEST(RuntimeTest, ClockClampsRealStepsAndScalesGameTime) {
    Runtime runtime;
    EXPECT_EQ(Time::FrameCount(), 0);
    runtime.Step(0.5f);
    // The half second asked for is cut to kMaxStep, 0.1 s, so a long stall cannot make the game
    // jump by its full length.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Runtime::kMaxStep);
    EXPECT_EQ(Time::FrameCount(), 1);
    test::LogCapture log;
    Time::SetTimeScale(-1);
    EXPECT_TRUE(log.Contains("invalid time scale"));
    Time::SetTimeScale(2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f) << "a new scale waits for the next frame";
    runtime.Step(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    runtime.Step(-1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0);
    // Game time is 0.1 * 1 + 0.05 * 2 + 0 = 0.2 and real time is 0.1 + 0.05 + 0 = 0.15. The
    // refused scale of -1 left the scale at 1, and the negative step counted as zero.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.2, 1e-6);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.15, 1e-6);
}

TEST(RuntimeTest, HeadlessRunsStopWhenDone) {
    Runtime runtime;
    EXPECT_TRUE(runtime.RunHeadlessUntil([] { return Time::FrameCount() == 5; }, 100));
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Runtime::kHeadlessStep);
    // The frame limit counts from this call and not from the start of the runtime: 5 frames
    // already run plus 10 more give 15, and the result is false because the condition never held.
    EXPECT_FALSE(runtime.RunHeadlessUntil([] { return false; }, 10));
    EXPECT_EQ(Time::FrameCount(), 15);
}

TEST(RuntimeTest, StepInsideAFrameIsRefused) {
    Runtime runtime;
    test::LogCapture log;
    runtime.AddSystem(FramePhase::Update, [&runtime] { runtime.Step(0.01f); });
    runtime.StepHeadless();
    // The inner call must not advance the clock; a nested frame would leave the count at 2.
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(log.Contains("inside a frame"));
}

TEST(RuntimeTest, FramesCompleteAsynchronousLoads) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("rr-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load is requested.
    std::ofstream(root / "note.txt") << "hello";
    Assets::SetRoots({root});
    Runtime runtime;
    auto request = Assets::LoadTextAsync("note.txt");
    // The worker has finished here, yet the request still reads as not done: completion is handed
    // over only by a frame, so game code does not see it change midway.
    Assets::WaitUntilWorkerIdle();
    EXPECT_FALSE(request->IsDone());
    runtime.StepHeadless();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Text().value, "hello");
    // The roots are global state, so they are reset before the directory goes and later tests do
    // not look there.
    Assets::SetRoots({});
    std::filesystem::remove_all(root);
}

TEST(RuntimeTest, ANestedRuntimeIsAnErrorAndTheOuterOneComesBack) {
    Runtime outer;
    test::LogCapture log;
    {
        Runtime inner;
        // The second runtime is reported as an error but still becomes the current one; its
        // destructor puts the outer one back.
        EXPECT_EQ(Runtime::Current(), &inner);
        EXPECT_TRUE(log.Contains("another Runtime"));
    }
    EXPECT_EQ(Runtime::Current(), &outer);
}

TEST(RuntimeTest, AttachmentsAreCreatedOncePerRuntime) {
    struct Counter : RuntimeAttachment {
        explicit Counter(Runtime&) {}
        int value = 0;
    };
    Runtime runtime;
    // The first call for a type constructs the attachment from the runtime, and later calls return
    // the same object. A fresh one would read 0 below.
    runtime.Attachment<Counter>().value = 7;
    EXPECT_EQ(runtime.Attachment<Counter>().value, 7);
}

}  // namespace
}  // namespace engine
