/*
 * Exercises the 4 by 4 grid of runes: placing, replacing, removing, choosing, spinning, range
 * tests, and saving and loading. The grid and the ownership list change at once, while
 * presentation, appear and disappear effects and callbacks normally wait in the executor's queue
 * until a test runs it. A shared journal collects what the event listener, the recording effects
 * and the callbacks write, so its order is the order in which things really ran. Tests clear it
 * after their preparation, so that only the action under test is compared.
 */
#include "core/rune/RunePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/archive/RunePlatformArchive.h"
#include "core/rune/RuneTestFixture.h"
#include "engine/random/Random.h"
#include "framework/event/Events.h"

namespace {

using ConfigData::Conf_EffectRangeType_Enum;
using Orvel::Event::EventManager;

class RunePlatformTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},{"m_id":2,"m_baseDamage":20}])");
        // Registered with the fixture as owner; TearDown has to pass the same owner and method to
        // take it off again.
        EventManager::AddListener<AddOrReplaceRuneEve>(this, &RunePlatformTest::OnAddOrReplace);
    }
    void TearDown() override {
        // Taken off before the base class tears down, so that no later event reaches a fixture
        // that is being destroyed.
        EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &RunePlatformTest::OnAddOrReplace);
        RuneTest::TearDown();
    }

    // The event has three forms: a new rune alone is a placement, both runes a replacement, and an
    // old rune alone a removal. The old rune may be dereferenced in the first line only because a
    // missing new rune means removal.
    void OnAddOrReplace(const AddOrReplaceRuneEve* e) {
        ++addOrReplaceEvents;
        std::string entry = e->Rune() != nullptr ? "present " + Name(*e->Rune()) : "removed " + Name(*e->OldRune());
        if (e->Rune() != nullptr && e->OldRune() != nullptr) entry += " over " + Name(*e->OldRune());
        journal.push_back(entry);
    }

    // Runes made without Named have no label and show up as "?", so tests that compare the journal
    // name their runes.
    std::string Name(const BaseRune& rune) const {
        const auto found = names.find(&rune);
        return found == names.end() ? "?" : found->second;
    }

    // The label is stored before the effect is recorded, so the map size already counts this rune:
    // the first gets effect id 101, the second 102.
    std::shared_ptr<BaseRune> Named(int confId, RuneCell pos, const std::string& name) {
        auto rune = MakeRune(confId, pos);
        names[rune.get()] = name;
        Record(*rune, 100 + static_cast<int>(names.size()), name);
        return rune;
    }

    std::function<void()> Callback() {
        return [this] { journal.push_back("callback"); };
    }

    // Keyed by address without owning the rune, so an entry is meaningful only while its rune is
    // alive.
    std::map<const BaseRune*, std::string> names;
    int addOrReplaceEvents = 0;
};

TEST_F(RunePlatformTest, PlacingFillsCellsInOwnershipOrder) {
    std::vector<BaseRune*> placed;
    for (int i = 0; i < RunePlatform::CellCount; ++i) {
        EXPECT_FALSE(Platform().IsFull());
        // Here x runs fastest: i = 5 goes to (1, 1). The ownership list follows the order of
        // placement, so the newest rune is its last entry.
        auto rune = MakeRune(1, {i % 4, i / 4});
        placed.push_back(rune.get());
        ASSERT_TRUE(Platform().AddOrReplaceRune(rune, {}));
        EXPECT_EQ(Platform().Item(i % 4, i / 4), rune.get());
        EXPECT_EQ(Platform().OwnedRune().back().get(), rune.get());
    }
    EXPECT_TRUE(Platform().IsFull());
    EXPECT_EQ(Platform().OwnedRuneCount(), 16);
    EXPECT_EQ(Platform().ItemByUid(placed[5]->Uid()), placed[5]);
    EXPECT_EQ(Platform().ItemByUid(999), nullptr);
}

TEST_F(RunePlatformTest, CellsOutsideTheGridAreReportedNotThrown) {
    // One coordinate too large, one negative y and one negative x. Each message contains its cell,
    // so each is counted exactly once.
    for (const RuneCell cell : {RuneCell{4, 0}, RuneCell{0, -1}, RuneCell{-1, 3}}) {
        EXPECT_EQ(Platform().Item(cell), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "符文格子超出范围: " + cell.ToString()), 1);
    }
    auto rune = MakeRune(1, {0, 4});
    bool called = false;
    EXPECT_FALSE(Platform().AddOrReplaceRune(rune, [&called] { called = true; }));
    EXPECT_EQ(Platform().OwnedRuneCount(), 0);
    EXPECT_EQ(Executor().QueuedCount(), 0u);
    // Running the queue after the refusal shows that the callback was dropped and not merely
    // postponed.
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(called);
}

TEST_F(RunePlatformTest, ReplacingRunsPresentationThenNewAppearThenOldDisappearThenCallback) {
    const auto a = Named(1, {1, 1}, "A");
    Platform().AddOrReplaceRune(a, {});
    ASSERT_TRUE(RunQueue());
    // Drops A's own placement and appear entries, which would otherwise lead the list compared
    // below.
    journal.clear();

    const auto b = Named(2, {1, 1}, "B");
    // The last argument marks a merge. It reaches the replaced rune, whose disappear entry reads
    // "merged", and leaves the new one unmarked.
    ASSERT_TRUE(Platform().AddOrReplaceRune(b, Callback(), true));
    EXPECT_EQ(Platform().Item(1, 1), b.get());
    // The old rune has left the ownership list before its disappear effect has run, so that effect
    // works with a rune that is already off the grid.
    EXPECT_EQ(Platform().OwnedRune(), (std::vector<std::shared_ptr<BaseRune>>{b}));
    EXPECT_TRUE(journal.empty()) << "nothing runs before the queue starts";
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (std::vector<std::string>{"present B over A", "B APPEAR", "A DISAPPEAR merged", "callback"}));
    EXPECT_TRUE(a->MergeReplaced());
    EXPECT_FALSE(b->MergeReplaced());
}

// Inside a running effect the callback cannot be queued, so it runs during the call, ahead of C's
// appear effect. In the queued case it comes last, so a callback used from an effect must not
// count on the appear effect being done.
TEST_F(RunePlatformTest, PlacingFromARunningEffectPresentsAtOnceAndCallsBackAtOnce) {
    const auto p = Named(1, {0, 0}, "P");
    Platform().AddOrReplaceRune(p, {});
    ASSERT_TRUE(RunQueue());
    journal.clear();

    const auto c = Named(2, {3, 3}, "C");
    auto trigger = std::make_shared<RecordingEffect>(7, "X", journal);
    // The lambda holds its own shared pointer to C and places it while X is executing, which is
    // the situation the test needs.
    trigger->during = [this, c] { Platform().AddOrReplaceRune(c, Callback()); };
    p->AddEffectForTests(trigger);
    p->OnBeginRoleRound();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (std::vector<std::string>{"P ROUND_BEGIN", "X ROUND_BEGIN", "present C", "callback", "C APPEAR"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "效果中调用,不能添加回调,回调会立即执行"), 1);
}

TEST_F(RunePlatformTest, PlacingTheChosenRuneEndsTheChoiceWithoutAnEventAnotherPlacementKeepsIt) {
    int selectedEvents = 0;
    BaseRune* selected = nullptr;
    // Captures the local counter and pointer by reference, which is why the listener is removed at
    // the end of the test.
    auto onSelected = [&](const SelectedRuneEve* e) {
        ++selectedEvents;
        selected = e->SelectedRune();
    };
    EventManager::AddListener<SelectedRuneEve>(this, onSelected);
    const auto chosen = MakeRune(1, {2, 2});
    Platform().SetSelectingRune(chosen);
    EXPECT_EQ(selectedEvents, 1);
    EXPECT_EQ(selected, chosen.get());
    EXPECT_EQ(Platform().SelectingRune(), chosen.get());
    // An effect's rune arriving while the choice waits must not take the choice away.
    Platform().AddOrReplaceRune(MakeRune(2, {0, 0}), {});
    EXPECT_EQ(Platform().SelectingRune(), chosen.get());
    // Placing the chosen rune itself clears the choice silently: the event count stays at the 1
    // raised when the choice was made.
    Platform().AddOrReplaceRune(chosen, {});
    EXPECT_EQ(Platform().SelectingRune(), nullptr);
    EXPECT_EQ(selectedEvents, 1);

    // A merge result takes the chosen rune's place.
    Platform().SetSelectingRune(MakeRune(1, {0, 0}));
    // This is not the chosen rune either, but the merge flag makes it end the choice, unlike the
    // plain placement of another rune above.
    Platform().AddOrReplaceRune(MakeRune(2, {0, 0}), {}, true);
    EXPECT_EQ(Platform().SelectingRune(), nullptr);
    EventManager::RemoveListener<SelectedRuneEve>(this, onSelected);
}

TEST_F(RunePlatformTest, RemovingPresentsThenDisappearsThenCallsBack) {
    const auto r = Named(1, {1, 2}, "R");
    Platform().AddOrReplaceRune(r, {});
    ASSERT_TRUE(RunQueue());
    // Put on the ignore list before the removal, so that the last check can show that removing a
    // rune leaves the entry alone.
    Platform().AddLottoIgnoreRune(r.get());
    journal.clear();

    ASSERT_TRUE(Platform().RemoveRune(r.get(), Callback()));
    // The cell is empty before the queue runs; only the presentation, the disappear effect and the
    // callback are still waiting.
    EXPECT_EQ(Platform().Item(1, 2), nullptr);
    EXPECT_EQ(Platform().OwnedRuneCount(), 0);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (std::vector<std::string>{"removed R", "R DISAPPEAR", "callback"}));
    EXPECT_TRUE(Platform().IsLottoIgnored(*r)) << "the ignore list is the effects' business";
}

TEST_F(RunePlatformTest, RemovingWhatIsNotThereChangesNothing) {
    const auto there = MakeRune(1, {0, 0});
    Platform().AddOrReplaceRune(there, {});
    ASSERT_TRUE(RunQueue());

    // Three refusals follow: no rune, a rune whose cell is empty, and a rune whose cell holds a
    // different one.
    EXPECT_FALSE(Platform().RemoveRune(nullptr, {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "正在删除一个空的符文"), 1);

    const auto nowhere = MakeRune(2, {1, 2});
    EXPECT_FALSE(Platform().RemoveRune(nowhere.get(), {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "(1, 2)位置没有符文,但正在删除它,依据RuneID:2"), 1);

    // It has the same cell as the placed rune but is another object. Removal compares identity, so
    // the rune on the grid survives.
    const auto impostor = MakeRune(2, {0, 0});
    EXPECT_FALSE(Platform().RemoveRune(impostor.get(), {}));
    EXPECT_EQ(Platform().Item(0, 0), there.get());
    EXPECT_EQ(Platform().OwnedRuneCount(), 1);
    // Counts staged work as well as queued work, so a refused removal has left nothing behind that
    // could run later.
    EXPECT_EQ(Executor().QueuedCount() + Executor().StagedCount(), 0u);
}

TEST_F(RunePlatformTest, TheSameRuneCannotBePlacedTwice) {
    const auto rune = MakeRune(1, {0, 0});
    ASSERT_TRUE(Platform().AddOrReplaceRune(rune, {}));
    // The new position is a free cell, so the refusal comes from the rune being owned already and
    // not from the cell being taken.
    rune->SetPos({1, 0});
    EXPECT_FALSE(Platform().AddOrReplaceRune(rune, {}));
    EXPECT_EQ(Platform().OwnedRuneCount(), 1);
    EXPECT_EQ(Platform().Item(1, 0), nullptr);
}

TEST_F(RunePlatformTest, IgnoreListKeepsNoDuplicates) {
    const auto a = MakeRune(1, {0, 0});
    const auto b = MakeRune(1, {1, 0});
    Platform().AddLottoIgnoreRune(a.get());
    Platform().AddLottoIgnoreRune(b.get());
    // The repeated add neither creates a second entry nor moves the first, so a single cancel is
    // enough and a further cancel does nothing.
    Platform().AddLottoIgnoreRune(a.get());
    EXPECT_EQ(Platform().LottoIgnoreRune(), (std::vector<BaseRune*>{a.get(), b.get()}));
    Platform().CancelLottoIgnoreRune(a.get());
    Platform().CancelLottoIgnoreRune(a.get());
    EXPECT_EQ(Platform().LottoIgnoreRune(), (std::vector<BaseRune*>{b.get()}));
}

// Places runes on the first `count` cells in x-major order.
void Fill(RunePlatform& platform, int count) {
    // Index 7 gives (1, 3). Calling this again with a larger count puts new runes over the earlier
    // ones, so the grid then holds exactly the new count.
    for (int i = 0; i < count; ++i) {
        auto rune = std::make_shared<BaseRune>(1);
        rune->SetPos({i / 4, i % 4});
        platform.AddOrReplaceRune(rune, {});
    }
}

TEST_F(RunePlatformTest, RandomEmptyCellDrawsCellsBelowHalfAndListsThemAbove) {
    // Seven runes: random cells are drawn until an empty one comes up.
    Fill(Platform(), 7);
    // Seeding again with the same number replays the same random sequence, so the expected cell
    // can be worked out independently. Both the order of the draws, x before y, and the redraw on
    // an occupied cell have to match.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        const RuneCell cell = Platform().GetRandomEmptyPos();
        engine::Random::Seed(seed);
        RuneCell expected;
        do {
            expected.x = engine::Random::Range(0, 4);
            expected.y = engine::Random::Range(0, 4);
        } while (Platform().Item(expected) != nullptr);
        EXPECT_EQ(cell, expected) << seed;
    }
    // Eight: one draw over the empty cells listed row by row (y outer, x inner).
    Fill(Platform(), 8);
    // Eight runes fill x = 0 and x = 1, so the list starts (2, 0), (3, 0), (2, 1). Listing column
    // by column instead would make the same draw pick another cell.
    std::vector<RuneCell> empty;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (Platform().Item(x, y) == nullptr) empty.push_back({x, y});
    ASSERT_EQ(empty.size(), 8u);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        const RuneCell cell = Platform().GetRandomEmptyPos();
        engine::Random::Seed(seed);
        EXPECT_EQ(cell, empty[static_cast<std::size_t>(engine::Random::Range(0, 8))]) << seed;
    }
    // Fifteen: the one empty cell.
    Fill(Platform(), 15);
    // The fill order leaves out only index 15, which is cell (3, 3).
    EXPECT_EQ(Platform().GetRandomEmptyPos(), (RuneCell{3, 3}));
}

TEST_F(RunePlatformTest, SpinDrawsThroughTheRandomizer) {
    const auto a = PlaceRune(1, {0, 0});
    const auto b = PlaceRune(2, {1, 0});
    const std::unique_ptr<LottoResult> result = Platform().Lotto(3);
    ASSERT_EQ(result->RuneList().size(), 3u);
    std::set<BaseRune*> picked;
    for (const auto& rune : result->RuneList()) picked.insert(rune.get());
    // Three picks come from only two runes, so one repeats. Comparing sets ignores which one, but
    // requires that both are drawn.
    EXPECT_EQ(picked, (std::set<BaseRune*>{a.get(), b.get()}));
}

// With (0, 0) as source, the cell beside it lies in the cross and the diagonal one only in the
// circle. Without a source the centre range still works from the target cell alone, and an unknown
// range value gives false.
TEST_F(RunePlatformTest, RangeTestUsesTheRunesCells) {
    const auto source = MakeRune(1, {0, 0});
    const auto neighbour = MakeRune(1, {1, 0});
    const auto diagonal = MakeRune(1, {1, 1});
    EXPECT_TRUE(RunePlatform::RuneIsInRange(source.get(), *neighbour, Conf_EffectRangeType_Enum::CROSS));
    EXPECT_FALSE(RunePlatform::RuneIsInRange(source.get(), *diagonal, Conf_EffectRangeType_Enum::CROSS));
    EXPECT_TRUE(RunePlatform::RuneIsInRange(source.get(), *diagonal, Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME));
    EXPECT_TRUE(RunePlatform::RuneIsInRange(nullptr, *diagonal, Conf_EffectRangeType_Enum::CENTER_4));
    EXPECT_FALSE(RunePlatform::RuneIsInRange(nullptr, *source, Conf_EffectRangeType_Enum::CENTER_4));
    EXPECT_FALSE(RunePlatform::RuneIsInRange(nullptr, *source, static_cast<Conf_EffectRangeType_Enum>(9)));
}

TEST_F(RunePlatformTest, ArchiveRoundTripRestoresCellsIgnoreListAndRangeWithoutEffects) {
    // The uids have gaps and are not in step with the config ids, so a restore that numbers runes
    // afresh or mixes up the two ids is noticed.
    for (const auto& [uid, pos] : {std::pair{3, RuneCell{0, 1}}, std::pair{9, RuneCell{2, 2}}, std::pair{12, RuneCell{3, 0}}}) {
        auto rune = std::make_shared<BaseRune>(uid, uid == 9 ? 2 : 1);
        rune->SetPos(pos);
        Platform().AddOrReplaceRune(rune, {});
    }
    ASSERT_TRUE(RunQueue());
    Platform().AddLottoIgnoreRune(Platform().ItemByUid(9));
    Platform().SetLottoRange(Conf_EffectRangeType_Enum::CROSS);
    const Core::Archive::RunePlatformArchive saved = Platform().CreateArchive();
    Core::Archive::RunePlatformArchive loaded;
    std::string error;
    // Goes through the JSON text instead of reusing the object, so writing and reading are both
    // covered.
    ASSERT_TRUE(Core::Archive::RunePlatformArchive::ReadJson(nlohmann::ordered_json::parse(Core::Archive::ArchiveWriter::TextOf(saved)), loaded, "e", error)) << error;

    // From here on Platform() means an empty platform, so what is found later can only come from
    // the archive. The event counter restarts for the same reason.
    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    addOrReplaceEvents = 0;
    // Runes are restored first, then buffs and effects, which belong to runes that must already
    // exist.
    Platform().ApplyArchiveBase(loaded);
    Platform().ApplyArchiveBuff(loaded);
    Platform().ApplyArchiveEffect(loaded);

    EXPECT_EQ(addOrReplaceEvents, 3);
    EXPECT_EQ(Executor().StagedCount() + Executor().QueuedCount(), 0u) << "no appear effect, no presentation";
    ASSERT_NE(Platform().Item(0, 1), nullptr);
    EXPECT_EQ(Platform().Item(0, 1)->Uid(), 3);
    EXPECT_EQ(Platform().Item(2, 2)->Uid(), 9);
    EXPECT_EQ(Platform().Item(2, 2)->ConfId(), 2);
    EXPECT_EQ(Platform().Item(3, 0)->Uid(), 12);
    // The restored list points to the new rune object with uid 9, not to the one on the old
    // platform.
    EXPECT_EQ(Platform().LottoIgnoreRune(), (std::vector<BaseRune*>{Platform().ItemByUid(9)}));
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::CROSS);
    EXPECT_EQ(Platform().CreateArchive(), saved);
    // The highest restored uid is 12, so the next is 13. Starting lower could hand out a uid that
    // is already in use.
    EXPECT_EQ(MakeRune(1)->Uid(), 13) << "new runes continue above the restored uids";
}

TEST_F(RunePlatformTest, ABrokenSaveSkipsBadRecords) {
    Core::Archive::RunePlatformArchive archive;
    // Not a known range, so it is reported and the range stays ALL. Together with the two bad
    // records below this makes the three errors counted at the end.
    archive._lottoRange = 77;
    archive._runeArchives.push_back({1, 1, 0, 0, 0, -1, 0, {}, {}});
    archive._runeArchives.push_back({2, 1, 0, 0, 0, -1, 0, {}, {}});  // the same cell again
    archive._runeArchives.push_back({3, 1, 0, 5, 0, -1, 0, {}, {}});  // outside the grid
    Platform().ApplyArchiveBase(archive);
    // The first record for a cell wins, and a bad record does not stop the loading of the others.
    EXPECT_EQ(Platform().OwnedRuneCount(), 1);
    EXPECT_EQ(Platform().Item(0, 0)->Uid(), 1);
    EXPECT_EQ(Platform().LottoRange(), Conf_EffectRangeType_Enum::ALL);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(RunePlatformTest, DisposeDisposesTheRunesOnTheGrid) {
    const auto onGrid = Named(1, {0, 0}, "G");
    const auto removed = Named(1, {1, 0}, "R");
    Platform().AddOrReplaceRune(onGrid, {});
    Platform().AddOrReplaceRune(removed, {});
    // The test still holds this rune, so its effect can be inspected after it has left the grid.
    Platform().RemoveRune(removed.get(), {});
    Platform().Dispose();
    EXPECT_TRUE(onGrid->Effects().front()->IsDisposed());
    EXPECT_FALSE(removed->Effects().front()->IsDisposed()) << "a rune off the grid is not the platform's to dispose";
}

}  // namespace
