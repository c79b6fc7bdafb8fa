// Saving a battle in the middle and resuming it: the resumed battle is the saved one, exactly.

#include "core/battle/BattleTestSupport.h"

#include <algorithm>

#include "core/battle/BattleArchiveManager.h"
#include "core/archive/ArchiveJson.h"
#include "core/archive/PPW.h"
#include "core/archive/PlayerData.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/effect/buff/BaseRoleBuff.h"
#include "core/effect/buff/RoleBuffFactory.h"

namespace {

using S = BattleStateEnum;
using Core::Archive::Archive;

// Brings a battle to a quiet point, fills it with varied state, and resumes an archive while
// catching what the new battle would save. Tests call PlayThenStop before EnrichState, since the
// latter works on a running battle in its role round.
class BattleSaveResumeTest : public BattleTest {
protected:
    // Plays `spins` spins with the built-in player, then stops in the next role round.
    void PlayThenStop(int spins) {
        Choices().autoSpin = true;
        StartBattle();
        ASSERT_TRUE(RunUntil([this, spins] {
            const S state = Battle().BattleState();
            // Waits for the end of a round, not just for the count, so that the last spin has been
            // played out before the player is stopped.
            return Battle().RoundNumber() >= spins && (state == S::RoleRoundEnd || state == S::KilledMonster);
        }, 60 * 3600));
        // Switched off between rounds: if this waited until the next role round, the player could
        // already have spun in it.
        Choices().autoSpin = false;
        ASSERT_TRUE(RunUntilState(S::RoleRound));
        ASSERT_TRUE(RunUntilEffectsIdle());
    }

    // Hands the item to the battle and runs its effects at once. The shared pointer returned lets
    // the caller change the item's counter later.
    std::shared_ptr<BaseProps> Obtain(int confId) {
        auto props = std::make_shared<BaseProps>(confId);
        Battle().ObtainProps(props);
        props->OnAddToPlatform();
        EffectExecutor::Ins()->SortAndExecute();
        return props;
    }

    // Places a new rune of `confId` on the first empty cell and lets its appear effects run.
    BaseRune* Place(int confId) {
        RunePlatform& platform = *RunePlatform::Current();
        auto rune = std::make_shared<BaseRune>(confId);
        for (int i = 0; i < RunePlatform::CellCount; ++i) {
            // Cells are tried row by row, four to a row: i = 5 gives cell (1, 1).
            const RuneCell cell{i % 4, i / 4};
            if (platform.Item(cell)) continue;
            // The position is set before the rune is handed over, as the call itself gets no cell.
            rune->SetPos(cell);
            platform.AddOrReplaceRune(rune, {}, false);
            return rune.get();
        }
        // A full machine gives null, so callers check the result before using it.
        return nullptr;
    }

    // Everything a save can hold beyond what the first spins made: items with counters and open
    // pools, a role buff from an item, rune buffs from a rune and from an item, changed colour and
    // counters, an ignored rune, a spin range and rune weight additions.
    void EnrichState() {
        std::shared_ptr<BaseProps> absorber = Obtain(103);
        std::shared_ptr<BaseProps> counter = Obtain(102);
        std::shared_ptr<BaseProps> slingshot = Obtain(101);
        ASSERT_TRUE(RunUntilEffectsIdle());
        // The counters are set once the items' effects have run out. The 3 is looked for again in
        // the saved archive, both as the item's count and as its effect's parameter.
        absorber->SetCount(3);
        counter->SetCount(2);
        GameRandomizerData::RuneWeightAddition(ConfigData::Conf_TargetIDType_Enum::RUNE, 1101, 7);
        GameRandomizerData::RuneWeightAddition(ConfigData::Conf_TargetIDType_Enum::QUALITY, 2, 3);

        // The buff names an item's effect as its source, so the save has to carry a link from the
        // role to that item.
        Battle().Role()->Data()->AddBuff(
            RoleBuffFactory::GetBuff("ResistFatalInjuryRoleBuff", absorber->EffectListReadOnly().front().get()));

        BaseRune* aura = Place(1301);
        BaseRune* plain = Place(1101);
        ASSERT_TRUE(aura && plain);
        ASSERT_TRUE(RunUntilEffectsIdle());
        BaseEffect* auraEffect = aura->Effects().front().get();
        // One buff comes from another rune's effect and the next from an item's effect, so that
        // both kinds of source have to be found again on resuming.
        plain->AddBuff(std::make_unique<AddDamageBuff>(*plain, auraEffect, 12));
        plain->AddBuff(std::make_unique<AddDamageBuff>(*plain, slingshot->EffectListReadOnly().front().get(), 4));
        plain->SetEffectNeedRoundNum(2);
        plain->SetEffectNeedBulletNum(1);
        plain->SetRuneColorType(ConfigData::Conf_RuneColorType_Enum::RED);
        RunePlatform::Current()->AddLottoIgnoreRune(plain);
        RunePlatform::Current()->SetLottoRange(ConfigData::Conf_EffectRangeType_Enum::CROSS);
        ASSERT_TRUE(RunUntilEffectsIdle());
    }

    // The archive the resumed battle would save right after it has been restored.
    Archive ResumeAndCapture(const Archive& saved) {
        std::optional<Archive> captured;
        // The archive is taken inside the event, at the moment the restore finishes. Taken after
        // the wait, it could already include changes made by the resumed round.
        auto capture = [this, &captured] { captured = Battle().CreateFullArchive(); };
        Orvel::Event::EventManager::AddListener<ApplyArchiveFinishEve>(this, capture);
        // The battle gets a copy, so the caller's archive stays as it was for later comparison.
        StartBattle(std::make_shared<Archive>(saved));
        EXPECT_TRUE(RunUntil([&captured] { return captured.has_value(); }));
        // The listener writes to a local variable, so it must not outlive this call.
        Orvel::Event::EventManager::RemoveListener<ApplyArchiveFinishEve>(this, capture);
        // If the event never came, the failed expectation is on record and an empty archive is
        // returned in place of reading a missing value.
        return captured.value_or(Archive{});
    }

    // Gives the highest rune uid in the archive, or 0 if it holds no runes.
    static int MaxRuneUid(const Archive& archive) {
        int uid = 0;
        for (const auto& rune : archive._runePlatformArchive._runeArchives) uid = std::max(uid, rune._uid);
        return uid;
    }
    static int MaxPropsUid(const Archive& archive) {
        int uid = 0;
        for (const auto& props : archive._propsArchives) uid = std::max(uid, props._uid);
        return uid;
    }
};

TEST_F(BattleSaveResumeTest, ResumedBattleSavesExactlyWhatWasSaved) {
    PlayThenStop(6);
    EnrichState();
    const Archive original = Battle().CreateFullArchive();
    const std::string originalText = original.ToText();
    // Written without a JSON tree, byte for byte what the tree would dump.
    std::string error;
    // The ordered JSON type keeps members in the order they were read. The default type sorts them
    // by name, and the dump could then differ from the text.
    const std::optional<nlohmann::ordered_json> tree = ArchiveJson::ParseObject(originalText, error);
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(ArchiveJson::Dump(*tree), originalText);

    // The save is meant to carry every kind of state.
    ASSERT_GE(original._propsArchives.size(), 3u);
    ASSERT_TRUE(original._roleArchive._buffArchives && !original._roleArchive._buffArchives->empty());
    // A monster without buffs is saved with no list at all, which is different from an empty list.
    EXPECT_FALSE(original._monsterArchive._buffArchives.has_value());
    const auto& runes = original._runePlatformArchive._runeArchives;
    EXPECT_TRUE(std::any_of(runes.begin(), runes.end(), [](const auto& rune) { return rune._buffArchives.size() >= 2; }));
    EXPECT_FALSE(original._runePlatformArchive._lottoIgnoreRuneArchives.empty());
    EXPECT_FALSE(original._randomizerDataArchive._runeWeightAdditionDic.empty());
    EXPECT_EQ(original._randomizerDataArchive._openingPools, std::vector<int>{1});
    const auto& props = original._propsArchives;
    EXPECT_TRUE(std::any_of(props.begin(), props.end(), [](const auto& p) {
        return p._count == 3 && !p._effectArchives.empty() && p._effectArchives.front()._intPar == std::vector<int>{3};
    }));

    BattleArchiveManager::SaveArchive(original);
    std::optional<Archive> stored = BattleArchiveManager::GetArchive();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, original);
    // Removed so that the check further down can show that the resumed round wrote no save of its
    // own.
    BattleArchiveManager::RemoveArchive();

    // A fresh run of the program: the uid counters start again at 0.
    BaseRune::ResetUIds();
    BaseProps::ResetState();
    const Archive resumed = ResumeAndCapture(*stored);
    EXPECT_EQ(resumed.ToText(), originalText);

    EXPECT_EQ(Battle().BattleState(), S::RoleRound);
    // A resumed battle passes through only the state before the role round and the role round
    // itself.
    EXPECT_EQ(States(), (std::vector<S>{S::BeforeRoleRound, S::RoleRound}));
    // The saved index counts from 0 and the level from 1, so index 0 is level 1.
    EXPECT_EQ(Battle().Level(), original._battleArchive._monsterIdIndex + 1);
    EXPECT_EQ(Battle().RoundNumber(), original._battleArchive._roundNumber);
    // Nothing is saved in the round that resumed.
    RunUntilEffectsIdle();
    EXPECT_FALSE(BattleArchiveManager::HasArchive());
    // New runes and items never reuse a restored uid.
    EXPECT_GT(BaseRune(1101).Uid(), MaxRuneUid(original));
    EXPECT_GT(BaseProps(101).Uid(), MaxPropsUid(original));
}

// A record of a bigger save made earlier: more items, runes, effects, buffs and values, every
// value other than now.
Archive BiggerAndStale(Archive archive) {
    const auto stale = [](auto& list) {
        // The copy is needed because inserting a vector's own range into itself is not allowed:
        // the insertion can invalidate the iterators it reads from.
        const auto copy = list;
        list.insert(list.end(), copy.begin(), copy.end());
    };
    const auto staleEffect = [](Core::Archive::EffectArchive& effect) {
        effect._id += 1;
        effect._intPar.push_back(99);
    };
    const auto staleBuff = [](Core::Archive::BuffArchive& buff) {
        buff._id += "Stale";
        buff._rune += 1;
        buff._effectSourceRune += 1;
        buff._effectSourceProps += 1;
        buff._effect += 1;
        buff._intPar = std::vector<int>{99};
        buff._longPar = std::vector<std::int64_t>{99};
    };
    // Doubles the list before changing it, so three items become six, each with wrong values. The
    // refill then has to shorten the list as well as overwrite it.
    stale(archive._propsArchives);
    for (auto& props : archive._propsArchives) {
        props._uid += 1;
        props._count += 1;
        // The blank effect is added before the loop, so it gets stale values too.
        props._effectArchives.emplace_back();
        for (auto& effect : props._effectArchives) staleEffect(effect);
    }
    auto& platform = archive._runePlatformArchive;
    stale(platform._runeArchives);
    for (auto& rune : platform._runeArchives) {
        rune._uid += 1;
        rune._colorType += 1;
        rune._posX += 1;
        rune._effectNeedBulletNum += 1;
        rune._effectNeedRoundNum += 1;
        rune._effectArchives.emplace_back();
        rune._buffArchives.emplace_back();
        for (auto& effect : rune._effectArchives) staleEffect(effect);
        for (auto& buff : rune._buffArchives) staleBuff(buff);
    }
    platform._lottoIgnoreRuneArchives.push_back(99);
    platform._lottoRange += 1;
    archive._roleArchive._hp += 1;
    // The fresh archive has no buff list for the monster, so the refill has to take this empty one
    // away again.
    archive._monsterArchive._buffArchives.emplace();
    archive._battleArchive._roundNumber += 1;
    return archive;
}

TEST_F(BattleSaveResumeTest, SaveBuiltIntoTheRecordOfABiggerEarlierSaveKeepsNothingOfIt) {
    PlayThenStop(6);
    EnrichState();
    const Archive fresh = Battle().CreateFullArchive();
    ASSERT_FALSE(fresh._runePlatformArchive._runeArchives.empty());
    Archive reused = BiggerAndStale(fresh);
    // Guards the test itself: if the two were equal here, the comparison after the refill would
    // prove nothing.
    ASSERT_NE(reused, fresh);
    // Writes into the existing record instead of returning a new one, so anything it fails to set
    // would keep its stale value.
    Battle().FillFullArchive(reused);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused.ToText(), fresh.ToText());
}

TEST_F(BattleSaveResumeTest, MonsterPastTheTableResumesAsTheSameGeneratedMonster) {
    PlayThenStop(1);
    Archive saved = Battle().CreateFullArchive();
    int sourceId = 0;
    const ConfigData::Conf_Monster_Struct* generated = ConfMonsterDataCache::GetStructByIndex(40, sourceId);
    ASSERT_TRUE(generated);
    // Name and HP are copied out because the cache the pointer leads into is reset before they are
    // compared.
    const std::string prefab = generated->prefabName();
    const int hp = generated->hp();
    saved._battleArchive._monsterIdIndex = 40;
    // The archive keeps the id of the record the monster was generated from. Together with the
    // index it has to be enough to build the same monster again.
    saved._battleArchive._monsterConfId = sourceId;
    // A value of its own for the HP shows that the saved figure is restored, and not the maximum.
    saved._monsterArchive._hp = 17;
    EndBattle();
    // Another run of the program would draw another monster for position 40.
    ConfMonsterDataCache::ResetState();

    ResumeAndCapture(saved);
    EXPECT_EQ(Battle().Level(), 41);
    const MonsterData& data = *Battle().Monster()->Data();
    EXPECT_EQ(data.MonsterConf().prefabName(), prefab);
    EXPECT_EQ(data.MaxHp(), hp);
    EXPECT_EQ(data.Hp(), 17);
}

TEST_F(BattleSaveResumeTest, DeadRoleWithTheLastHitGrantedResumesIntoThatRound) {
    PlayThenStop(1);
    Archive saved = Battle().CreateFullArchive();
    // HP and the death flag are changed together to keep the role consistent. The last-hit flag is
    // what lets the battle go on with a dead role.
    saved._roleArchive._hp = 0;
    saved._roleArchive._isDie = true;
    saved._battleArchive._isLastHit = true;
    EndBattle();

    ResumeAndCapture(saved);
    EXPECT_EQ(Battle().BattleState(), S::RoleRound);
    EXPECT_TRUE(Battle().IsLastHit());
    EXPECT_EQ(Battle().Role()->Data()->Hp(), 0);
    EXPECT_TRUE(Battle().Role()->IsDie());
}

// One save per class of bad value, each valid JSON of the right types: every one is refused with
// its first bad member, kept aside, never offered again, and the profile and a new battle go on.
struct BadSave {
    const char* what;
    const char* member;  // the path the report names
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*spoil)(nlohmann::ordered_json& save);
};

// Each row spoils one thing in a good save and gives the path the report must name, with list
// positions counted from 0. If several members are bad, the first one checked is named: an empty
// object lacks everything, yet a.a is reported. Values of 2147483647 fit a 32-bit int but leave no
// room to count up by one, so they are refused as well.
const BadSave BadSaves[] = {
    {"monster alive at 0 HP", "c.c", [](nlohmann::ordered_json& s) { s["c"]["c"] = 0; }},
    {"monster alive below 0 HP", "c.c", [](nlohmann::ordered_json& s) { s["c"]["c"] = -5; }},
    {"monster HP missing", "c.c", [](nlohmann::ordered_json& s) { s["c"].erase("c"); }},
    {"monster dead with HP", "c.c", [](nlohmann::ordered_json& s) { s["c"]["a"] = true; }},
    {"unknown role", "a.a", [](nlohmann::ordered_json& s) { s["a"]["a"] = 777; }},
    {"empty object", "a.a", [](nlohmann::ordered_json& s) { s = nlohmann::ordered_json::object(); }},
    {"unknown monster record", "a.c", [](nlohmann::ordered_json& s) { s["a"]["c"] = 0; }},
    {"monster index at the 32-bit limit", "a.b", [](nlohmann::ordered_json& s) { s["a"]["b"] = 2147483647; }},
    {"kill count at the 32-bit limit", "a.f", [](nlohmann::ordered_json& s) { s["a"]["f"] = 2147483647; }},
    {"round counter negative", "a.d", [](nlohmann::ordered_json& s) { s["a"]["d"] = -2147483648LL; }},
    {"rune uid at the 32-bit limit", "e.a[0].a", [](nlohmann::ordered_json& s) { s["e"]["a"][0]["a"] = 2147483647; }},
    {"item uid at the 32-bit limit", "d[0].b", [](nlohmann::ordered_json& s) { s["d"][0]["b"] = 2147483647; }},
    {"role level past any counting", "b.b", [](nlohmann::ordered_json& s) { s["b"]["b"] = 2147483647; }},
    {"unknown rune", "e.a[0].b", [](nlohmann::ordered_json& s) { s["e"]["a"][0]["b"] = 999; }},
    {"rune off the grid", "e.a[0].d", [](nlohmann::ordered_json& s) { s["e"]["a"][0]["d"] = 4; }},
    {"two runes on one cell", "e.a[1].d",
     [](nlohmann::ordered_json& s) {
         // Both coordinates are copied, since runes may share a single one of them. The report
         // blames the second rune, the one that finds the cell taken.
         s["e"]["a"][1]["d"] = s["e"]["a"][0]["d"];
         s["e"]["a"][1]["e"] = s["e"]["a"][0]["e"];
     }},
    {"two runes with one uid", "e.a[1].a", [](nlohmann::ordered_json& s) { s["e"]["a"][1]["a"] = s["e"]["a"][0]["a"]; }},
    {"unknown buff class", "b.d[0].a", [](nlohmann::ordered_json& s) { s["b"]["d"][0]["a"] = "NoSuchBuff"; }},
    {"unknown effect", "d[0].a[0].a", [](nlohmann::ordered_json& s) { s["d"][0]["a"][0]["a"] = -1; }},
    {"ignore list naming no rune", "e.b[0]", [](nlohmann::ordered_json& s) { s["e"]["b"][0] = 123456; }},
    {"more items than a battle holds", "d", [](nlohmann::ordered_json& s) {
         // The copies also repeat the first item's uid, but the path is the list itself, so the
         // size has to be checked before the single items.
         for (int i = 0; i < 300; ++i) s["d"].push_back(s["d"][0]);
     }},
};

TEST_F(BattleSaveResumeTest, ASaveWithABadValueIsSetAsideAndANewBattleGoesOn) {
    PlayThenStop(6);
    EnrichState();
    const nlohmann::ordered_json good = nlohmann::ordered_json::parse(Battle().CreateFullArchive().ToText());
    // Some rows change the second rune, so the good save needs at least two.
    ASSERT_GE(good["e"]["a"].size(), 2u);
    EndBattle();
    // The pass count and the guide flag stand for progress that a refused save must leave alone.
    PlayerData::Ins().SetMaxPassCount(17);
    PPW::SetBool("Guide_Finish", true);
    const std::string profile = PPW::GetString(PlayerData::StoreKey);

    for (const BadSave& bad : BadSaves) {
        SCOPED_TRACE(bad.what);
        // Every row starts from its own copy of the good save, so faults don't add up.
        nlohmann::ordered_json spoilt = good;
        bad.spoil(spoilt);
        const std::string text = spoilt.dump();
        // The text goes straight into the store, past SaveArchive, as if a bad save were already
        // there when the program starts.
        PPW::SetString(BattleArchiveManager::ArchiveKey, text);
        PPW::SetInt(BattleArchiveManager::LevelKey, 5);

        ConfigTest::ErrorLogCapture errors;
        EXPECT_FALSE(BattleArchiveManager::GetArchive());
        ASSERT_EQ(errors.Errors().size(), 1u);
        // The bracket before the path and the colon after it make the whole path match, so a
        // longer path that merely contains this one doesn't count.
        EXPECT_NE(errors.Errors()[0].find(std::string("(") + bad.member + ": "), std::string::npos) << errors.Errors()[0];
        EXPECT_EQ(PPW::GetString(BattleArchiveManager::CorruptBackupKey), text);
        EXPECT_FALSE(BattleArchiveManager::HasArchive()) << "offered again";
        EXPECT_FALSE(PPW::HasKey(BattleArchiveManager::ArchiveKey));
        EXPECT_EQ(PPW::GetString(PlayerData::StoreKey), profile);
        EXPECT_TRUE(PPW::GetBool("Guide_Finish"));
    }

    // The good save itself still passes, and a new battle plays on from the same profile.
    PPW::SetString(BattleArchiveManager::ArchiveKey, good.dump());
    PPW::SetInt(BattleArchiveManager::LevelKey, 5);
    EXPECT_TRUE(BattleArchiveManager::GetArchive());
    // PlayThenStop left the player switched off, and without it the new battle would never reach
    // round 3.
    Choices().autoSpin = true;
    StartBattle();
    EXPECT_TRUE(RunUntil([this] { return Battle().RoundNumber() >= 3; }, 60 * 3600));
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 17);
}

}  // namespace
