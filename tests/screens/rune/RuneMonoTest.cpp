// The cell view's look, highlights and taps for a chosen rune, on cells built with every part of
// the shipped cell template (lights, counters, number) over a real rune platform.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "config/ConfRuneColorTypeDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "screens/rune/RuneViewFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

namespace {

using Orvel::Event::EventManager;

// Builds its own cells instead of calling CreateViews, because these tests read the stress, merge
// and use lights, the counters and the background, which the plain cells lack.
class RuneMonoTest : public RuneViewTest {
protected:
    void SetUp() override {
        RuneViewTest::SetUp();
        // 1 and 2 plain; 1 + 2 merge into 3; 4 is a tool usable on any rune; 1 + 4 merge into 5.
        InstallTable<ConfigData::Conf_Rune>(R"([
            {"m_id":1,"m_baseDamage":10},
            {"m_id":2,"m_baseDamage":20},
            {"m_id":3,"m_baseDamage":30,"m_precursorList":[1,2]},
            {"m_id":4,"m_effect":[501]},
            {"m_id":5,"m_precursorList":[1,4]},
            {"m_id":6,"m_baseDamage":10000},
            {"m_id":7,"m_baseDamage":9999}])");
        InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":501,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[5]}])");
        InstallTable<ConfigData::Conf_CanUsedEffect>(R"([{"m_id":501,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4}])");
        InstallTable<ConfigData::Conf_RuneColorType>(R"([{"m_id":0,"m_enumName":"WHITE","m_colorCode":"#F2F2F2"}])");
        // The caches are static, so they are reset once the tables are in place; otherwise entries
        // from another test's rows could carry over.
        ConfRuneDataCache::ResetState();
        ConfRuneColorTypeDataCache::ResetState();
        EventManager::AddListener<InsertedRuneToPlatformEve>(this, &RuneMonoTest::OnInserted);
        BuildCells();
    }
    void TearDown() override {
        // The listener was registered with a pointer to this fixture, so it must be gone before
        // the fixture is.
        EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &RuneMonoTest::OnInserted);
        RuneViewTest::TearDown();
    }

    void OnInserted(const InsertedRuneToPlatformEve* e) { inserted = e->InsertRune(); }

    static engine::Node& Part(engine::Node& parent, const std::string& name) { return engine::Node::Create(name, &parent); }

    // The 16 cells with the template's parts, each over its background.
    void BuildCells() {
        grid = &engine::Node::Create("Grid");
        std::map<int, RuneMono*> views;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                engine::Node& cell = engine::Node::Create("Cell" + std::to_string(x + 4 * y), grid);
                Part(cell, "SelectLight").AddComponent<engine::CanvasGroup>();
                Part(cell, "DamageText").AddComponent<engine::Text>();
                Part(Part(cell, "RoundNum"), "Text").AddComponent<engine::Text>();
                engine::Node& bullet = Part(cell, "BulletNum");
                bullet.AddComponent<engine::CanvasGroup>();
                Part(bullet, "Text").AddComponent<engine::Text>();
                engine::Node& stress = Part(cell, "StressLight");
                Part(stress, "NotFull");
                Part(stress, "Full");
                Part(cell, "MergeLight");
                Part(cell, "UseLight");
                RuneMono& mono = cell.AddComponent<RuneMono>();
                mono.SetPos({x, y});
                // The background is a child of the grid beside the cell, not inside it, so the
                // grid has 32 children and a child's index is not its cell number.
                mono.SetBgObj(&engine::Node::Create("Bg" + std::to_string(x + 4 * y), grid));
                views[x + 4 * y] = &mono;
            }
        }
        RuneMonoPlatform::Current()->Init(views);
    }

    // Fills every cell but those listed with rune `confId`; the views follow.
    void Fill(int confId, std::vector<RuneCell> leaveEmpty = {}) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                if (std::find_if(leaveEmpty.begin(), leaveEmpty.end(), [&](RuneCell c) { return c.x == x && c.y == y; }) != leaveEmpty.end())
                    continue;
                Show(PlaceRune(confId, {x, y}));
            }
        }
    }
    // PlaceRune changes only the platform's own cells, so the view has to be given the rune
    // separately: one at (2, 1) goes to view 2 + 4 = 6.
    void Show(const std::shared_ptr<BaseRune>& rune) { RuneMonoPlatform::Current()->SetRuneByIndex(rune->Pos().x + 4 * rune->Pos().y, rune); }

    // The rune is set as the selection first, because each view's TryStress then decides its
    // lights for the rune being chosen. The member keeps the rune alive while tests compare raw
    // pointers with it.
    void Choose(int confId) {
        chosen = MakeRune(confId);
        Platform().SetSelectingRune(chosen);
        for (int i = 0; i < 16; ++i) RuneMonoPlatform::Current()->Item(i)->TryStress();
    }
    static bool Active(RuneMono& view, const std::string& path) { return view.GetNode().Find(path)->ActiveSelf(); }

    std::shared_ptr<BaseRune> chosen;
    // The rune named by the last insertion event, or null while no placement has been completed.
    BaseRune* inserted = nullptr;
};

TEST_F(RuneMonoTest, WithOneCellLeftOnlyItLightsForARuneThatNeitherMergesNorIsUsed) {
    Fill(1, {{2, 1}});
    Choose(1);
    for (int i = 0; i < 16; ++i) {
        RuneMono& view = *View({i % 4, i / 4});
        // 2 + 4 is the number of the empty cell (2, 1). The others hold rune 1, which has no merge
        // with a second rune 1 and is no tool, so they stay dark.
        EXPECT_EQ(view.IsStressState(), i == 2 + 4) << "cell " << i;
    }
    RuneMono& empty = *View({2, 1});
    EXPECT_TRUE(Active(empty, "StressLight/NotFull"));
    EXPECT_FALSE(Active(empty, "StressLight/Full"));
    // Tapping an unlit cell does nothing; the lit one places the rune there.
    View({0, 0})->OnClick();
    // The rune is still waiting to be placed, so the tap on an unlit cell has not used it up.
    EXPECT_EQ(Platform().SelectingRune(), chosen.get());
    empty.OnClick();
    // The tap only starts the placement; running the queue carries it out, so the platform is read
    // afterwards.
    EXPECT_TRUE(RunQueue());
    EXPECT_EQ(Platform().Item(2, 1), chosen.get());
    EXPECT_EQ(inserted, chosen.get());
}

TEST_F(RuneMonoTest, AFullMachineLightsEveryCellAndAPlainTapReplaces) {
    Fill(1);
    // The chosen rune is a 2, which merges with the fifteen 1s but not with another 2, so this
    // cell is the one where a tap can only replace.
    Show(PlaceRune(2, {3, 3}));
    Choose(2);
    int lit = 0;
    for (int i = 0; i < 16; ++i) lit += View({i % 4, i / 4})->IsStressState() ? 1 : 0;
    EXPECT_EQ(lit, 16);
    RuneMono& merge = *View({0, 0});
    EXPECT_TRUE(merge.IsMergeLit()) << "1 and 2 merge";
    RuneMono& plain = *View({3, 3});
    EXPECT_FALSE(plain.IsMergeLit());
    EXPECT_TRUE(Active(plain, "StressLight/Full"));
    EXPECT_TRUE(plain.BgObj()->ActiveSelf()) << "a full machine shows the cell background";
    plain.OnClick();
    EXPECT_TRUE(RunQueue());
    EXPECT_EQ(Platform().Item(3, 3), chosen.get());
    // The merge cell takes a new rune made from the pair; the chosen one never enters.
    Choose(2);
    // The first rune 2 has been placed, so a new one was chosen for this tap. The cell holds a 1,
    // and 1 with 2 are the precursors of 3.
    View({1, 0})->OnClick();
    EXPECT_TRUE(RunQueue());
    ASSERT_NE(Platform().Item(1, 0), nullptr);
    EXPECT_EQ(Platform().Item(1, 0)->ConfId(), 3);
}

TEST_F(RuneMonoTest, ARuneThatMergesAndCanBeUsedShowsTheUseLightAndIsUsed) {
    Fill(1, {{0, 0}});
    // Rune 4 fits the cells holding a 1 in two ways, as a tool through effect 501 and as a merge
    // into 5. The use takes precedence, so the merge light stays off.
    Choose(4);
    RuneMono& target = *View({1, 0});
    EXPECT_TRUE(target.IsUseLit());
    EXPECT_TRUE(Active(target, "UseLight"));
    EXPECT_FALSE(Active(target, "MergeLight"));
    target.OnClick();
    EXPECT_TRUE(RunQueue());
    Frames(3);
    EXPECT_EQ(inserted, chosen.get()) << "the use ends the placement";
    EXPECT_EQ(Platform().Item(1, 0)->ConfId(), 1) << "the tool is not placed";
    // The tool takes on the position of the cell it was used on, although that cell keeps its rune
    // 1.
    EXPECT_EQ(chosen->Pos().x, 1);
}

TEST_F(RuneMonoTest, TheNumberShrinksPastFourDigitsAndTheCountersShowAsConfigured) {
    struct Case {
        int confId;
        float scale;
        std::string text;
    };
    for (const Case& c : {Case{6, 0.8f, "10000"}, Case{7, 1.0f, "9999"}}) {
        RuneMono& view = *View({0, 0});
        // Both runes go to the same view, the longer number first, so the return to 1.0 for 9999
        // shows that the shrinking to 0.8 is undone.
        view.SetRune(MakeRune(c.confId));
        EXPECT_FLOAT_EQ(view.DamageScale(), c.scale) << c.confId;
        EXPECT_EQ(view.DamageTextShown(), c.text);
    }
    const auto rune = MakeRune(1);
    RuneMono& view = *View({1, 1});
    // A count of 0 is still shown, as "0"; it is -1 that hides the counter, as the lines below
    // check.
    rune->SetEffectNeedBulletNum(0);
    view.SetRune(rune);
    EXPECT_TRUE(Active(view, "BulletNum"));
    EXPECT_EQ(view.GetNode().Find("BulletNum/Text")->GetComponent<engine::Text>()->GetText(), "0");
    EXPECT_FALSE(Active(view, "RoundNum"));
    // SetRune is not called again here: changing the rune's attributes must be enough for the view
    // to swap its counters.
    rune->SetEffectNeedBulletNum(-1);
    rune->SetEffectNeedRoundNum(2);
    EXPECT_FALSE(Active(view, "BulletNum")) << "the attribute notice refreshes the counters";
    EXPECT_TRUE(Active(view, "RoundNum"));
    // Taking the rune away must also hide the round counter that was showing for it.
    view.SetRune(nullptr);
    EXPECT_FALSE(Active(view, "RoundNum"));
    view.OnLongClick();  // an empty cell opens nothing
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
