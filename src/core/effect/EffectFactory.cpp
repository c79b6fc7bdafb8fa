/*
 * Builds effect objects from configuration rows by looking up a creator function in constant
 * tables. An id is first resolved to its row; a row with a nonzero special id then tries the
 * variant table, and whatever that does not answer falls through to the plain table. Failures are
 * logged where they are found and come back as null, so a bad special id costs only the special
 * class, while a missing row or an unlisted type yields no effect at all. The tables are the only
 * data and never change, so calls do not depend on one another.
 */
#include "core/effect/EffectFactory.h"

#include <algorithm>
#include <array>
#include <string>

#include "config/ConfigData/ConfEnum.h"
#include "config/TablestoreSingle.h"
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
#include "core/effect/themed/AtomicBombEffect.h"
#include "core/effect/themed/CorvinEffect.h"
#include "core/effect/themed/GasTankEffect.h"
#include "core/effect/themed/HenEffect.h"
#include "core/effect/themed/MachineGunEffect.h"
#include "core/effect/themed/MissileEffect.h"
#include "core/effect/themed/PistolEffect.h"
#include "core/effect/themed/RifleEffect.h"
#include "core/effect/themed/VRGlassesEffect.h"
#include "core/effect/themed/WaterGunEffect.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_EffectType_Enum;

namespace {

// Each class named in the tables gets its own instance of this function, and all of them share one
// signature, so their addresses fit the Create pointer. T must derive from BaseEffect and be
// constructible from a row. The returned pointer converts to the base type but still destroys the
// object as a T. Creating it under a shared_ptr is also what lets an effect call shared_from_this
// later.
template <class T>
std::shared_ptr<BaseEffect> Make(const ConfigData::Conf_Effect_Struct& effectStruct) {
    return std::make_shared<T>(effectStruct);
}

// Every effect type, in effect-type order.
constexpr std::array kTypes{
    EffectFactory::Entry{Conf_EffectType_Enum::ABSORB_REPLACE, &Make<AbsorbReplaceEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_ATK_ON_TARGET_DESTROY, &Make<AddAtkOnTargetDestroyEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, &Make<MultiplyDamageByDestroyTargetCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_ATK_AND_DESTROY_TARGET, &Make<AddAtkAndDestroyTargetEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::CHANGE_IDENTITY_BY_ROUND, &Make<ChangeIdentityByRoundEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::DESTROY_TARGET_BY_ROUND, &Make<DestroyTargetByRoundEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_RUNE_RANDOM_POS_BY_ROUND, &Make<AddRuneRandomPosByRoundEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::SELECT_ADD_RUNE_BY_ROUND, &Make<SelectAddRuneByRoundEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_ATK_FOR_TARGET, &Make<MultiplyAtkForTargetEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_ATK_FOR_TARGET, &Make<AddAtkForTargetEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::REPLACE_TARGET_IN_LOTTO_RESULT, &Make<ReplaceTargetInLottoResultEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::DESTROY_SELF_ON_RANGE_HAS_TARGET, &Make<DestroySelfOnRangeHasTargetEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_SELF_DAMAGE, &Make<MultiplyDamageBySelfDamageEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_DAMAGE_ON_FINISH_LOTTO, &Make<AddDamageOnFinishLottoEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_RUNE_RANDOM_POS_ON_TARGET_RUNE_DESTROY, &Make<AddRuneRandomPosOnTargetRuneDestroyEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ABSORB_PROPS_COUNT, &Make<MultiplyDamageByAbsorbPropsCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::TARGET_RUNE_EFFECT_PROBABILITY_ADD, &Make<TargetRuneEffectProbabilityAddEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ROUND_DESTROY_RUNE_COUNT, &Make<MultiplyDamageByRoundDestroyRuneCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ROLE_RESURRECTION, &Make<RoleResurrectionEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::RESIST_FATAL_INJURY, &Make<ResistFatalInjuryEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::INVALIDATE_THE_EFFECT_ID, &Make<InvalidateTheEffectIdEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::DESTROY_TARGET_RUNE_AND_ADD_RUNE_RANDOM_POS, &Make<DestroyTargetRuneAndAddRuneRandomPosEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::CHANGE_CHANGE_IDENTITY_TARGET, &Make<ChangeChangeIdentityTargetEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_ONCE_LOTTO_WEIGHT_BY_BULLET_COUNT, &Make<AddOnceLottoWeightByBulletCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADDITIONAL_EMISSION_BULLET, &Make<AdditionalEmissionBulletEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::SUPPLEMENT_BULLET, &Make<SupplementBulletEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE, &Make<EmissionBulletAdditionalDamageEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::REPLACE_RUNE_BY_DIRECTION_IN_LOTTO_RESULT, &Make<ReplaceRuneByDirectionInLottoResultEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::SET_LOTTO_RANGE_ON_ONLY_OWNED_TARGET_RUNE, &Make<SetLottoRangeOnOnlyOwnedTargetRuneEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::TARGET_RUNE_RANDOM_WEIGHT_ADDITION, &Make<TargetRuneRandomWeightAdditionEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::TARGET_RUNE_EFFECT_ADD_CONTINUOUS_TRIGGER_PROBABILITY, &Make<TargetRuneEffectAddContinuousTriggerProbabilityEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::TARGET_RUNE_EFFECT_ROUND_REDUCE_N, &Make<TargetRuneEffectRoundReduceNEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::TARGET_RUNE_EFFECT_PROBABILITY_ADD_BY_TARGET_COUNT, &Make<TargetRuneEffectProbabilityAddByTargetCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ON_RANDOM_ADD_RUNE_IS_DEMON_DESTROY_SELF, &Make<OnRandomAddRuneIsDemonDestroySelfEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::CHANGE_IDENTITY_ON_DESTROY_TARGET_COUNT_REACH_N, &Make<ChangeIdentityOnDestroyTargetCountReachNEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ON_ADD_RUNE_FAIL_ADD_ATK, &Make<OnAddRuneFailAddAtkEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ATK_ADD_ALL_TARGET_DAMAGE, &Make<AtkAddAllTargetDamageEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR, &Make<AllRuneColorToReplaceRuneColorEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::HAVE_OTHER_RUNE_CANT_RANDOM_SELF, &Make<HaveOtherRuneCantRandomSelfEffect>},
};

// The special variants: a different look of a plain class.
constexpr std::array kSpecialTypes{
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, 1, &Make<WaterGunSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, 2, &Make<MissileSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, 3, &Make<AtomicBombSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, 4, &Make<GasTankSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE, 1, &Make<PistolSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE, 2, &Make<RifleSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE, 3, &Make<MachineGunSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE, 4, &Make<CorvinSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::ON_ADD_RUNE_FAIL_ADD_ATK, 1, &Make<HenSpecialEffect>},
    EffectFactory::SpecialEntry{Conf_EffectType_Enum::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR, 1, &Make<VRGlassesSpecialEffect>},
};

// These are exactly the types that occur in kSpecialTypes, listed once each. The two lists are
// kept in step by hand: a variant added to kSpecialTypes for a type that is absent here is never
// reached, because GetSpecialEffect turns the type away before it searches. A type listed here
// without any variant would only change which error is logged.
constexpr std::array kTypesWithVariants{
    Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT,
    Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE,
    Conf_EffectType_Enum::ON_ADD_RUNE_FAIL_ADD_ATK,
    Conf_EffectType_Enum::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR,
};

// The member name, or the number for a value outside the enumeration.
std::string TypeName(Conf_EffectType_Enum type) {
    // An empty name is the sign of a value without a member, so a row holding an unnamed 5000 is
    // reported as "5000" and not as a blank. The result is an owning string because a caller joins
    // it to message text with +.
    const std::string_view name = ConfigData::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

// Resolves the id and leaves the choice of class to the overload that takes a row, so both entry
// points follow the same rules.
std::shared_ptr<BaseEffect> EffectFactory::GetEffect(int effectId) {
    const ConfigData::Conf_Effect* table = ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ins();
    // A table that is not available and an id without a row end in the same null, so both are
    // reported by the one error below, with the id that was asked for.
    const ConfigData::Conf_Effect_Struct* row = table != nullptr ? table->Item(effectId) : nullptr;
    if (row == nullptr) {
        Logger::Error("效果配置不存在,效果ID: " + std::to_string(effectId));
        return nullptr;
    }
    return GetEffect(*row);
}

// Takes the variant first and the plain class second. For MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT,
// special id 2 gives MissileSpecialEffect; special id 7 matches no variant, so an error is logged
// and MultiplyDamageByDestroyTargetCountEffect is built instead. The result is null only when the
// plain lookup fails too.
std::shared_ptr<BaseEffect> EffectFactory::GetEffect(const ConfigData::Conf_Effect_Struct& effectStruct) {
    // Zero means that no variant is wanted. Testing it here keeps ordinary rows out of
    // GetSpecialEffect, which would log an error for every one of them.
    if (effectStruct.specialEffectsId() != 0) {
        if (std::shared_ptr<BaseEffect> special = GetSpecialEffect(effectStruct)) return special;
    }
    return GetBaseEffect(effectStruct);
}

// Searches by type and special id together and has two separate ways to fail, each with its own
// message. Both return null without trying the plain class; that fallback belongs to GetEffect, so
// a direct caller has to handle null itself.
std::shared_ptr<BaseEffect> EffectFactory::GetSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) {
    const Conf_EffectType_Enum type = effectStruct.effectType();
    const int specialId = effectStruct.specialEffectsId();
    // This test decides which message is logged: here the type has no variants at all, whereas the
    // error after the loop means that the type has some, but not this number. The type is named in
    // this message because it is the part that does not fit.
    if (!HasSpecialVariants(type)) {
        Logger::ErrorFormat("未实现'特殊'效果: {0},特殊效果ID: {1}", TypeName(type), specialId);
        return nullptr;
    }
    for (const SpecialEntry& entry : kSpecialTypes) {
        // Both parts must match, since the numbering restarts at 1 for each type. Special id 1
        // alone would fit four entries: with EMISSION_BULLET_ADDITIONAL_DAMAGE it gives
        // PistolSpecialEffect, with ON_ADD_RUNE_FAIL_ADD_ATK it gives HenSpecialEffect.
        if (entry.type == type && entry.specialEffectsId == specialId) return entry.create(effectStruct);
    }
    Logger::Error("未实现的'特殊'效果: " + std::to_string(specialId));
    return nullptr;
}

// Looks only at the type and ignores the special id, which is why it can serve as the fallback for
// a row whose variant is unknown. A new effect type becomes available by adding its entry to
// kTypes; nothing else in this lookup changes.
std::shared_ptr<BaseEffect> EffectFactory::GetBaseEffect(const ConfigData::Conf_Effect_Struct& effectStruct) {
    for (const Entry& entry : kTypes) {
        // The first match wins. Each type appears once in kTypes, so the order of the entries does
        // not affect which class is built; a second entry for a type would never be reached.
        if (entry.type == effectStruct.effectType()) return entry.create(effectStruct);
    }
    Logger::Error("未实现的效果: " + TypeName(effectStruct.effectType()));
    return nullptr;
}

// The span views the constant table itself, so nothing is copied and it stays valid for the whole
// run of the program.
std::span<const EffectFactory::Entry> EffectFactory::ListTypes() { return kTypes; }

std::span<const EffectFactory::SpecialEntry> EffectFactory::ListSpecialTypes() { return kSpecialTypes; }

// Answers from the short type list, not from kSpecialTypes, and says nothing about a particular
// special id: a true result can still be followed by a failed variant lookup.
bool EffectFactory::HasSpecialVariants(Conf_EffectType_Enum type) {
    return std::find(kTypesWithVariants.begin(), kTypesWithVariants.end(), type) != kTypesWithVariants.end();
}
