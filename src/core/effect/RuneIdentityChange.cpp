/*
 * Replaces a rune as one coroutine: the new rune is generated first, then the source pulses, and
 * the placement and its wait come last. Generating first means a failure ends the sequence before
 * anything is seen or moved. ChangeIdentity only turns its references into shared pointers for the
 * body.
 */
#include "core/effect/RuneIdentityChange.h"

#include <memory>

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

namespace {

// Holds both runes for the whole sequence: the old one leaves the machine half-way.
engine::Routine ChangeIdentityBody(std::shared_ptr<const BaseRune> source, std::shared_ptr<BaseRune> fromRune,
                                   ConfigData::Conf_TargetIDType_Enum idType, int id) {
    GameRandomizer::RuneList made;
    if (fromRune) {
        made = GameRandomizer::GenerateRunes(1, idType, id, fromRune->Uid(), false, ConfigData::Conf_RuneLottoType_Enum::NORMAL);
    }
    // A null fromRune leaves the list empty, so this one test also guards the uses of fromRune
    // below.
    if (made.empty() || !source) {
        Logger::Error("变身失败???");
        co_return;
    }
    co_await BattleManager::Presentation().RuneTrigger(*source, RuneIdentityChange::kTriggerTime);
    std::shared_ptr<BaseRune> newRune = made.front();
    // The cell is read after the pulse, so the new rune goes where the old one stands at that
    // moment.
    newRune->SetPos(fromRune->Pos());
    if (RunePlatform* platform = RunePlatform::Current()) platform->AddOrReplaceRune(std::move(newRune), nullptr, false);
    co_await engine::Wait::Seconds(RuneBasicEffectData::AddToPlatformAnimTime);
}

}  // namespace

engine::Routine RuneIdentityChange::ChangeIdentity(const BaseRune& source, BaseRune& fromRune, ConfigData::Conf_TargetIDType_Enum idType,
                                                   int id) {
    // A rune that no shared_ptr owns locks to null here, and the body then takes its failure
    // branch.
    return ChangeIdentityBody(source.weak_from_this().lock(), fromRune.weak_from_this().lock(), idType, id);
}
