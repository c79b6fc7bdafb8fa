/*
 * Collects small helpers that effects use to read the running battle, roll chances, and draw or
 * place runes. The helpers that need the platform or the battle check for it first and return an
 * empty or zero result without one.
 */
#include "core/effect/EffectUtils.h"

#include "core/battle/BattleManager.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "engine/random/Random.h"
#include "framework/common/CoroutineUtils.h"

std::vector<std::shared_ptr<BaseRune>> EffectUtils::Snapshot() {
    const RunePlatform* platform = RunePlatform::Current();
    return platform != nullptr ? platform->OwnedRune() : std::vector<std::shared_ptr<BaseRune>>{};
}

int EffectUtils::CurrentRound() { return BattleManager::HasIns() ? BattleManager::Ins()->RoundNumber() : 0; }

bool EffectUtils::RollPercent(int percent) { return engine::Random::Range(0, 100) <= percent; }

bool EffectUtils::RollRealPercent(float percent) { return engine::Random::Range(0.0f, 100.0f) < percent; }

std::shared_ptr<BaseRune> EffectUtils::DrawOne(int idType, int id, bool anyWhenZero) {
    // With id 0 the flag decides: true draws without any filter, false still passes 0 on as the id
    // to look for.
    GameRandomizer::RuneList made = anyWhenZero && id == 0
                                        ? GameRandomizer::GenerateRunes(1)
                                        : GameRandomizer::GenerateRunes(1, static_cast<ConfigData::Conf_TargetIDType_Enum>(idType), id);
    return made.empty() ? nullptr : made.front();
}

bool EffectUtils::PlaceOnRandomEmptyCell(std::shared_ptr<BaseRune> rune) {
    RunePlatform* platform = RunePlatform::Current();
    // The full check must come before GetRandomEmptyPos, which needs an empty cell to pick. The
    // position is set before the rune is handed over, because ownership moves away in the call
    // below.
    if (platform == nullptr || rune == nullptr || platform->IsFull()) return false;
    rune->SetPos(platform->GetRandomEmptyPos());
    return platform->AddOrReplaceRune(std::move(rune), nullptr, false);
}

engine::Routine EffectUtils::WaitSeconds(float seconds) { co_await CoroutineUtils::WaitForSeconds(seconds); }
