#pragma once
// GameRandomizer: every chance of a battle — new runes for the starting machine, the selection
// offers and the effects that add or transform runes; the item offered after a kill; and the spin
// itself (which runes of the machine are picked).
//
// Weights that depend on progress come from the role's level record (Conf_RoleLv quality weights
// for runes and items); GameRandomizerData adds per-rune weights, open item pools and the tutorial
// filters. Every draw uses engine::Random: draw(n) is an integer in [0, n), 0 for n ≤ 0.
// New runes and items get fresh uids and are not on the machine yet. Static, no state of its own
// (only the test override of the battle's role and items). Game thread only.

#include <memory>
#include <optional>
#include <vector>

#include "config/ConfigData/Conf_Qualitytype.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/ConfigData/Conf_RuneLottoType.h"
#include "config/ConfigData/Conf_RuneType.h"
#include "config/ConfigData/Conf_TargetIDType.h"
#include "engine/core/GlobalState.h"

class BaseRune;
class BaseProps;

// What the draws read of the running battle.
struct RandomizerBattleInfo {
    int roleId = 1;
    int roleLv = 1;
    // Conf_Item ids of the items the role holds.
    std::vector<int> heldPropsConfIds;
};

class GameRandomizer {
public:
    using RuneList = std::vector<std::shared_ptr<BaseRune>>;

    // Failed draws allowed in one GenerateRunes call before slots are given up.
    static constexpr int FailureBudget = 100;
    // Rounds of GenerateProps before it gives up.
    static constexpr int PropsAttempts = 101;

    // ---- Runes ----------------------------------------------------------------------------------------
    // `count` new runes, no kind twice while there are other candidates. Each slot draws a quality
    // (by the role level's weights, or uniformly among its qualities with ignoreLvQuality), takes
    // that quality's runes plus boosted runes of lower quality, and drops runes excluded from
    // `notShowType` generation, of another type / colour / hide type when given, and those the
    // tutorial switches exclude. A slot without candidates retries with a new draw until the
    // call's FailureBudget is spent; then every empty slot is given up with
    // "循环了100次,都没有合适的符文" (the list comes back shorter).
    static RuneList GenerateRunes(int count, std::optional<ConfigData::Conf_RuneType_Enum> runeType = std::nullopt,
                                  std::optional<ConfigData::Conf_RuneColorType_Enum> runeColorType = std::nullopt,
                                  std::optional<int> hideType = std::nullopt, bool ignoreLvQuality = false,
                                  ConfigData::Conf_RuneLottoType_Enum notShowType = ConfigData::Conf_RuneLottoType_Enum::NORMAL);
    // Runes named by an id type and id (effects, identity changes): RUNE gives exactly one rune of
    // that id; ATTRIBUTE / COLOR / HIDE_TYPE filter the generation above; QUALITY draws from that
    // quality only; FORM_PLATFORM copies kinds on the machine other than rune `uId` (its id must
    // be 0); id 0 (other types) is unfiltered generation. A type outside the enumeration is logged
    // and gives nothing.
    static RuneList GenerateRunes(int count, ConfigData::Conf_TargetIDType_Enum idType, int id, int uId = -1,
                                  bool ignoreLvQuality = false,
                                  ConfigData::Conf_RuneLottoType_Enum notShowType = ConfigData::Conf_RuneLottoType_Enum::NORMAL);
    // Runes of one quality only; stops with "这个品质没有符文" when it has none.
    static RuneList GenerateSpecifyQualityRunes(int count, ConfigData::Conf_Qualitytype_Enum quality);
    // Fresh runes of the kinds on the machine except rune `uId`, picked uniformly; stops with
    // "符文平台上没有符文" when there is none.
    static RuneList GenerateRunesByPlatformRunes(int count, int uId);
    // Weighted pick by m_weight + the rune's weight addition; null with "rune怎么会是空呢!!!" when
    // no effective weight is positive (or the list is empty).
    static const ConfigData::Conf_Rune_Struct* RandomRuneOnRuneList(const std::vector<const ConfigData::Conf_Rune_Struct*>& runeList);

    // ---- Items -------------------------------------------------------------------------------------------
    // The item offered after a kill: a quality drawn by the role level's item weights, then one of
    // its drawable items the role does not hold (unless repeatable), uniformly. A quality without
    // candidates is excluded and the draw repeats; null when no weight is left or after
    // PropsAttempts rounds.
    static std::unique_ptr<BaseProps> GenerateProps();

    // ---- The spin ----------------------------------------------------------------------------------------
    // Appends `count` picks of the machine's eligible runes to `selectedList`: each rune at most
    // once while the pool lasts, the pool refilled when it runs out. Nothing when none is eligible.
    static void LottoOnce(RuneList& selectedList, int count);
    // The runes on the machine that are not ignored and lie in its spin range; when the range
    // leaves none, the ignore-filtered runes; none (logged "全忽略了??逻辑有没有问题!") when
    // the machine holds runes and every one is ignored; none, silently, on an empty machine.
    static RuneList GetCanLottoRuneList();

    // ---- The battle's role and items -----------------------------------------------------------------------
    // From BattleManager when a battle with a role runs, else role 1 at level 1 holding nothing
    // (unless overridden).
    static RandomizerBattleInfo BattleInfo();
    // Replaces what BattleInfo answers (nullopt: back to the battle). Tests only.
    static void SetBattleInfoForTests(std::optional<RandomizerBattleInfo> info) {
        engine::GlobalState::Register(&ResetBattleInfo);
        _battleInfoForTests = std::move(info);
    }
    static void ResetBattleInfo() { _battleInfoForTests.reset(); }

private:
    inline static std::optional<RandomizerBattleInfo> _battleInfoForTests;
};
