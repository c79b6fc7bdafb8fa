#include "core/effect/EffectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "config/ConfigData/ConfEnum.h"
#include "core/effect/EffectTestFixture.h"
#include "core/effect/aura/AddAtkForTargetEffect.h"
#include "core/effect/aura/AllRuneColorToReplaceRuneColorEffect.h"
#include "core/effect/aura/ChangeChangeIdentityTargetEffect.h"
#include "core/effect/aura/InvalidateTheEffectIdEffect.h"
#include "core/effect/aura/MultiplyAtkForTargetEffect.h"
#include "core/effect/aura/TargetRuneEffectAddContinuousTriggerProbabilityEffect.h"
#include "core/effect/aura/TargetRuneEffectProbabilityAddByTargetCountEffect.h"
#include "core/effect/aura/TargetRuneEffectProbabilityAddEffect.h"
#include "core/effect/aura/TargetRuneEffectRoundReduceNEffect.h"
#include "core/effect/bullet/AddOnceLottoWeightByBulletCountEffect.h"
#include "core/effect/bullet/AdditionalEmissionBulletEffect.h"
#include "core/effect/bullet/EmissionBulletAdditionalDamageEffect.h"
#include "core/effect/bullet/HaveOtherRuneCantRandomSelfEffect.h"
#include "core/effect/bullet/SetLottoRangeOnOnlyOwnedTargetRuneEffect.h"
#include "core/effect/bullet/SupplementBulletEffect.h"
#include "core/effect/bullet/TargetRuneRandomWeightAdditionEffect.h"
#include "core/effect/damage/AddAtkAndDestroyTargetEffect.h"
#include "core/effect/damage/AddAtkOnTargetDestroyEffect.h"
#include "core/effect/damage/AddDamageOnFinishLottoEffect.h"
#include "core/effect/damage/AtkAddAllTargetDamageEffect.h"
#include "core/effect/damage/MultiplyDamageByAbsorbPropsCountEffect.h"
#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"
#include "core/effect/damage/MultiplyDamageByRoundDestroyRuneCountEffect.h"
#include "core/effect/damage/MultiplyDamageBySelfDamageEffect.h"
#include "core/effect/lotto/AbsorbReplaceEffect.h"
#include "core/effect/lotto/ReplaceRuneByDirectionInLottoResultEffect.h"
#include "core/effect/lotto/ReplaceTargetInLottoResultEffect.h"
#include "core/effect/lotto/ResistFatalInjuryEffect.h"
#include "core/effect/lotto/RoleResurrectionEffect.h"
#include "core/effect/round/AddRuneRandomPosByRoundEffect.h"
#include "core/effect/round/ChangeIdentityByRoundEffect.h"
#include "core/effect/round/DestroyTargetByRoundEffect.h"
#include "core/effect/round/SelectAddRuneByRoundEffect.h"
#include "core/effect/spawn/AddRuneRandomPosOnTargetRuneDestroyEffect.h"
#include "core/effect/spawn/ChangeIdentityOnDestroyTargetCountReachNEffect.h"
#include "core/effect/spawn/DestroySelfOnRangeHasTargetEffect.h"
#include "core/effect/spawn/DestroyTargetRuneAndAddRuneRandomPosEffect.h"
#include "core/effect/spawn/OnAddRuneFailAddAtkEffect.h"
#include "core/effect/spawn/OnRandomAddRuneIsDemonDestroySelfEffect.h"

namespace {

using ConfigData::Conf_Effect_Struct;
using ConfigData::Conf_EffectRangeType_Enum;
using ConfigData::Conf_EffectType_Enum;
using ConfigData::Conf_TargetGroupType_Enum;
using ConfigData::Conf_TriggerType_Enum;

Conf_Effect_Struct Row(int id, Conf_EffectType_Enum type, Conf_TriggerType_Enum trigger, std::vector<int> params,
                       int special = 0) {
    return Conf_Effect_Struct(id, type, trigger, std::move(params), Conf_EffectRangeType_Enum::ALL,
                              Conf_TargetGroupType_Enum::ALL, special);
}

class EffectFactoryTest : public EffectTest {};

// The class of each type, with a row its constructor accepts without complaint (all parameters 1).
struct BuiltCase {
    Conf_EffectType_Enum type;
    Conf_TriggerType_Enum trigger;
    std::size_t params;
    const std::type_info& cls;
    // The executor priority such a row gives (types 1 and 998 take it from a parameter).
    int priority;
};

TEST_F(EffectFactoryTest, EveryTypeMakesItsClassAndAcceptsItsOwnRow) {
    const std::vector<BuiltCase> cases{
        {Conf_EffectType_Enum::ABSORB_REPLACE, Conf_TriggerType_Enum::FINISH_SELECT, 3, typeid(AbsorbReplaceEffect), 1},
        {Conf_EffectType_Enum::ADD_ATK_ON_TARGET_DESTROY, Conf_TriggerType_Enum::APPEAR, 3, typeid(AddAtkOnTargetDestroyEffect), 0},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, Conf_TriggerType_Enum::DISAPPEAR, 4, typeid(MultiplyDamageByDestroyTargetCountEffect), 0},
        {Conf_EffectType_Enum::ADD_ATK_AND_DESTROY_TARGET, Conf_TriggerType_Enum::ROUND_BEGIN, 5, typeid(AddAtkAndDestroyTargetEffect), 0},
        {Conf_EffectType_Enum::CHANGE_IDENTITY_BY_ROUND, Conf_TriggerType_Enum::ROUND_BEGIN, 3, typeid(ChangeIdentityByRoundEffect), 0},
        {Conf_EffectType_Enum::DESTROY_TARGET_BY_ROUND, Conf_TriggerType_Enum::USE, 5, typeid(DestroyTargetByRoundEffect), 0},
        {Conf_EffectType_Enum::ADD_RUNE_RANDOM_POS_BY_ROUND, Conf_TriggerType_Enum::DISAPPEAR, 4, typeid(AddRuneRandomPosByRoundEffect), 0},
        {Conf_EffectType_Enum::SELECT_ADD_RUNE_BY_ROUND, Conf_TriggerType_Enum::ROUND_BEGIN, 4, typeid(SelectAddRuneByRoundEffect), 0},
        {Conf_EffectType_Enum::MULTIPLY_ATK_FOR_TARGET, Conf_TriggerType_Enum::USE, 3, typeid(MultiplyAtkForTargetEffect), 0},
        {Conf_EffectType_Enum::ADD_ATK_FOR_TARGET, Conf_TriggerType_Enum::APPEAR, 3, typeid(AddAtkForTargetEffect), 0},
        {Conf_EffectType_Enum::REPLACE_TARGET_IN_LOTTO_RESULT, Conf_TriggerType_Enum::FINISH_SELECT, 3, typeid(ReplaceTargetInLottoResultEffect), 0},
        {Conf_EffectType_Enum::DESTROY_SELF_ON_RANGE_HAS_TARGET, Conf_TriggerType_Enum::ROUND_BEGIN, 2, typeid(DestroySelfOnRangeHasTargetEffect), 0},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_SELF_DAMAGE, Conf_TriggerType_Enum::DISAPPEAR, 2, typeid(MultiplyDamageBySelfDamageEffect), 0},
        {Conf_EffectType_Enum::ADD_DAMAGE_ON_FINISH_LOTTO, Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, 1, typeid(AddDamageOnFinishLottoEffect), 0},
        {Conf_EffectType_Enum::ADD_RUNE_RANDOM_POS_ON_TARGET_RUNE_DESTROY, Conf_TriggerType_Enum::APPEAR, 6, typeid(AddRuneRandomPosOnTargetRuneDestroyEffect), 0},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ABSORB_PROPS_COUNT, Conf_TriggerType_Enum::USE, 2, typeid(MultiplyDamageByAbsorbPropsCountEffect), 0},
        {Conf_EffectType_Enum::TARGET_RUNE_EFFECT_PROBABILITY_ADD, Conf_TriggerType_Enum::APPEAR, 3, typeid(TargetRuneEffectProbabilityAddEffect), 0},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ROUND_DESTROY_RUNE_COUNT, Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, 1, typeid(MultiplyDamageByRoundDestroyRuneCountEffect), 0},
        {Conf_EffectType_Enum::ROLE_RESURRECTION, Conf_TriggerType_Enum::ROLE_DIE, 0, typeid(RoleResurrectionEffect), 0},
        {Conf_EffectType_Enum::RESIST_FATAL_INJURY, Conf_TriggerType_Enum::APPEAR, 0, typeid(ResistFatalInjuryEffect), 0},
        {Conf_EffectType_Enum::INVALIDATE_THE_EFFECT_ID, Conf_TriggerType_Enum::APPEAR, 1, typeid(InvalidateTheEffectIdEffect), 0},
        {Conf_EffectType_Enum::DESTROY_TARGET_RUNE_AND_ADD_RUNE_RANDOM_POS, Conf_TriggerType_Enum::ROUND_BEGIN, 7, typeid(DestroyTargetRuneAndAddRuneRandomPosEffect), 0},
        {Conf_EffectType_Enum::CHANGE_CHANGE_IDENTITY_TARGET, Conf_TriggerType_Enum::APPEAR, 4, typeid(ChangeChangeIdentityTargetEffect), 0},
        {Conf_EffectType_Enum::ADD_ONCE_LOTTO_WEIGHT_BY_BULLET_COUNT, Conf_TriggerType_Enum::APPEAR, 3, typeid(AddOnceLottoWeightByBulletCountEffect), 0},
        {Conf_EffectType_Enum::ADDITIONAL_EMISSION_BULLET, Conf_TriggerType_Enum::APPEAR, 3, typeid(AdditionalEmissionBulletEffect), 0},
        {Conf_EffectType_Enum::SUPPLEMENT_BULLET, Conf_TriggerType_Enum::ROUND_BEGIN, 3, typeid(SupplementBulletEffect), 0},
        {Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE, Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, 3, typeid(EmissionBulletAdditionalDamageEffect), 0},
        {Conf_EffectType_Enum::REPLACE_RUNE_BY_DIRECTION_IN_LOTTO_RESULT, Conf_TriggerType_Enum::FINISH_SELECT, 1, typeid(ReplaceRuneByDirectionInLottoResultEffect), 0},
        {Conf_EffectType_Enum::SET_LOTTO_RANGE_ON_ONLY_OWNED_TARGET_RUNE, Conf_TriggerType_Enum::APPEAR, 3, typeid(SetLottoRangeOnOnlyOwnedTargetRuneEffect), 0},
        {Conf_EffectType_Enum::TARGET_RUNE_RANDOM_WEIGHT_ADDITION, Conf_TriggerType_Enum::APPEAR, 3, typeid(TargetRuneRandomWeightAdditionEffect), 0},
        {Conf_EffectType_Enum::TARGET_RUNE_EFFECT_ADD_CONTINUOUS_TRIGGER_PROBABILITY, Conf_TriggerType_Enum::APPEAR, 3, typeid(TargetRuneEffectAddContinuousTriggerProbabilityEffect), 0},
        {Conf_EffectType_Enum::TARGET_RUNE_EFFECT_ROUND_REDUCE_N, Conf_TriggerType_Enum::APPEAR, 3, typeid(TargetRuneEffectRoundReduceNEffect), 0},
        {Conf_EffectType_Enum::TARGET_RUNE_EFFECT_PROBABILITY_ADD_BY_TARGET_COUNT, Conf_TriggerType_Enum::APPEAR, 3, typeid(TargetRuneEffectProbabilityAddByTargetCountEffect), 0},
        {Conf_EffectType_Enum::ON_RANDOM_ADD_RUNE_IS_DEMON_DESTROY_SELF, Conf_TriggerType_Enum::ROUND_BEGIN, 5, typeid(OnRandomAddRuneIsDemonDestroySelfEffect), 0},
        {Conf_EffectType_Enum::CHANGE_IDENTITY_ON_DESTROY_TARGET_COUNT_REACH_N, Conf_TriggerType_Enum::ROUND_BEGIN, 5, typeid(ChangeIdentityOnDestroyTargetCountReachNEffect), 0},
        {Conf_EffectType_Enum::ON_ADD_RUNE_FAIL_ADD_ATK, Conf_TriggerType_Enum::ROUND_BEGIN, 4, typeid(OnAddRuneFailAddAtkEffect), 0},
        {Conf_EffectType_Enum::ATK_ADD_ALL_TARGET_DAMAGE, Conf_TriggerType_Enum::APPEAR, 2, typeid(AtkAddAllTargetDamageEffect), 0},
        {Conf_EffectType_Enum::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR, Conf_TriggerType_Enum::USE, 1, typeid(AllRuneColorToReplaceRuneColorEffect), 1},
        {Conf_EffectType_Enum::HAVE_OTHER_RUNE_CANT_RANDOM_SELF, Conf_TriggerType_Enum::APPEAR, 0, typeid(HaveOtherRuneCantRandomSelfEffect), 0},
    };
    ASSERT_EQ(cases.size(), EffectFactory::ListTypes().size());
    ASSERT_EQ(cases.size(), ConfigData::EnumMembers<Conf_EffectType_Enum>().size());
    for (const BuiltCase& c : cases) {
        SCOPED_TRACE(std::string(ConfigData::EnumName(c.type)));
        const auto effect = EffectFactory::GetEffect(Row(40, c.type, c.trigger, std::vector<int>(c.params, 1)));
        ASSERT_NE(effect, nullptr);
        const BaseEffect& built = *effect;
        EXPECT_EQ(typeid(built), c.cls);
        EXPECT_EQ(effect->Id(), 40);
        EXPECT_EQ(effect->Priority(), c.priority);
    }
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EffectFactoryTest, EveryTypeOfTheEnumerationHasAClassAndOthersAreReportedByValue) {
    for (const auto& member : ConfigData::EnumMembers<Conf_EffectType_Enum>()) {
        SCOPED_TRACE(std::string(member.name));
        EXPECT_NE(EffectFactory::GetBaseEffect(Row(1, member.value, Conf_TriggerType_Enum::APPEAR, {})), nullptr);
    }
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现的效果"), 0);
    // A number outside the enumeration is named by its value.
    EXPECT_EQ(EffectFactory::GetBaseEffect(Row(1, Conf_EffectType_Enum{500}, Conf_TriggerType_Enum::APPEAR, {})), nullptr);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现的效果: 500"), 1);
}

TEST_F(EffectFactoryTest, ConstructorChecksReportWrongParameterCountAndTrigger) {
    const auto effect = EffectFactory::GetEffect(
        Row(5, Conf_EffectType_Enum::ADD_DAMAGE_ON_FINISH_LOTTO, Conf_TriggerType_Enum::USE, {1, 2}));
    ASSERT_NE(effect, nullptr);  // built anyway
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果参数数量错误,效果ID: 5"), 1);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果没有实现 USE 触发逻辑"), 1);
}

TEST_F(EffectFactoryTest, UnknownSpecialVariantsFallBackToThePlainClass) {
    const auto missile = EffectFactory::GetEffect(Row(3, Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT,
                                                      Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, {0, 0, 1, 0}, 7));
    ASSERT_NE(missile, nullptr);
    const BaseEffect& missileEffect = *missile;
    EXPECT_EQ(typeid(missileEffect), typeid(MultiplyDamageByDestroyTargetCountEffect));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现的'特殊'效果: 7"), 1);

    const auto plain = EffectFactory::GetEffect(
        Row(4, Conf_EffectType_Enum::ADD_ATK_ON_TARGET_DESTROY, Conf_TriggerType_Enum::APPEAR, {0, 0, 1}, 1));
    ASSERT_NE(plain, nullptr);
    const BaseEffect& plainEffect = *plain;
    EXPECT_EQ(typeid(plainEffect), typeid(AddAtkOnTargetDestroyEffect));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现'特殊'效果: ADD_ATK_ON_TARGET_DESTROY,特殊效果ID: 1"), 1);
}

TEST_F(EffectFactoryTest, LookupByIdUsesTheTableAndMissingRowsGiveNothing) {
    InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":12,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[3]}])");
    const auto effect = EffectFactory::GetEffect(12);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->EffectStruct().paramDataList(), std::vector<int>{3});
    EXPECT_EQ(EffectFactory::GetEffect(13), nullptr);
}

// The shipped effect table: every row builds a class whose constructor checks pass.
TEST_F(EffectFactoryTest, ShippedContentResolvesAsExpected) {
    ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ResetState();
    engine::Assets::SetRoots({RR_ASSET_DIR});
    const ConfigData::Conf_Effect* table = ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ins();
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->DataList().empty());
    for (const Conf_Effect_Struct& row : table->DataList()) {
        SCOPED_TRACE("effect " + std::to_string(row.id()));
        engine::test::CapturedLog log;
        EXPECT_NE(EffectFactory::GetEffect(row), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
