/*
 * Turns configuration rows into effect objects and checks which class comes out and what is logged
 * on the way. The factory picks the class by effect type, and a non-zero special id asks for a
 * variant, with the plain class as the fallback. A type that is not built gives null and an error,
 * whereas a row with wrong parameters or trigger still gives an object, so the log has to be read
 * next to the pointer. The factory's own type lists decide which outcome is expected, both for the
 * enumeration and for the shipped table.
 */
#include "core/effect/EffectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "config/ConfigData/ConfEnum.h"
#include "core/effect/EffectTestFixture.h"
#include "core/effect/damage/AddAtkAndDestroyTargetEffect.h"
#include "core/effect/damage/AddAtkOnTargetDestroyEffect.h"
#include "core/effect/damage/AddDamageOnFinishLottoEffect.h"
#include "core/effect/damage/AtkAddAllTargetDamageEffect.h"
#include "core/effect/damage/MultiplyDamageByAbsorbPropsCountEffect.h"
#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"
#include "core/effect/damage/MultiplyDamageByRoundDestroyRuneCountEffect.h"
#include "core/effect/damage/MultiplyDamageBySelfDamageEffect.h"

namespace {

using ConfigData::Conf_Effect_Struct;
using ConfigData::Conf_EffectRangeType_Enum;
using ConfigData::Conf_EffectType_Enum;
using ConfigData::Conf_TargetGroupType_Enum;
using ConfigData::Conf_TriggerType_Enum;

// Range and target group are fixed to ALL because these tests vary only type, trigger, parameters
// and special id. A special id of 0 asks for no variant.
Conf_Effect_Struct Row(int id, Conf_EffectType_Enum type, Conf_TriggerType_Enum trigger, std::vector<int> params,
                       int special = 0) {
    return Conf_Effect_Struct(id, type, trigger, std::move(params), Conf_EffectRangeType_Enum::ALL,
                              Conf_TargetGroupType_Enum::ALL, special);
}

// Asks the factory's own list, so a newly registered type moves to the "built" branch of the tests
// without an edit here.
bool IsBuilt(Conf_EffectType_Enum type) {
    const auto types = EffectFactory::ListTypes();
    return std::any_of(types.begin(), types.end(), [type](const EffectFactory::Entry& e) { return e.type == type; });
}

// Type and special id must match together, since the same special id can be used under different
// types.
bool IsSpecialBuilt(const Conf_Effect_Struct& row) {
    const auto types = EffectFactory::ListSpecialTypes();
    return std::any_of(types.begin(), types.end(), [&row](const EffectFactory::SpecialEntry& e) {
        return e.type == row.effectType() && e.specialEffectsId == row.specialEffectsId();
    });
}

class EffectFactoryTest : public EffectTest {};

// The class of each built type, with a row its constructor accepts without complaint.
struct BuiltCase {
    Conf_EffectType_Enum type;
    Conf_TriggerType_Enum trigger;
    // Only the number of parameters matters here; the test fills each one with 1.
    std::size_t params;
    // A type_info cannot be copied, hence the reference. The objects that typeid refers to live
    // until the program ends, so it cannot dangle.
    const std::type_info& cls;
};

TEST_F(EffectFactoryTest, EveryBuiltTypeMakesItsClassAndAcceptsItsOwnRow) {
    const std::vector<BuiltCase> cases{
        {Conf_EffectType_Enum::ADD_ATK_ON_TARGET_DESTROY, Conf_TriggerType_Enum::APPEAR, 3, typeid(AddAtkOnTargetDestroyEffect)},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, Conf_TriggerType_Enum::DISAPPEAR, 4,
         typeid(MultiplyDamageByDestroyTargetCountEffect)},
        {Conf_EffectType_Enum::ADD_ATK_AND_DESTROY_TARGET, Conf_TriggerType_Enum::ROUND_BEGIN, 5,
         typeid(AddAtkAndDestroyTargetEffect)},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_SELF_DAMAGE, Conf_TriggerType_Enum::DISAPPEAR, 2,
         typeid(MultiplyDamageBySelfDamageEffect)},
        {Conf_EffectType_Enum::ADD_DAMAGE_ON_FINISH_LOTTO, Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, 1,
         typeid(AddDamageOnFinishLottoEffect)},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ABSORB_PROPS_COUNT, Conf_TriggerType_Enum::USE, 2,
         typeid(MultiplyDamageByAbsorbPropsCountEffect)},
        {Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ROUND_DESTROY_RUNE_COUNT, Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, 1,
         typeid(MultiplyDamageByRoundDestroyRuneCountEffect)},
        {Conf_EffectType_Enum::ATK_ADD_ALL_TARGET_DAMAGE, Conf_TriggerType_Enum::APPEAR, 2, typeid(AtkAddAllTargetDamageEffect)},
    };
    // Ties the list above to the factory: registering a type without adding its case stops the
    // test here instead of leaving the type unchecked.
    ASSERT_EQ(cases.size(), EffectFactory::ListTypes().size());
    for (const BuiltCase& c : cases) {
        SCOPED_TRACE(std::string(ConfigData::EnumName(c.type)));
        const auto effect = EffectFactory::GetEffect(Row(40, c.type, c.trigger, std::vector<int>(c.params, 1)));
        ASSERT_NE(effect, nullptr);
        // Through a reference to a polymorphic base, typeid yields the runtime class, so the next
        // check compares the class that was built and not BaseEffect.
        const BaseEffect& built = *effect;
        EXPECT_EQ(typeid(built), c.cls);
        EXPECT_EQ(effect->Id(), 40);
        EXPECT_EQ(effect->Priority(), 0);
    }
    // Counted once over the whole loop: a single constructor complaint from any of the rows makes
    // it fail.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EffectFactoryTest, EveryTypeOfTheEnumerationResolvesOrIsReportedByName) {
    for (const auto& member : ConfigData::EnumMembers<Conf_EffectType_Enum>()) {
        SCOPED_TRACE(std::string(member.name));
        // A fresh capture for each type starts the counts at zero, so an error from an earlier
        // type cannot satisfy or spoil the checks of this one.
        engine::test::CapturedLog log;
        const auto effect = EffectFactory::GetBaseEffect(Row(1, member.value, Conf_TriggerType_Enum::APPEAR, {}));
        if (IsBuilt(member.value)) {
            EXPECT_NE(effect, nullptr);
            // Only the "not implemented" text is ruled out. The row has no parameters and a fixed
            // trigger, which do not suit every class, so constructor checks may log other errors.
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "未实现的效果"), 0);
        } else {
            EXPECT_EQ(effect, nullptr);
            // An assertion and not an expectation, because the next line calls back(), which needs
            // at least one message.
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_EQ(log.Messages().back().text, "未实现的效果: " + std::string(member.name));
        }
    }
    // A number outside the enumeration is named by its value.
    EXPECT_EQ(EffectFactory::GetBaseEffect(Row(1, Conf_EffectType_Enum{500}, Conf_TriggerType_Enum::APPEAR, {})), nullptr);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现的效果: 500"), 1);
}

TEST_F(EffectFactoryTest, ConstructorChecksReportWrongParameterCountAndTrigger) {
    // This type accepts one parameter and AFTER_ROLE_ATTACK, as in the table of built cases. Two
    // parameters with USE break both rules, and each is reported on its own; the first error does
    // not hide the second.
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
    // The wording depends on the type: the case above logs only the special id, this one the type
    // name and the id. Neither text contains the other, so a search for one does not find both.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现'特殊'效果: ADD_ATK_ON_TARGET_DESTROY,特殊效果ID: 1"), 1);
}

TEST_F(EffectFactoryTest, LookupByIdUsesTheTableAndMissingRowsGiveNothing) {
    // Enumerators are stored as plain numbers in the table rows. Only id 12 exists, so the lookup
    // of 13 below takes the missing-row path.
    InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":12,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[3]}])");
    const auto effect = EffectFactory::GetEffect(12);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->EffectStruct().paramDataList(), std::vector<int>{3});
    EXPECT_EQ(EffectFactory::GetEffect(13), nullptr);
}

// The shipped effect table: every row either builds a class whose constructor checks pass, or
// belongs to a family that is reported as not built. A special variant that is not built yet is
// reported and its plain class built instead.
TEST_F(EffectFactoryTest, ShippedContentResolvesAsExpected) {
    // SetUp installed an empty effect table. It has to be dropped before ins() is called, so that
    // the rows are loaded from the asset directory set on the next line.
    ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ResetState();
    engine::Assets::SetRoots({RR_ASSET_DIR});
    const ConfigData::Conf_Effect* table = ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ins();
    ASSERT_NE(table, nullptr);
    // With no rows the loop would pass without checking anything.
    ASSERT_FALSE(table->DataList().empty());
    for (const Conf_Effect_Struct& row : table->DataList()) {
        SCOPED_TRACE("effect " + std::to_string(row.id()));
        engine::test::CapturedLog log;
        const auto effect = EffectFactory::GetEffect(row);
        // Exactly one error is expected when a row names a variant the factory does not list, and
        // none otherwise: special id 0 gives 0, an unlisted id such as 7 gives 1.
        const int specialErrors = row.specialEffectsId() != 0 && !IsSpecialBuilt(row) ? 1 : 0;
        if (IsBuilt(row.effectType())) {
            EXPECT_NE(effect, nullptr);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "未实现的'特殊'效果: "), specialErrors);
            // The total equals the count of special-variant errors, so a parameter or trigger
            // complaint from a constructor on a shipped row fails here.
            EXPECT_EQ(log.Count(engine::LogLevel::Error), specialErrors);
        } else {
            EXPECT_EQ(effect, nullptr);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "未实现的效果: "), 1);
        }
    }
}

}  // namespace
