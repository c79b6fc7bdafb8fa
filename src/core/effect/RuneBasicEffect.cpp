#include "core/effect/RuneBasicEffect.h"

#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/Node.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/rune/RuneAnimUtils.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

using Orvel::Event::EventManager;

RuneBasicEffect::RuneBasicEffect(BaseRune& rune) : BaseEffect(ConfigData::Conf_Effect_Struct{}), _rune(rune) {}

void RuneBasicEffect::OnAddToPlatform() { StartEffectRoutine(AddToPlatformSequence(shared_from_this())); }

void RuneBasicEffect::OnRemoveFromPlatform() { StartEffectRoutine(RemoveFromPlatformSequence(shared_from_this())); }

engine::Routine RuneBasicEffect::AddToPlatformSequence(std::shared_ptr<BaseEffect>) {
    EventManager::Dispatch(AddOrReplaceRuneEve(&_rune, OldRune));
    if (OldRune != nullptr) co_await RuneAnimUtils::ReplaceAnim(&_rune, OldRune, RuneBasicEffectData::AnimTime);
    else co_await RuneAnimUtils::DropAnim(&_rune, RuneBasicEffectData::AnimTime);
    if (!Immediate) ExecuteFinish();
}

engine::Routine RuneBasicEffect::RemoveFromPlatformSequence(std::shared_ptr<BaseEffect>) {
    co_await RuneAnimUtils::DisappearAnim(&_rune, RuneBasicEffectData::AnimTime);
    const RuneCell pos = _rune.Pos();
    if (const RunePlatform* platform = RunePlatform::Current(); platform == nullptr || platform->Item(pos) == nullptr) {
        EventManager::Dispatch(AddOrReplaceRuneEve(nullptr, &_rune));
    }
    if (RuneMonoPlatform* views = RuneMonoPlatform::Current()) {
        if (RuneMono* view = views->Item(pos)) view->GetNode().Rect().SetLocalScale({1, 1, 1});
    }
    if (!Immediate) ExecuteFinish();
}
