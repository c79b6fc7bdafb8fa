// The battle's state machine: transitions, waits, offers, the last-hit round and the end.

#include "core/battle/BattleTestSupport.h"

#include "config/GameConfig.h"
#include "config/LanguageMagr.h"
#include "core/battle/BattleArchiveManager.h"
#include "debug/DebugConsole.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/effect/EffectUtils.h"
#include "engine/core/Time.h"
#include "support/RecordingConsole.h"

namespace {

using S = BattleStateEnum;

// Monsters with the shipped templates and hit points a test can count on.
// The third row is always a boss (the monster sequence needs one past the table).
void InstallMonsters(int hp, int atk, bool boss = false, bool dropProps = false) {
    // The rows are assembled as JSON text, so each number goes in through std::to_string and the
    // booleans as bare words. All four monsters share the same attack and hit points, which keeps
    // a test's arithmetic valid whichever monster is up.
    std::string rows = "[";
    const char* prefabs[] = {"Slime", "Bat", "GoblinKing", "Wolf"};
    for (int id = 1; id <= 4; ++id) {
        if (id > 1) rows += ",";
        rows += R"({"m_id":)" + std::to_string(id) + R"(,"m_atk":)" + std::to_string(atk) + R"(,"m_hp":)" + std::to_string(hp) +
                R"(,"m_isBoss":)" + (boss || id == 3 ? "true" : "false") + R"(,"m_dropProps":)" + (dropProps ? "true" : "false") +
                R"(,"m_name":3600001,"m_prefabName":")" + prefabs[id - 1] + R"(","m_bgm":1001})";
    }
    rows += "]";
    // Tests call this before StartBattle, so that the first monster is already built from these
    // rows.
    InstallTable<ConfigData::Conf_Monster>(rows);
}

class BattleStateMachineTest : public BattleTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because Choices() reaches the player through the
        // environment created there.
        BattleTest::SetUp();
        // The tests drive spins and items themselves; the player answers dialogs and places runes.
        Choices().autoSpin = false;
        Choices().useItems = false;
    }

    // Looks the monster up again on each call, because a dead monster is replaced. After a kill
    // this gives the hit points of the next one, so a value read earlier belongs to the old
    // monster.
    std::int64_t MonsterHp() { return Battle().Monster()->Data()->Hp(); }
};

TEST_F(BattleStateMachineTest, BattleStartsWithThreeRunesNoOfferAndASave) {
    InstallMonsters(1000, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    // A transition is recorded by the state it leads to, so the starting state BattleInit does not
    // appear and the first entry is BeforeRoleRound.
    EXPECT_EQ(States(), (std::vector<S>{S::BeforeRoleRound, S::RoleRound}));
    EXPECT_EQ(Battle().Level(), 1);
    EXPECT_EQ(Battle().InitData().MonsterIdIndex, 0);
    // Reaching RoleRound does not mean the effect queue is empty, so the runes are counted only
    // once it has drained.
    ASSERT_TRUE(RunUntilEffectsIdle());
    EXPECT_EQ(RunePlatform::Current()->OwnedRuneCount(), 3);
    EXPECT_EQ(Player().Stats().dialogs.selectRune, 0);
    EXPECT_TRUE(BattleArchiveManager::HasArchive());
    EXPECT_EQ(BattleArchiveManager::GetLevel(), 1);
}


TEST_F(BattleStateMachineTest, EveryTransitionIsPrintedOnTheBattleChannel) {
    InstallMonsters(1000, 1);
    RecordingConsole console;
    // The sink is a pointer to a local object and has to be cleared before that object goes out of
    // scope. That is why the wait below is not an ASSERT, which would leave the test before the
    // reset.
    DebugConsole::SetSink(&console);
    StartBattle();
    RunUntilState(S::RoleRound);
    DebugConsole::SetSink(nullptr);
    // The match is exact, down to the newline and the three tabs, so a change to the printed
    // format has to be made here too.
    EXPECT_EQ(console.OnChannel("Battle"), (std::vector<std::string>{"Form State: BattleInit\n\t\t\tToState: BeforeRoleRound",
                                                "Form State: BeforeRoleRound\n\t\t\tToState: RoleRound"}));
}

TEST_F(BattleStateMachineTest, KillIsReportedToAnalyticsWithTheBuildsChannel) {
    GameConfig config;
    std::string error;
    ASSERT_TRUE(config.ApplyJson(nlohmann::json{{"channel", "test-channel"}}, "test", error)) << error;
    // The channel is set before the battle starts, so that it is in place for every entry the
    // battle writes. The reset at the end of the test keeps it from staying in the global config.
    GameConfig::SetIns(config);
    InstallMonsters(50, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    // The damage equals the hit points, so this one call is the kill. The role has made no spin by
    // then.
    Battle().MonsterGetDamage(50);
    std::vector<nlohmann::json> kills;
    for (const nlohmann::json& entry : AnalyticsEntries()) {
        if (entry["eventType"] == "ATTACK_NUM") kills.push_back(entry);
    }
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0]["channel"], "test-channel");
    // The event data holds strings, and JSON comparison treats "1" and 1 as different, so the
    // expected values are quoted as well.
    EXPECT_EQ(kills[0]["eventData"], (nlohmann::json{{"monsterId", "1"}, {"monsterIndex", "1"}, {"usedCount", "0"}}));
    EXPECT_EQ(kills[0]["userId"], PlayerData::Ins().UserId());

    // A key given twice keeps its first value.
    ConfigTest::ErrorLogCapture errors;
    AppEvent event = AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum::PAGE_DISPLAY);
    // Add returns the event even when it turns a key down, so the chain goes on. The repeat of
    // adPos leaves one pair in the list and logs one error.
    event.Add("adPos", "first").Add("adPos", "second");
    ASSERT_EQ(event.EventData.size(), 1u);
    EXPECT_EQ(event.EventData[0].second, "first");
    EXPECT_EQ(event.LogEventType, "PAGE_DISPLAY");
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_EQ(errors.Errors()[0], "添加了重复的Key: adPos");
    GameConfig::ResetState();
}

TEST_F(BattleStateMachineTest, OneRoundWalksEveryStateOfBothHalves) {
    InstallMonsters(100000, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    // Effects left over from the start could still change hit points, so both starting values are
    // read after the queue is idle.
    ASSERT_TRUE(RunUntilEffectsIdle());
    const std::int64_t hpBefore = MonsterHp();
    const std::int64_t roleHpBefore = Battle().Role()->Data()->Hp();
    Spin();
    // The first entry into RoleRound came from the start of the battle, so the second one marks a
    // full circle through both halves.
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 2; }));
    EXPECT_EQ(States(), (std::vector<S>{S::BeforeRoleRound, S::RoleRound, S::Lotto, S::AfterLotto, S::RoleAttack,
                                        S::RoleRoundEnd, S::BeforeMonsterRound, S::MonsterRound, S::MonsterAttack,
                                        S::MonsterRoundEnd, S::BeforeRoleRound, S::RoleRound}));
    // The number is still 1 on the second RoleRound, the same as in Lotto of the first spin.
    // Coming back to RoleRound does not count a round by itself.
    EXPECT_EQ(Battle().RoundNumber(), 1);
    EXPECT_EQ(Battle().Level(), 1);
    // The damage of a spin depends on the runes that came up, so only a loss is checked. The
    // monster's attack is fixed at 1, which makes the role's loss exact.
    EXPECT_LT(MonsterHp(), hpBefore);
    EXPECT_EQ(Battle().Role()->Data()->Hp(), roleHpBefore - 1);
}

TEST_F(BattleStateMachineTest, StateRoutinesOutOfTurnChangeNothing) {
    InstallMonsters(100000, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    Battle().LottoFinish();              // not in Lotto
    Battle().MonsterAttack();            // not in MonsterRound
    Battle().OnAttackEnd();              // neither attack state
    Battle().StartRoutine(Battle().State_BeforeRoleRound(false));
    // The calls above may start routines that act over several frames. Five frames give a wrong
    // transition time to show.
    Runtime().StepHeadless(5);
    EXPECT_EQ(Battle().BattleState(), S::RoleRound);
    // The two entries are the ones from the start of the battle, so none of the calls caused a
    // transition, not even one that was undone later.
    EXPECT_EQ(States().size(), 2u);
}

TEST_F(BattleStateMachineTest, StatePauseHoldsTheNextTransition) {
    InstallMonsters(100000, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    Battle().SetStatePause(true);
    // Spin() cannot be used here, because it asserts that Lotto follows StartLotto at once. The
    // pause delays exactly that transition.
    Battle().StartLotto();
    Runtime().StepHeadless(30);
    EXPECT_EQ(Battle().BattleState(), S::RoleRound);
    Battle().SetStatePause(false);
    // StartLotto is not called again. The request made during the pause was kept and goes through
    // within two frames of the release.
    Runtime().StepHeadless(2);
    EXPECT_EQ(Battle().BattleState(), S::Lotto);
    EXPECT_EQ(Battle().RoundNumber(), 1);
}

TEST_F(BattleStateMachineTest, MonsterKilledBetweenSpinsGoesStraightToKilledMonster) {
    InstallMonsters(50, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    Battle().MonsterGetDamage(50);  // an item's effect: no role
    // No frame has been stepped since the damage, so the kill changes the state inside the
    // MonsterGetDamage call itself.
    EXPECT_EQ(Entered(S::KilledMonster), 1);
    EXPECT_EQ(Battle().KillMonsterCount(), 1);
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 2; }));
    EXPECT_EQ(States(), (std::vector<S>{S::BeforeRoleRound, S::RoleRound, S::KilledMonster, S::BeforeRoleRound, S::RoleRound}));
    // One kill moves three things together: the battle level from 1 to 2, the monster index from 0
    // to 1 and the role's level from 1 to 2.
    EXPECT_EQ(Battle().Level(), 2);
    EXPECT_EQ(Battle().InitData().MonsterIdIndex, 1);
    EXPECT_EQ(Battle().Role()->Data()->Lv(), 2);
    // These are the next monster's full hit points, not a leftover of the first one, which ended
    // at 0.
    EXPECT_EQ(MonsterHp(), 50);
    EXPECT_EQ(AnalyticsCount("ATTACK_NUM"), 1);
}

TEST_F(BattleStateMachineTest, MonsterDyingInTheMonstersHalfIsReplacedWithoutAKill) {
    InstallMonsters(100000, 1);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    std::vector<std::int64_t> damages;
    auto recordDamage = [&damages](const MonsterGetDamageEve* e) { damages.push_back(e->Damage()); };
    std::int64_t hpAfter = -1;
    // The listener runs while the change to MonsterRoundEnd is being announced, which places the
    // kill in the monster's half. Done from the test body, the damage could land some frames
    // later, in another state.
    auto killNow = [this, &hpAfter](const BattleStateChangedEve* e) {
        if (e->To() != S::MonsterRoundEnd) return;
        Battle().MonsterGetDamage(1'000'000);  // an effect kills the monster
        Battle().MonsterGetDamage(7);          // effect damage to the dead monster is ignored
        Battle().MonsterGetDamage(5, Battle().Role());  // the role's hit always lands
        // The value is taken at once, because the dead monster is replaced before the next
        // RoleRound and Monster() then gives the new one.
        hpAfter = Battle().Monster()->Data()->Hp();
    };
    Orvel::Event::EventManager::AddListener<MonsterGetDamageEve>(this, recordDamage);
    Orvel::Event::EventManager::AddListener<BattleStateChangedEve>(this, killNow);
    Spin();
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 2; }));
    // Both listeners write into locals of this test, so they are taken off once the wait is over.
    // Removal needs the same owner and the same callable that were registered.
    Orvel::Event::EventManager::RemoveListener<BattleStateChangedEve>(this, killNow);
    Orvel::Event::EventManager::RemoveListener<MonsterGetDamageEve>(this, recordDamage);
    // The spin's own attack has to add at least one entry before the two made by the listener. The
    // check also guarantees that stepping back two places from the end stays inside the vector.
    ASSERT_GE(damages.size(), 3u);
    // The hit of 7 is missing between the two values, so an ignored hit raises no event. The hit
    // of 5 raises one although the monster already has 0 hit points.
    EXPECT_EQ(std::vector<std::int64_t>(damages.end() - 2, damages.end()), (std::vector<std::int64_t>{1'000'000, 5}));
    EXPECT_EQ(hpAfter, 0);
    EXPECT_EQ(Entered(S::KilledMonster), 0);
    EXPECT_EQ(Battle().KillMonsterCount(), 0);
    EXPECT_EQ(Battle().Level(), 1);
    EXPECT_EQ(Battle().Role()->Data()->Lv(), 1);
    // The index moves on to the second monster while level, kill count and role level stay where
    // they were. Position in the monster sequence and progress are therefore separate counts.
    EXPECT_EQ(Battle().InitData().MonsterIdIndex, 1);
    EXPECT_EQ(MonsterHp(), 100000);
}

TEST_F(BattleStateMachineTest, RuneOfferComesAfterEveryNthSpinAndWaitsForThePlacedRune) {
    InstallMonsters(100000, 0);
    // A rune offer is due after every second spin. The monsters have attack 0 and 100000 hit
    // points, so five rounds pass without the role dying.
    InstallGameConst(2, 3);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    std::vector<int> offersAtRound;
    for (int spin = 1; spin <= 5; ++spin) {
        ASSERT_TRUE(RunUntilEffectsIdle());
        const int offersBefore = Player().Stats().dialogs.selectRune;
        const int runesBefore = RunePlatform::Current()->OwnedRuneCount();
        Spin();
        // Entry 1 into RoleRound belongs to the start, so spin 1 ends with entry 2 and spin 5 with
        // entry 6.
        ASSERT_TRUE(RunUntil([this, spin] { return Entered(S::RoleRound) == spin + 1; }));
        if (Player().Stats().dialogs.selectRune > offersBefore) {
            offersAtRound.push_back(spin);
            // The round began only after the chosen rune was on the machine.
            EXPECT_EQ(RunePlatform::Current()->SelectingRune(), nullptr);
            EXPECT_GE(RunePlatform::Current()->OwnedRuneCount() + 1, runesBefore + 1);
        }
    }
    // With a rate of 2, spins 1, 3 and 5 bring no offer, which shows that the count starts over
    // after each offer.
    EXPECT_EQ(offersAtRound, (std::vector<int>{2, 4}));
}

TEST_F(BattleStateMachineTest, ARunePutOnTheMachineByAnEffectLeavesTheOfferedChoiceToBePlaced) {
    InstallMonsters(100000, 0);
    // A rate of 1 makes the very first spin bring an offer, so one round is enough.
    InstallGameConst(1, 3);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    Spin();
    // The offer is answered; before the player has placed the chosen rune, an effect (a spawner
    // reacting to a rune that left) puts a rune of its own on an empty cell.
    ASSERT_TRUE(RunUntil([] { return RunePlatform::Current()->SelectingRune() != nullptr; }));
    // A shared pointer keeps the chosen rune alive, so the comparisons below stay meaningful even
    // if the platform lets go of it.
    const std::shared_ptr<BaseRune> chosen = RunePlatform::Current()->SelectingRuneShared();
    ASSERT_TRUE(EffectUtils::PlaceOnRandomEmptyCell(std::make_shared<BaseRune>(1101)));
    EXPECT_EQ(RunePlatform::Current()->SelectingRune(), chosen.get());

    // The limit is 3600 frames instead of the default 36000, so a round that hangs fails sooner.
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 2; }, 60 * 60)) << "the round waits for a choice that is gone";
    const std::vector<std::shared_ptr<BaseRune>> owned = RunePlatform::Current()->OwnedRune();
    EXPECT_NE(std::find(owned.begin(), owned.end(), chosen), owned.end());
}

TEST_F(BattleStateMachineTest, RuneSelectRateZeroOffersAtTheStart) {
    InstallMonsters(100000, 0);
    InstallGameConst(0, 3);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    // No spin has been made. The offer came before the first RoleRound, and the simulated player
    // had already answered it by then.
    EXPECT_EQ(Player().Stats().dialogs.selectRune, 1);
}

TEST_F(BattleStateMachineTest, PropsOfferedEveryRateKillsPastTheTableWhateverDropPropsSays) {
    InstallMonsters(30, 0, false, /*dropProps=*/false);
    // The props rate of 2 is the one under test. The rune rate of 100 is far out of reach here.
    InstallGameConst(100, 2);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    for (int kill = 1; kill <= 8; ++kill) {
        ASSERT_TRUE(RunUntilEffectsIdle());
        // The damage is far above the 30 of the rows, so the loop does not depend on the hit
        // points of monsters past the table.
        Battle().MonsterGetDamage(1'000'000);
        ASSERT_TRUE(RunUntil([this, kill] { return Entered(S::RoleRound) == kill + 1; }));
    }
    // Positions 4 and later lie past the four rows of the table.
    EXPECT_FALSE(ConfMonsterDataCache::IDIndexIsOutMaxID(3));
    EXPECT_TRUE(ConfMonsterDataCache::IDIndexIsOutMaxID(4));
    // Kills 1–4 are of monsters without drops; past the table the 5th kill (5 − 0 ≥ 2) and the
    // 7th (7 − 5 ≥ 2) bring an offer, the 6th and 8th do not.
    EXPECT_EQ(Player().Stats().dialogs.obtainProps, 2);
    // The player took both offers, and they are still held because the fixture turns item use off.
    EXPECT_EQ(Battle().PropsList().size(), 2u);
}

TEST_F(BattleStateMachineTest, DeclinedPropIsNotHeldTakenPropIs) {
    // With drops switched on in the rows, the very first kill brings an offer, unlike in the test
    // above where the first four do not.
    InstallMonsters(30, 0, false, /*dropProps=*/true);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    Choices().takeProps = false;
    Battle().MonsterGetDamage(1'000'000);
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 2; }));
    EXPECT_EQ(Player().Stats().dialogs.obtainProps, 1);
    EXPECT_TRUE(Battle().PropsList().empty());

    // The choice is read when a dialog is answered, so one battle can show both outcomes. The
    // dialog count runs on from 1 to 2, while the held props go from none to one.
    Choices().takeProps = true;
    Battle().MonsterGetDamage(1'000'000);
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 3; }));
    EXPECT_EQ(Player().Stats().dialogs.obtainProps, 2);
    ASSERT_EQ(Battle().PropsList().size(), 1u);
}

TEST_F(BattleStateMachineTest, UsingAnUnheldPropLogsAndChangesNothing) {
    InstallMonsters(100000, 0);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ConfigTest::ErrorLogCapture errors;
    // The prop is a real one built from the table but was never given to the battle, so it is
    // missing from PropsList.
    BaseProps stranger(101);
    Battle().UsedProps(stranger);
    const std::vector<std::string> logged = errors.Errors();
    ASSERT_EQ(logged.size(), 1u);
    // The unique id is assigned when the object is built, so the expected text takes it from the
    // object instead of a fixed number.
    EXPECT_EQ(logged[0], "使用了一个未拥有的道具?\nUId:" + std::to_string(stranger.Uid()) + "\tconfId:101");
}

class LastHitTest : public BattleStateMachineTest {
protected:
    // A monster that kills the role in one hit and survives the role's attacks.
    void StartDeadlyBattle() {
        InstallMonsters(100000, 100000);
        StartBattle();
        ASSERT_TRUE(RunUntilState(S::RoleRound));
        ASSERT_TRUE(RunUntilEffectsIdle());
    }
    void PlayRound() {
        Spin();
        // Either state can end the round: BattleOver when the role is finished, RoleRound when
        // play goes on, and the caller checks which. The old RoleRound cannot satisfy the wait,
        // because Spin has already seen Lotto.
        ASSERT_TRUE(RunUntil([this] {
            return Battle().BattleState() == S::BattleOver || Battle().BattleState() == S::RoleRound;
        }));
    }
};

TEST_F(LastHitTest, WithoutVideoTheBattleEndsWithoutAnOffer) {
    // A video may already have been loaded during SetUp, so changing the flag alone would not be
    // enough and the advertisements are rebuilt.
    ResetAds(false);
    StartDeadlyBattle();
    bool killedRole = false;
    auto onKilled = [&killedRole] { killedRole = true; };
    Orvel::Event::EventManager::AddListener<KilledRoleEve>(this, onKilled);
    PlayRound();
    Orvel::Event::EventManager::RemoveListener<KilledRoleEve>(this, onKilled);
    EXPECT_EQ(Battle().BattleState(), S::BattleOver);
    EXPECT_TRUE(killedRole);
    EXPECT_EQ(Player().Stats().dialogs.yesNo, 0);
    // The page is logged although no yes/no dialog was opened, so this entry does not show that
    // the player was asked.
    EXPECT_EQ(AnalyticsCount("PAGE_DISPLAY", "lastHitTip"), 1);
    EXPECT_FALSE(BattleArchiveManager::HasArchive());
}

TEST_F(LastHitTest, AVideoGoneBeforeTheAnswerLetsTheBattleEnd) {
    Choices().answerYes = true;
    StartDeadlyBattle();
    Spin();
    // The log entry serves as the signal that the question is up, since no battle state marks that
    // moment.
    ASSERT_TRUE(RunUntil([this] { return AnalyticsCount("PAGE_DISPLAY", "lastHitTip") == 1; }));
    // While the question is shown the video goes away (another offer played it) and none loads.
    _ads->loads = false;
    ADManager::Ins().RewardVideoClose();
    ASSERT_TRUE(RunUntilState(S::BattleOver));
    EXPECT_EQ(Player().Stats().dialogs.yesNo, 1);
    // The player was asked once and would say yes, yet no video ran, so the answer alone does not
    // grant the extra round.
    EXPECT_EQ(_ads->shown, 0);
    EXPECT_FALSE(Battle().IsLastHit());
}

TEST_F(LastHitTest, WatchedVideoGivesExactlyOneMoreRound) {
    Choices().answerYes = true;
    StartDeadlyBattle();
    PlayRound();
    ASSERT_EQ(Battle().BattleState(), S::RoleRound);
    EXPECT_TRUE(Battle().IsLastHit());
    // The extra round is played at 0 hit points. Nothing is refilled, so code that takes 0 for the
    // end has to look at IsLastHit as well.
    EXPECT_EQ(Battle().Role()->Data()->Hp(), 0);
    EXPECT_EQ(_ads->shown, 1);
    EXPECT_EQ(AnalyticsCount("CELL_CLICK", "lastHitTip_Ok"), 1);
    PlayRound();
    EXPECT_EQ(Battle().BattleState(), S::BattleOver);
    // The count is still 1 after the second fatal round, so the question was not asked again.
    EXPECT_EQ(Player().Stats().dialogs.yesNo, 1);
}

TEST_F(LastHitTest, AbandonedVideoCountsAsDeclined) {
    Choices().answerYes = true;
    // The settings are shared with videos that are already loaded and read when one is shown, so
    // no reload is needed here.
    _ads->watched = false;
    StartDeadlyBattle();
    PlayRound();
    EXPECT_EQ(Battle().BattleState(), S::BattleOver);
    EXPECT_FALSE(Battle().IsLastHit());
    EXPECT_EQ(_ads->shown, 1);
}

TEST_F(LastHitTest, KillInTheLastRoundClearsItAndRefillsHp) {
    Choices().answerYes = true;
    StartDeadlyBattle();
    PlayRound();
    ASSERT_TRUE(Battle().IsLastHit());
    Battle().MonsterGetDamage(1'000'000);
    // Entry 1 is the start, entry 2 the extra round and entry 3 the round after the kill.
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 3; }));
    EXPECT_FALSE(Battle().IsLastHit());
    EXPECT_EQ(Battle().Role()->Data()->Hp(), Battle().Role()->Data()->MaxHp());
    // Without this check, a maximum of 0 would satisfy the comparison above.
    EXPECT_GT(Battle().Role()->Data()->Hp(), 0);
}

class BattleOverTest : public LastHitTest,
                       public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

// (stored best, kills, name dialogs expected)
TEST_P(BattleOverTest, NameDialogOnlyForANewBest) {
    const auto [best, kills, nameDialogs] = GetParam();
    ResetAds(false);
    // The best is stored before the battle so that the kills made here are compared with it at the
    // end.
    PlayerData::Ins().SetMaxPassCount(best);
    InstallMonsters(100000, 100000);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    for (int kill = 1; kill <= kills; ++kill) {
        ASSERT_TRUE(RunUntilEffectsIdle());
        Battle().MonsterGetDamage(1'000'000);
        ASSERT_TRUE(RunUntil([this, kill] { return Entered(S::RoleRound) == kill + 1; }));
    }
    ASSERT_TRUE(RunUntilEffectsIdle());
    // The kills were dealt directly, without a spin. This is the first round the monster can
    // strike in, and with no video loaded its hit ends the battle.
    PlayRound();
    ASSERT_EQ(Battle().BattleState(), S::BattleOver);
    // BattleOver is where the closing dialogs begin, not where they end, so the dialog counts are
    // read only after the player reports the battle as over.
    ASSERT_TRUE(RunUntil([this] { return Player().Stats().over; }));
    EXPECT_EQ(Player().Stats().dialogs.verifyName, nameDialogs);
    EXPECT_EQ(Player().Stats().dialogs.leaderboard, 1);
    const std::vector<nlohmann::json> entries = AnalyticsEntries();
    ASSERT_FALSE(entries.empty());
    // KILL_NUM has to be the last entry of the log, so anything logged after it would break this
    // check.
    EXPECT_EQ(entries.back()["eventType"], "KILL_NUM");
    EXPECT_EQ(entries.back()["eventData"]["count"], std::to_string(kills));
}

// Equalling the best of 2 asks for no name, and beating it with 3 does. Zero kills against a
// stored 0 is a tie as well, so a first battle without a kill stays quiet.
INSTANTIATE_TEST_SUITE_P(Best, BattleOverTest,
                         ::testing::Values(std::make_tuple(2, 2, 0), std::make_tuple(2, 3, 1), std::make_tuple(0, 0, 0)));

TEST_F(BattleStateMachineTest, BossKillSlowsTimeAndRestoresThePlayersSpeed) {
    InstallMonsters(40, 0, /*boss=*/true);
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    // A speed other than 1 is needed to tell restoring the player's speed from a plain reset to
    // normal.
    Battle().SetTimeScale(2);
    Battle().MonsterGetDamage(40);
    float lowest = engine::Time::TimeScale();
    // The slow motion is over by the end, so its lowest value has to be caught frame by frame.
    // Sampling once per frame can miss the exact bottom, hence the tolerance of 0.05 around 0.2.
    for (int frame = 0; frame < 60; ++frame) {
        Runtime().StepHeadless();
        lowest = std::min(lowest, engine::Time::TimeScale());
    }
    EXPECT_NEAR(lowest, 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
}

}  // namespace
