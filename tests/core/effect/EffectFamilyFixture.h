#pragma once
// The stage for the effect-family tests: a held battle (HeldBattleFixture) whose round number a
// test sets, and helpers to place runes, fire battle moments on them and read the machine. Each
// test installs its own Conf_Rune / Conf_Effect / Conf_Item rows.

#include <memory>
#include <string>

#include "core/archive/Archive.h"
#include "core/battle/LottoResult.h"
#include "core/effect/HeldBattleFixture.h"

class EffectFamilyTest : public HeldBattleTest {
protected:
    void SetUp() override {
        HeldBattleTest::SetUp();
        engine::Random::Seed(20261226);
    }

    // The battle's round number (what round-counting effects count).
    void SetRound(int round) {
        Core::Archive::Archive archive;
        archive._battleArchive._roundNumber = round;
        Battle().ApplyArchive(archive);
    }

    // Places a new rune and runs its presentation and appear effects.
    std::shared_ptr<BaseRune> Place(int confId, RuneCell pos) {
        auto rune = PlaceRune(confId, pos);
        EXPECT_TRUE(RunQueue());
        return rune;
    }
    void Remove(BaseRune& rune) {
        Platform().RemoveRune(&rune, {});
        EXPECT_TRUE(RunQueue());
    }
    // Every rune on the machine is offered the round begin (as the battle does), then the queue runs.
    void RoundBegin(int round) {
        SetRound(round);
        for (const auto& rune : Platform().OwnedRune()) rune->OnBeginRoleRound();
        EXPECT_TRUE(RunQueue());
    }
    // Uses `tool` on the rune in `cell` (the cell view's tap on a use highlight).
    void UseOn(const std::shared_ptr<BaseRune>& tool, RuneCell cell) {
        tool->SetPos(cell);
        tool->OnUsed();
        EXPECT_TRUE(RunQueue());
    }

    bool OnMachine(const BaseRune& rune) const { return Platform().ItemByUid(rune.Uid()) == &rune; }
    int CountOnMachine(int confId) const {
        int count = 0;
        for (const auto& rune : Platform().OwnedRune()) count += rune->ConfId() == confId;
        return count;
    }
    int ConfAt(RuneCell cell) const {
        const BaseRune* rune = Platform().Item(cell);
        return rune != nullptr ? rune->ConfId() : 0;
    }
    // Fills every empty cell with runes of `confId`.
    void FillWith(int confId) {
        for (int i = 0; i < RunePlatform::CellCount; ++i) {
            const RuneCell cell{i % 4, i / 4};
            if (Platform().Item(cell) == nullptr) PlaceRune(confId, cell);
        }
        EXPECT_TRUE(RunQueue());
    }
    // A spin in the held battle: the picks are drawn from the runes spins may pick.
    LottoResult& Spin() {
        Battle().StartLotto();
        return *Battle().LastLottoResult();
    }
};
