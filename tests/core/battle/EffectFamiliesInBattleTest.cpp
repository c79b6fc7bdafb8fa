// Whole battles played by the built-in player with a rune (or item) for every effect type and
// special look added to the shipped content: every effect runs through real battle moments —
// spins, kills, offers, tool runes used on cells, the role's death — and no battle stalls.

#include "core/battle/BattleTestSupport.h"

#include <fstream>
#include <set>

#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "core/effect/BaseEffect.h"
#include "engine/tween/CapturedLog.h"

namespace {

using S = BattleStateEnum;

// Extra rows go in after the shipped ones, and the joined array is installed as one table, so
// shipped rows that the battle needs stay available beside the test rows. If the file cannot be
// opened, the parse throws and the test fails during set-up.
template <class Table>
void InstallShippedWith(const std::string& file, const nlohmann::json& extraRows) {
    std::ifstream in(std::string(RR_ASSET_DIR) + "/ConfigData/" + file);
    nlohmann::json rows = nlohmann::json::parse(in);
    for (const nlohmann::json& row : extraRows) rows.push_back(row);
    InstallTable<Table>(rows.dump());
}

// Effect id → (type, trigger, params, range, group, special). Runes 1101–1103 are shipped stones.
constexpr const char* kEffects = R"([
  {"m_id":98001,"m_effectType":1,"m_triggerType":4,"m_paramDataList":[0,0,5]},
  {"m_id":98005,"m_effectType":5,"m_triggerType":3,"m_paramDataList":[1,1101,2],"m_effectRangeType":2,"m_targetGroupType":2},
  {"m_id":98006,"m_effectType":6,"m_triggerType":3,"m_paramDataList":[0,0,2,1,60],"m_effectRangeType":4,"m_targetGroupType":2},
  {"m_id":98007,"m_effectType":7,"m_triggerType":3,"m_paramDataList":[1,1101,2,80]},
  {"m_id":98008,"m_effectType":8,"m_triggerType":3,"m_paramDataList":[5,1,3,1]},
  {"m_id":98009,"m_effectType":9,"m_triggerType":1,"m_paramDataList":[0,0,2],"m_effectRangeType":2,"m_targetGroupType":2},
  {"m_id":98010,"m_effectType":10,"m_triggerType":1,"m_paramDataList":[0,0,3],"m_effectRangeType":4,"m_targetGroupType":2},
  {"m_id":98011,"m_effectType":11,"m_triggerType":4,"m_paramDataList":[0,0,1]},
  {"m_id":98012,"m_effectType":12,"m_triggerType":1,"m_paramDataList":[1,1102],"m_effectRangeType":2},
  {"m_id":98013,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1101,5,1],"m_effectRangeType":4,"m_specialEffectsId":2},
  {"m_id":98014,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1102,5,1],"m_effectRangeType":4,"m_specialEffectsId":3},
  {"m_id":98106,"m_effectType":6,"m_triggerType":5,"m_paramDataList":[0,0,0,0,0],"m_effectRangeType":4},
  {"m_id":98109,"m_effectType":9,"m_triggerType":5,"m_paramDataList":[0,0,2],"m_effectRangeType":4},
  {"m_id":98975,"m_effectType":975,"m_triggerType":1,"m_paramDataList":[0,0,1,50,1,1101]},
  {"m_id":98977,"m_effectType":977,"m_triggerType":1,"m_paramDataList":[0,0,10]},
  {"m_id":98979,"m_effectType":979,"m_triggerType":7,"m_paramDataList":[]},
  {"m_id":98980,"m_effectType":980,"m_triggerType":1,"m_paramDataList":[]},
  {"m_id":98981,"m_effectType":981,"m_triggerType":1,"m_paramDataList":[98009]},
  {"m_id":98982,"m_effectType":982,"m_triggerType":3,"m_paramDataList":[1,1101,1,1,1102,50,1],"m_effectRangeType":4},
  {"m_id":98983,"m_effectType":983,"m_triggerType":1,"m_paramDataList":[0,0,1,1103],"m_effectRangeType":4},
  {"m_id":98984,"m_effectType":984,"m_triggerType":1,"m_paramDataList":[1,98987,5]},
  {"m_id":98985,"m_effectType":985,"m_triggerType":1,"m_paramDataList":[0,0,1]},
  {"m_id":98986,"m_effectType":986,"m_triggerType":3,"m_paramDataList":[0,0,2]},
  {"m_id":98987,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[6,2,4],"m_specialEffectsId":3},
  {"m_id":98988,"m_effectType":988,"m_triggerType":4,"m_paramDataList":[4]},
  {"m_id":98989,"m_effectType":989,"m_triggerType":1,"m_paramDataList":[1,1101,5],"m_effectRangeType":2},
  {"m_id":98990,"m_effectType":990,"m_triggerType":1,"m_paramDataList":[1,1101,50]},
  {"m_id":98991,"m_effectType":991,"m_triggerType":1,"m_paramDataList":[0,0,30],"m_effectRangeType":2},
  {"m_id":98992,"m_effectType":992,"m_triggerType":1,"m_paramDataList":[0,0,1],"m_effectRangeType":2},
  {"m_id":98993,"m_effectType":993,"m_triggerType":1,"m_paramDataList":[0,0,5],"m_effectRangeType":2},
  {"m_id":98994,"m_effectType":994,"m_triggerType":3,"m_paramDataList":[1,1102,30,1,1102]},
  {"m_id":98995,"m_effectType":995,"m_triggerType":3,"m_paramDataList":[1,1101,2,1,1103],"m_effectRangeType":2},
  {"m_id":98996,"m_effectType":996,"m_triggerType":3,"m_paramDataList":[1,1101,40,3],"m_specialEffectsId":1},
  {"m_id":98998,"m_effectType":998,"m_triggerType":5,"m_paramDataList":[0],"m_effectRangeType":2,"m_targetGroupType":2,"m_specialEffectsId":1},
  {"m_id":98999,"m_effectType":999,"m_triggerType":1,"m_paramDataList":[]}
])";

// Each number is used twice: as the effect id and as the id of the rune that carries it. 98984 and
// 98985 are left out because only items carry them, which makes 33 runes for 35 effects.
constexpr int kRuneEffects[] = {98001, 98005, 98006, 98007, 98008, 98009, 98010, 98011, 98012, 98013, 98014, 98106, 98109,
                                98975, 98977, 98979, 98980, 98981, 98982, 98983, 98986, 98987, 98988, 98989, 98990,
                                98991, 98992, 98993, 98994, 98995, 98996, 98998, 98999};
// Items the role holds from the start.
constexpr int kItemEffects[] = {98979, 98980, 98984, 98985, 98990};

class EffectFamiliesInBattleTest : public BattleTest {
protected:
    // The order matters: the base fixture comes first, then the tables, then the cache resets, so
    // that nothing worked out from earlier rows outlives the new ones. The listener comes last and
    // starts with an empty set, since each test gets its own fixture object.
    void SetUp() override {
        BattleTest::SetUp();
        InstallShippedWith<ConfigData::Conf_Effect>("Conf_Effect.json", nlohmann::json::parse(kEffects));
        nlohmann::json runes = nlohmann::json::array();
        for (const int effect : kRuneEffects) {
            // Effect 98009, for example, becomes rune 98009 with that single effect. The weight is
            // above 0 so that the rune can turn up in play without being placed by hand.
            runes.push_back({{"m_id", effect}, {"m_type", 1}, {"m_quality", 1}, {"m_baseDamage", 3}, {"m_weight", 60},
                             {"m_effect", {effect}}, {"m_icon", "rune_stone"}});
        }
        InstallShippedWith<ConfigData::Conf_Rune>("Conf_Rune.json", runes);
        nlohmann::json items = nlohmann::json::array();
        for (const int effect : kItemEffects) {
            // Items 98979, 98980 and 98990 share their numbers with runes; this does not clash
            // because the two kinds live in separate tables.
            items.push_back({{"m_id", effect}, {"m_quality", 1}, {"m_repeatDrop", true}, {"m_effectList", {effect}}, {"m_icon", "item_gem"}});
        }
        InstallShippedWith<ConfigData::Conf_Item>("Conf_Item.json", items);
        // These are the three added effects with trigger type 5, the ones set off by using a tool
        // on a cell. Another effect of that trigger type added above needs its row here too.
        InstallShippedWith<ConfigData::Conf_CanUsedEffect>("Conf_CanUsedEffect.json", nlohmann::json::parse(R"([
          {"m_id":98106,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4},
          {"m_id":98109,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4},
          {"m_id":98998,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4}])"));
        ConfRuneDataCache::ResetState();
        ConfPropsDataCache::ResetState();
        Orvel::Event::EventManager::AddListener<AddOrReplaceRuneEve>(this, &EffectFamiliesInBattleTest::OnAddOrReplaceRune);
    }
    void TearDown() override {
        // Must name the same object and method as the registration, and must run before the
        // fixture is destroyed, or the event manager would be left with a pointer to a dead
        // object.
        Orvel::Event::EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &EffectFamiliesInBattleTest::OnAddOrReplaceRune);
        BattleTest::TearDown();
    }

    // Plays the current battle until it ends or has made `maxRounds` spins.
    bool PlayUntilEndOr(int maxRounds) {
        // True means that one of the two conditions was met; false means that RunUntil gave up
        // first, which is how a stall shows. The limit is 60 * 60 * 60 = 216,000.
        return RunUntil([this, maxRounds] { return Player().BattleEnded() || Battle().RoundNumber() >= maxRounds; }, 60 * 60 * 60);
    }

    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
        // Stores the configuration id and not the uid, so a rune placed many times, or in several
        // battles, counts once.
        if (e && e->Rune()) _placed.insert(e->Rune()->ConfId());
    }

    // Configuration ids of every rune placed on a machine.
    std::set<int> _placed;
};

// The battles share one fixture, so the set of placed runes grows over all 20 and one battle need
// not show every rune.
TEST_F(EffectFamiliesInBattleTest, BattlesWithEveryEffectTypeNeverStall) {
    // Created before the first battle, so the counts at the end cover every battle in the loop.
    engine::test::CapturedLog log;
    for (int battle = 0; battle < 20; ++battle) {
        SCOPED_TRACE(battle);
        StartBattle();
        ASSERT_TRUE(RunUntilState(S::RoleRound));
        // Items are handed over only once the battle has reached RoleRound. Each is obtained and
        // then added to the platform, and the single SortAndExecute after the loop handles all
        // five in one pass.
        for (const int item : kItemEffects) {
            auto props = std::make_shared<BaseProps>(item);
            Battle().ObtainProps(props);
            props->OnAddToPlatform();
        }
        EffectExecutor::Ins()->SortAndExecute();
        // Ends, or goes on spinning: nothing stalls.
        ASSERT_TRUE(PlayUntilEndOr(150)) << "round " << Battle().RoundNumber() << " state " << static_cast<int>(Battle().BattleState());
        // A battle that ended at once would satisfy the check above while exercising almost
        // nothing, so at least 4 rounds are required.
        EXPECT_GT(Battle().RoundNumber(), 3);
    }
    // The five messages stand for: not implemented, effect body is empty, completed several times
    // within one effect, executed several times, and effect execution timed out. The texts must
    // match what the engine logs, or a count of 0 proves nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "未实现"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "效果执行体为空"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "应该是一个效果中完成了多次"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "执行多次"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "效果执行超时"), 0);
    int placedEffectRunes = 0;
    for (const int effect : kRuneEffects) placedEffectRunes += _placed.contains(effect);
    // Which runes turn up depends on the draws and the player's choices, so 25 of the 33 is
    // enough.
    EXPECT_GE(placedEffectRunes, 25);
}

// Saves taken in the middle of such battles restore to exactly what was saved.
TEST_F(EffectFamiliesInBattleTest, SavesWithEveryEffectTypeResumeToWhatWasSaved) {
    int compared = 0;
    for (int battle = 0; battle < 6; ++battle) {
        SCOPED_TRACE(battle);
        // Has to be set again for each battle, because the save step below switches it off.
        Choices().autoSpin = true;
        StartBattle();
        ASSERT_TRUE(RunUntilState(S::RoleRound));
        for (const int item : kItemEffects) {
            auto props = std::make_shared<BaseProps>(item);
            Battle().ObtainProps(props);
            props->OnAddToPlatform();
        }
        EffectExecutor::Ins()->SortAndExecute();
        // Gives 6, 9, 12, 15, 18 and 21, so the saves are taken at different depths of a battle.
        const int stopAt = 6 + 3 * battle;
        ASSERT_TRUE(RunUntil([this, stopAt] {
            const S state = Battle().BattleState();
            // Reaching the round number is not enough: the stop also waits for the end of a round
            // or a kill, so that automatic spinning is switched off between spins.
            return Player().BattleEnded() || (Battle().RoundNumber() >= stopAt && (state == S::RoleRoundEnd || state == S::KilledMonster));
        }, 60 * 3600));
        // A battle that is already over has no running state to save, so it is skipped and not
        // counted.
        if (Player().BattleEnded()) continue;
        Choices().autoSpin = false;
        ASSERT_TRUE(RunUntilState(S::RoleRound));
        // Saving while effects still run would catch a half-applied state, so the queue must be
        // idle first.
        ASSERT_TRUE(RunUntilEffectsIdle());
        const Core::Archive::Archive saved = Battle().CreateFullArchive();
        // The text is fixed before the next StartBattle replaces the battle it came from.
        const std::string savedText = saved.ToText();

        // Puts the uid and item state back to the start, as a resumed game would find it in a new
        // process.
        BaseRune::ResetUIds();
        BaseProps::ResetState();
        std::optional<Core::Archive::Archive> captured;
        // Takes the second archive as soon as the restore reports that it has finished, before any
        // spin can change the battle. The optional also serves as the flag that the wait below
        // looks at.
        auto capture = [this, &captured] { captured = Battle().CreateFullArchive(); };
        Orvel::Event::EventManager::AddListener<ApplyArchiveFinishEve>(this, capture);
        StartBattle(std::make_shared<Core::Archive::Archive>(saved));
        // EXPECT and not ASSERT: an early return here would skip the removal below and leave a
        // listener holding a reference to a local variable that is gone.
        EXPECT_TRUE(RunUntil([&captured] { return captured.has_value(); }));
        Orvel::Event::EventManager::RemoveListener<ApplyArchiveFinishEve>(this, capture);
        ASSERT_TRUE(captured);
        // Comparing the whole text means that any saved field lost or altered by the restore fails
        // the test.
        EXPECT_EQ(captured->ToText(), savedText);
        ++compared;
    }
    // Without this, the test would pass even if every battle had ended before its save.
    EXPECT_GE(compared, 3);
}

}  // namespace
