/*
 * Plays the appearance or disappearance of a rune as a sequence of steps: events tell listeners
 * about the change and the presentation is awaited. A queued instance then ends its own executor
 * turn.
 */
#include "core/effect/RuneBasicEffect.h"

#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/Node.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

using Orvel::Event::EventManager;

RuneBasicEffect::RuneBasicEffect(BaseRune& rune) : BaseEffect(ConfigData::Conf_Effect_Struct{}), _rune(rune) {}

void RuneBasicEffect::OnAddToPlatform() { StartEffectRoutine(AddToPlatformSequence(shared_from_this())); }

void RuneBasicEffect::OnRemoveFromPlatform() { StartEffectRoutine(RemoveFromPlatformSequence(shared_from_this())); }

// The unnamed parameter lives in the coroutine's frame and keeps this object alive across the
// wait.
engine::Routine RuneBasicEffect::AddToPlatformSequence(std::shared_ptr<BaseEffect>) {
    EventManager::Dispatch(AddOrReplaceRuneEve(&_rune, OldRune));
    IBattlePresentation& presentation = BattleManager::Presentation();
    if (OldRune != nullptr) co_await presentation.RuneReplace(_rune, OldRune, RuneBasicEffectData::AnimTime);
    else co_await presentation.RuneDrop(_rune, RuneBasicEffectData::AnimTime);
    // An immediate instance runs inside another effect's turn, so finishing here would end that
    // turn.
    if (!Immediate) ExecuteFinish();
}

engine::Routine RuneBasicEffect::RemoveFromPlatformSequence(std::shared_ptr<BaseEffect>) {
    co_await BattleManager::Presentation().RuneDisappear(_rune, RuneBasicEffectData::AnimTime);
    const RuneCell pos = _rune.Pos();
    // The cell is checked after the wait: if a new rune took it during the animation, announcing
    // it as empty would be wrong.
    if (const RunePlatform* platform = RunePlatform::Current(); platform == nullptr || platform->Item(pos) == nullptr) {
        EventManager::Dispatch(AddOrReplaceRuneEve(nullptr, &_rune));
    }
    BattleManager::Presentation().RuneRemoved(pos);
    if (!Immediate) ExecuteFinish();
}
