/*
 * Checks the index that leads from a cell or a rune to its view. It starts with the empty index of
 * a battle without a screen, then covers the numbering of cells, the list of views that hold a
 * rune, and a view destroyed while indexed. The last test plays the light and number animations of
 * a single view frame by frame. RuneViewTest installs a fresh, empty index for each test, and
 * CreateViews fills it.
 */
#include "screens/rune/RuneMonoPlatform.h"

#include <gtest/gtest.h>

#include "screens/rune/RuneAnimUtils.h"
#include "screens/rune/RuneViewFixture.h"

namespace {

class RuneMonoPlatformTest : public RuneViewTest {
protected:
    void SetUp() override {
        RuneViewTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1}])");
    }
};

TEST_F(RuneMonoPlatformTest, HeadlessIndexAnswersNothing) {
    const RuneMonoPlatform& views = *RuneMonoPlatform::Current();
    const auto rune = MakeRune(1, {2, 1});
    // The cell is a valid one, so null here means "no view", and code that animates runes has to
    // cope with it.
    EXPECT_EQ(views.Item(2, 1), nullptr);
    EXPECT_EQ(views.ViewOf(rune.get()), nullptr);
    EXPECT_EQ(views.GetEmptyRuneMono(), nullptr);
    EXPECT_TRUE(views.OwnedRuneMonoList().empty());
}

TEST_F(RuneMonoPlatformTest, CellsAreNumberedXPlusFourY) {
    CreateViews();
    RuneMonoPlatform& views = *RuneMonoPlatform::Current();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ASSERT_NE(views.Item(x, y), nullptr);
            EXPECT_EQ(views.Item(x, y), views.Item(x + 4 * y));
            EXPECT_EQ(views.Item(x, y)->Pos(), (RuneCell{x, y}));
        }
    }
    // By the formula x = 4, y = 0 would be number 4, which is the cell (0, 1), so x and y must
    // each be checked before they are combined.
    EXPECT_EQ(views.Item(4, 0), nullptr) << "not wrapped into the next row";
    EXPECT_EQ(views.Item(0, -1), nullptr);
    EXPECT_EQ(views.Item(16), nullptr);
}

TEST_F(RuneMonoPlatformTest, OwnedViewsFollowTheirRunes) {
    CreateViews();
    RuneMonoPlatform& views = *RuneMonoPlatform::Current();
    const auto first = MakeRune(1, {1, 0});
    const auto second = MakeRune(1, {0, 0});
    // Filled in the order 1, 0 so that the order of gaining a rune differs from the order of the
    // numbers. The second rune given to view 0 must neither list it twice nor move it.
    views.SetRuneByIndex(1, first);
    views.SetRuneByIndex(0, second);
    views.SetRuneByIndex(0, MakeRune(1, {0, 0}));
    EXPECT_EQ(views.OwnedRuneMonoList(), (std::vector<RuneMono*>{views.Item(1), views.Item(0)})) << "in the order they gained one";
    EXPECT_EQ(views.Item(1)->Rune(), first.get());
    // The free view with the lowest number is returned: 2 while 0 and 1 are taken, and 1 again
    // once it is cleared below.
    EXPECT_EQ(views.GetEmptyRuneMono(), views.Item(2));

    views.SetRuneByIndex(1, nullptr);
    EXPECT_EQ(views.OwnedRuneMonoList(), (std::vector<RuneMono*>{views.Item(0)}));
    EXPECT_EQ(views.Item(1)->Rune(), nullptr);
    EXPECT_EQ(views.GetEmptyRuneMono(), views.Item(1));
    views.SetRuneByIndex(5, nullptr);
    EXPECT_EQ(views.OwnedRuneMonoList().size(), 1u) << "an empty view given none does not join";

    // A view's own list at Init: the views that show a rune.
    RuneMonoPlatform fresh;
    fresh.Init({{0, views.Item(0)}, {1, views.Item(1)}});
    EXPECT_EQ(fresh.OwnedRuneMonoList(), (std::vector<RuneMono*>{views.Item(0)}));
}

TEST_F(RuneMonoPlatformTest, ADestroyedViewReadsAsMissing) {
    CreateViews();
    RuneMonoPlatform& views = *RuneMonoPlatform::Current();
    engine::Node::Destroy(views.Item(2, 2)->GetNode());
    Frames(1);
    EXPECT_EQ(views.Item(2, 2), nullptr);
    const auto rune = MakeRune(1, {2, 2});
    // Compared with (3, 3), whose view still exists. The temporary rune lives until the end of the
    // whole expression, by which time its routine has finished.
    EXPECT_EQ(FramesToEnd(RuneAnimUtils::DropAnim(rune.get())), FramesToEnd(RuneAnimUtils::DropAnim(MakeRune(1, {3, 3}).get())))
        << "a missing view keeps the waits";
}

TEST_F(RuneMonoPlatformTest, LightAndDamageAnimations) {
    CreateViews();
    RuneMono& view = *RuneMonoPlatform::Current()->Item(0, 0);
    auto* light = view.GetNode().Find(RuneMono::kSelectLightPath)->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(view.IsSelectedState()) << "the light starts hidden";

    view.OnLottoJumpAnim(0.2f, false);
    EXPECT_TRUE(view.IsSelectedState());
    EXPECT_FLOAT_EQ(light->alpha, 0.0f);
    // Six frames are 0.1 s, half of the jump, when the light is near its peak. After eight more,
    // 14 in all, the 12 frames of the jump are over and the light is hidden.
    Frames(6);
    EXPECT_GT(light->alpha, 0.9f);
    Frames(8);
    EXPECT_FALSE(view.IsSelectedState());

    // With true the light stays on at full alpha after the jump, and the next animation starts
    // from that lit state and has to put it out.
    view.OnLottoJumpAnim(0.2f, true);
    Frames(20);
    EXPECT_TRUE(view.IsSelectedState());
    EXPECT_FLOAT_EQ(light->alpha, 1.0f);

    view.OnConditionSuccessAnim(0.2f);
    Frames(20);
    EXPECT_FALSE(view.IsSelectedState());

    engine::Node& number = *view.GetNode().Find(RuneMono::kDamageTextPath);
    view.DamageAdditionAnim(0.3f);
    // Nine of the pulse's 18 frames, where the number is close to its largest.
    Frames(9);
    EXPECT_GT(number.Rect().LocalScale().x, 1.15f);
    view.DamageAdditionAnim(0.3f);  // a second pulse starts from the resting scale
    Frames(20);
    EXPECT_FLOAT_EQ(number.Rect().LocalScale().x, 1.0f);
}

}  // namespace
