/*
 * Checks the rune animation routines by the time they take and by the state in which they leave
 * the cell views. A table of sequences, each with the waits it should be made of, runs first
 * without views and then with sixteen of them, and the frame counts must agree, so a battle
 * without a screen keeps the same pace. The other tests step through single routines and read
 * scale, position, sibling order, temporary copies and select lights. Views exist only after
 * CreateViews, so the place of that call in a test decides which of the two modes is covered.
 */
#include "screens/rune/RuneAnimUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

#include "screens/rune/RuneViewFixture.h"

namespace {

using ConfigData::Conf_TargetIDType_Enum;

class RuneAnimUtilsTest : public RuneViewTest {
protected:
    // The two runes stand in neighbouring cells, so once views exist theirs lie at x 200 and x
    // 400.
    void SetUp() override {
        RuneViewTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},{"m_id":2,"m_baseDamage":20}])");
        rune = PlaceRune(1, {1, 1});
        other = PlaceRune(2, {2, 1});
    }

    // The frames a sequence of these waits takes at 60 frames per second: each wait ends in the
    // first frame that reaches it, so it may round up by one frame.
    static void ExpectFramesOf(int frames, const std::vector<float>& waits, const std::string& name) {
        // Waits of 0.1 s and 0.2 s give 6 + 12 = 18 frames, so 18 to 20 are accepted. The 1e-3
        // keeps a product that float error leaves just above 6 from being rounded up to 7.
        int lowest = 0;
        for (const float wait : waits) lowest += static_cast<int>(std::ceil(wait * kFramesPerSecond - 1e-3));
        EXPECT_GE(frames, lowest) << name;
        EXPECT_LE(frames, lowest + static_cast<int>(waits.size())) << name;
    }

    std::shared_ptr<BaseRune> rune;
    std::shared_ptr<BaseRune> other;
};

// Holds a function and not a started routine, because a routine runs once and the table is played
// both with and without views.
struct SequenceCase {
    const char* name;
    std::function<engine::Routine(BaseRune* rune, BaseRune* other)> start;
    std::vector<float> waits;
};

std::vector<SequenceCase> Sequences() {
    return {
        // Only the screen has views to pass: this one runs with views only.
        {"JumpRandom(list) 5", [](BaseRune*, BaseRune*) {
             // The views are looked up when the case is started, not when the table is built, so
             // the table can also be built while there are none.
             const RuneMonoPlatform* views = RuneMonoPlatform::Current();
             return RuneAnimUtils::JumpRandom({views->Item(0, 0), views->Item(3, 3)}, 5, true);
         },
         {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {"Selected 3", [](BaseRune* r, BaseRune*) { return RuneAnimUtils::Selected(r, 3, true); }, {0.2f, 0.2f, 0.2f, 0.2f}},
        {"Move", [](BaseRune* r, BaseRune* o) { return RuneAnimUtils::Move(r, o, 0.3f); }, {0.3f}},
        {"DropAnim", [](BaseRune* r, BaseRune*) { return RuneAnimUtils::DropAnim(r, 0.3f); }, {0.1f, 0.2f}},
        {"ReplaceAnim", [](BaseRune* r, BaseRune* o) { return RuneAnimUtils::ReplaceAnim(r, o, 0.3f); }, {0.3f}},
        {"ReplaceAnim without old rune", [](BaseRune* r, BaseRune*) { return RuneAnimUtils::ReplaceAnim(r, nullptr, 0.3f); },
         {0.1f, 0.2f}},
        {"DisappearAnim", [](BaseRune* r, BaseRune*) { return RuneAnimUtils::DisappearAnim(r, 0.3f); }, {0.1f, 0.2f}},
        {"EffectTrigger", [](BaseRune* r, BaseRune*) { return RuneAnimUtils::EffectTrigger(r, 0.6f); }, {0.7f}},
        {"ReplaceSelect", [](BaseRune* r, BaseRune*) { return RuneAnimUtils::ReplaceSelect(r, 0, 0.4f); }, {0.4f}},
    };
}

TEST_F(RuneAnimUtilsTest, EverySequenceTakesItsWaitsWithAndWithoutViews) {
    std::vector<int> headless;
    for (const SequenceCase& c : Sequences()) {
        if (std::string(c.name).rfind("JumpRandom", 0) == 0) {
            // The -1 keeps this list in step with the table, so that headless[i] below belongs to
            // cases[i]; the comparison skips it.
            headless.push_back(-1);
            continue;
        }
        const int frames = FramesToEnd(c.start(rune.get(), other.get()));
        ExpectFramesOf(frames, c.waits, std::string(c.name) + " headless");
        headless.push_back(frames);
    }
    // Comes after the headless pass on purpose: from here on the same two runes have views to
    // animate.
    CreateViews();
    const auto cases = Sequences();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int frames = FramesToEnd(cases[i].start(rune.get(), other.get()));
        ExpectFramesOf(frames, cases[i].waits, std::string(cases[i].name) + " with views");
        if (headless[i] >= 0) {
            EXPECT_EQ(frames, headless[i]) << cases[i].name << ": the same time with and without the screen";
        }
        Frames(1);  // copies go at the end of the frame
    }
    EXPECT_EQ(grid->ChildCount(), 16) << "every copy was destroyed";
}

TEST_F(RuneAnimUtilsTest, JumpsOverNoViewsEndAtOnce) {
    EXPECT_EQ(FramesToEnd(RuneAnimUtils::JumpRandom(std::vector<RuneMono*>{}, 5)), 0);
    // The typed null selects the overload for a single view. With nothing to light, the five jumps
    // take no time at all, whereas the sequences started from a rune keep their waits without
    // views.
    EXPECT_EQ(FramesToEnd(RuneAnimUtils::JumpRandom(static_cast<RuneMono*>(nullptr), 5)), 0);
}

TEST_F(RuneAnimUtilsTest, PlacementAnimationsLeaveTheViewAsSpecified) {
    CreateViews();
    RuneMono* view = View({1, 1});
    engine::Node& node = view->GetNode();

    FramesToEnd(RuneAnimUtils::DropAnim(rune.get()));
    EXPECT_FLOAT_EQ(node.Rect().LocalScale().x, 1.0f);
    EXPECT_EQ(node.SiblingIndex(), grid->ChildCount() - 1) << "brought to the front";

    FramesToEnd(RuneAnimUtils::DisappearAnim(rune.get()));
    EXPECT_FLOAT_EQ(node.Rect().LocalScale().x, 0.0f) << "left at 0 for the presentation to reset";
    // DisappearAnim does not restore the scale, so it is set back by hand to give EffectTrigger a
    // view at its normal size.
    node.Rect().SetLocalScale({1, 1, 1});

    FramesToEnd(RuneAnimUtils::EffectTrigger(rune.get()));
    EXPECT_FLOAT_EQ(node.Rect().LocalScale().x, 1.0f);

    // Move leaves the view on the other rune's cell, at x 400, and does not bring it back, so its
    // place is remembered and restored by the test.
    const engine::Vector2 home = node.Rect().AnchoredPosition();
    FramesToEnd(RuneAnimUtils::Move(rune.get(), other.get()));
    EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().x, View({2, 1})->GetNode().Rect().AnchoredPosition().x);
    node.Rect().SetAnchoredPosition(home);
}

TEST_F(RuneAnimUtilsTest, ReplaceShowsTheOldRuneOnACopyThatGoesAway) {
    CreateViews();
    RuneMono* view = View({1, 1});
    const float x = view->GetNode().Rect().AnchoredPosition().x;
    engine::RoutineHandle handle = Executor().StartRoutine(RuneAnimUtils::ReplaceAnim(rune.get(), other.get()));
    // No frame has run since StartRoutine, so the copy and the 0.6 scale must be in place before
    // the routine's first wait. The copy is appended to the grid, which makes it child 16.
    ASSERT_EQ(grid->ChildCount(), 17);
    RuneMono* copy = grid->Child(16).GetComponent<RuneMono>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Rune(), other.get());
    EXPECT_FLOAT_EQ(view->GetNode().Rect().LocalScale().x, 0.6f);
    Frames(9);  // half way: the two views are pushed apart
    // The view rests at x 200, so at this point it must be beyond 300 and the copy, which starts
    // from the same cell, below 100.
    EXPECT_GT(view->GetNode().Rect().AnchoredPosition().x, x + 100);
    EXPECT_LT(copy->GetNode().Rect().AnchoredPosition().x, x - 100);
    while (handle.IsRunning()) Frames(1);
    // The copy leaves the grid at the end of the frame in which it is destroyed, so the children
    // are counted one frame later.
    Frames(1);
    EXPECT_EQ(grid->ChildCount(), 16);
    EXPECT_FLOAT_EQ(view->GetNode().Rect().AnchoredPosition().x, x);
    EXPECT_FLOAT_EQ(view->GetNode().Rect().LocalScale().x, 1.0f);
}

TEST_F(RuneAnimUtilsTest, JumpsOverTwoViewsAlternate) {
    CreateViews();
    RuneMono* left = View({0, 0});
    RuneMono* right = View({3, 3});
    // The order of the jumps is random, so the rule is tried with several fixed seeds, and a
    // failure names the seed that repeats it.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random::Seed(seed);
        engine::RoutineHandle handle = Executor().StartRoutine(RuneAnimUtils::JumpRandom({left, right}, 5));
        // Each jump lights one view for its 0.2 s; the light is hidden before the next jump starts.
        std::vector<RuneMono*> lit;
        RuneMono* previous = nullptr;
        // Five jumps of 0.2 s take 60 frames, or up to 65 with rounding. The limit of 80 leaves
        // room for that and still ends the loop if the routine never does.
        for (int frame = 0; frame < 80 && handle.IsRunning(); ++frame) {
            RuneMono* now = left->IsSelectedState() ? left : right->IsSelectedState() ? right : nullptr;
            // A view is recorded when its light comes on, not for each frame it stays on. The dark
            // frame between jumps resets previous to null, so the same view lit twice running
            // would be recorded twice and caught below.
            if (now != nullptr && now != previous) lit.push_back(now);
            previous = now;
            Frames(1);
        }
        ASSERT_EQ(lit.size(), 5u) << seed;
        for (std::size_t i = 1; i < lit.size(); ++i) EXPECT_NE(lit[i], lit[i - 1]) << seed;
    }
}

TEST_F(RuneAnimUtilsTest, SelectedLeavesTheLightOn) {
    CreateViews();
    FramesToEnd(RuneAnimUtils::Selected(rune.get(), 2));
    // Two frames past the end show that the light stays on by itself; it goes out only when
    // ClearJumpSelectState is called.
    Frames(2);
    EXPECT_TRUE(View({1, 1})->IsSelectedState());
    View({1, 1})->ClearJumpSelectState();
    EXPECT_FALSE(View({1, 1})->IsSelectedState());
}

}  // namespace
