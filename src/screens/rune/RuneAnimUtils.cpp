/*
 * Turns a rune or a cell view into a timed coroutine. The public functions look up the view at
 * call time and pass it as a weak reference to a body in the unnamed namespace. A body starts
 * tweens that run by themselves, then waits out the same span, so tween lengths and waits must be
 * changed together. After a wait the body asks the weak reference again, because the cell may have
 * gone meanwhile. Copies needed for a swap or a flight are owned by a guard in the coroutine's
 * frame.
 */
#include "screens/rune/RuneAnimUtils.h"

#include <memory>

#include "core/rune/BaseRune.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "framework/sound/SoundMagr.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

namespace {

using engine::Routine;
using engine::Weak;
using ConfigData::Conf_MusicDetail_Enum;

Weak<RuneMono> ViewOf(const BaseRune* rune) {
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    return views != nullptr ? views->ViewOf(rune) : nullptr;
}

// Takes shared ownership, so the rune stays alive while a suspended sequence still needs it. A
// rune that no shared_ptr owns gives null here.
std::shared_ptr<BaseRune> SharedOf(BaseRune* rune) { return rune != nullptr ? rune->weak_from_this().lock() : nullptr; }

// Every sound of the rune sequences goes through here.
void PlayRuneSound(Conf_MusicDetail_Enum id) { SoundMagr::PlayByID(id); }

engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

// A copy made for an animation is destroyed when the sequence ends, also when it is stopped.
class CopyGuard {
public:
    explicit CopyGuard(RuneMono* copy) : _node(copy != nullptr ? &copy->GetNode() : nullptr) {}
    // The node is held weakly: when the copy went away together with its parent, there is nothing
    // left to destroy.
    ~CopyGuard() {
        engine::Node* node = _node.Get();
        if (node != nullptr && !node->IsDestroyed()) engine::Node::Destroy(*node);
    }
    CopyGuard(const CopyGuard&) = delete;
    CopyGuard& operator=(const CopyGuard&) = delete;

    engine::Node* Get() const { return _node.Get(); }

private:
    Weak<engine::Node> _node;
};

// A step of a sequence replaces the tween of the step before (which has normally ended by then).
void Replace(engine::TweenHandle& current, engine::TweenHandle next) {
    // Kill(true) completes the old tween, so the next one starts from its end value and not from a
    // scale caught midway.
    current.Kill(true);
    current = next;
}

// keepWaitsWithoutView is tested only once, at the start. A view that disappears during the jumps
// leaves the remaining waits and sounds in place.
Routine JumpBody(Weak<RuneMono> mono, int count, bool audioEffect, bool keepWaitsWithoutView) {
    if (!mono && !keepWaitsWithoutView) co_return;
    for (int i = 0; i < count; ++i) {
        if (RuneMono* view = mono.Get()) view->OnLottoJumpAnim(RuneAnimUtils::kJumpTime, false);
        if (audioEffect) PlayRuneSound(Conf_MusicDetail_Enum::RuneLottoJump);
        co_await engine::Wait::Seconds(RuneAnimUtils::kJumpTime);
    }
}

// The list is taken by value because the coroutine outlives the call that made it. A view that is
// gone still uses up its beat when its index is drawn.
Routine JumpListBody(std::vector<Weak<RuneMono>> list, int count, bool audioEffect) {
    if (list.empty()) co_return;
    // A single view needs its own path: index 0 would be the only draw and the redraw loop below
    // would never end.
    if (list.size() == 1) {
        co_await JumpBody(list.front(), count, audioEffect, false);
        co_return;
    }
    // No index equals -1, so the first draw is accepted whatever it is.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        int index = 0;
        do {
            // The draw indexes the list directly, so it must stay below size(). With three views
            // and last = 1, a 1 is drawn again until 0 or 2 comes up.
            index = engine::Random::Range(0, static_cast<int>(list.size()));
        } while (index == last);
        last = index;
        if (RuneMono* view = list[static_cast<std::size_t>(index)].Get()) view->OnLottoJumpAnim(RuneAnimUtils::kJumpTime, false);
        if (audioEffect) PlayRuneSound(Conf_MusicDetail_Enum::RuneLottoJump);
        co_await engine::Wait::Seconds(RuneAnimUtils::kJumpTime);
    }
}

Routine SelectedBody(Weak<RuneMono> mono, int count, bool audioEffect) {
    co_await JumpBody(mono, count, audioEffect, true);
    // The closing jump passes true, which leaves the light on. With a count of 0 this is the only
    // jump.
    if (RuneMono* view = mono.Get()) view->OnLottoJumpAnim(RuneAnimUtils::kJumpTime, true);
    if (audioEffect) PlayRuneSound(Conf_MusicDetail_Enum::RuneLottoSelected);
    co_await engine::Wait::Seconds(RuneAnimUtils::kJumpTime);
}

Routine MoveBody(Weak<RuneMono> mono, engine::Vector3 originPos, float time) {
    engine::TweenHandle move;
    if (RuneMono* view = mono.Get()) {
        view->GetNode().SetAsLastSibling();
        // Only x and y are used; the z of originPos is ignored.
        move = engine::DOAnchorPos(view->GetNode(), {originPos.x, originPos.y}, time);
    }
    co_await engine::Wait::Seconds(time);
}

Routine DropBody(Weak<RuneMono> mono, float time) {
    engine::TweenHandle scale;
    if (RuneMono* view = mono.Get()) {
        view->GetNode().SetAsLastSibling();
        // Starts slightly enlarged, so the view lands from above. With time 0.3 it grows from 1.1
        // to 1.2 in 0.1 s and settles at 1 in 0.2 s.
        view->GetNode().Rect().SetLocalScale(Uniform(1.1f));
        Replace(scale, engine::DOScale(view->GetNode(), 1.2f, time / 3));
    }
    co_await engine::Wait::Seconds(time / 3);
    // The view is fetched again, since it may have been destroyed during the wait.
    if (RuneMono* view = mono.Get()) Replace(scale, engine::DOScale(view->GetNode(), 1.0f, 2 * time / 3));
    co_await engine::Wait::Seconds(2 * time / 3);
}

Routine ReplaceBody(Weak<RuneMono> mono, std::shared_ptr<BaseRune> oldRune, float time) {
    // This raw pointer is used only before the wait; the callback that runs later goes through the
    // weak reference.
    RuneMono* view = mono.Get();
    // The copy must be made before the view is scaled to 0.6 below, because CreateCopy takes over
    // the view's current scale and position.
    CopyGuard copy(view != nullptr ? view->CreateCopy(oldRune) : nullptr);
    if (view != nullptr) {
        engine::Node& node = view->GetNode();
        const float x = node.Rect().AnchoredPosition().x;
        node.SetAsLastSibling();
        if (engine::Node* copyNode = copy.Get()) {
            copyNode->SetAsLastSibling();
            // With x = 40 the copy slides to -110, then returns to 40 while shrinking to 0.6. The
            // view mirrors it through 190, so they cross at the turning point.
            engine::Sequence::Create()
                .Append(engine::DOAnchorPosX(*copyNode, x - RuneAnimUtils::kReplaceOffsetX, time / 2))
                .Append(engine::DOAnchorPosX(*copyNode, x, time / 2))
                .Join(engine::DOScale(*copyNode, 0.6f, time / 2));
        }
        node.Rect().SetLocalScale(Uniform(0.6f));
        engine::Sequence::Create()
            .Append(engine::DOAnchorPosX(node, x + RuneAnimUtils::kReplaceOffsetX, time / 2))
            .Join(engine::DOScale(node, 1.0f, time / 2))
            .AppendCallback([mono] {
                // Halfway, the view comes to the front, so on the way back the new rune covers the
                // old one.
                if (RuneMono* live = mono.Get()) live->GetNode().SetAsLastSibling();
            })
            .Append(engine::DOAnchorPosX(node, x, time / 2));
    }
    co_await engine::Wait::Seconds(time);
}

Routine DisappearBody(Weak<RuneMono> mono, float time) {
    engine::TweenHandle scale;
    if (RuneMono* view = mono.Get()) {
        view->GetNode().SetAsLastSibling();
        // Grows from whatever scale the view has now; unlike DropBody it sets no starting scale.
        Replace(scale, engine::DOScale(view->GetNode(), 1.2f, time / 3));
    }
    co_await engine::Wait::Seconds(time / 3);
    if (RuneMono* view = mono.Get()) Replace(scale, engine::DOScale(view->GetNode(), 0.0f, 2 * time / 3));
    co_await engine::Wait::Seconds(2 * time / 3);
}

Routine EffectTriggerBody(Weak<RuneMono> mono, float time) {
    if (RuneMono* view = mono.Get()) {
        engine::Node& node = view->GetNode();
        node.SetAsLastSibling();
        engine::Sequence pulses = engine::Sequence::Create();
        for (int i = 0; i < 3; ++i) {
            // Six tweens of time/6 fill exactly `time`: with 0.6, each lasts 0.1 s.
            pulses.Append(engine::DOScale(node, 1.1f, time / 6)).Append(engine::DOScale(node, 1.0f, time / 6));
        }
    }
    co_await engine::Wait::Seconds(time + RuneAnimUtils::kEffectTriggerTail);
}

Routine ReplaceSelectBody(Weak<RuneMono> mono, std::shared_ptr<BaseRune> rune, Weak<RuneMono> slot, float time) {
    RuneMono* view = mono.Get();
    CopyGuard copy(view != nullptr ? view->CreateCopy(std::move(rune)) : nullptr);
    engine::Node* copyNode = copy.Get();
    // Without a slot the copy stays over the cell until the wait ends, then the guard removes it.
    if (copyNode != nullptr && slot) {
        const engine::RectTransform& target = slot->GetNode().Rect();
        // Uses the world position, so the flight does not depend on the slot and the cell sharing
        // a parent. The target is read once; a slot that moves later is not followed.
        engine::DOMove(*copyNode, target.WorldPosition(), time);
        engine::DOSizeDelta(*copyNode, target.Size(), time);
        // A slot drawn smaller than the machine's cells takes the copy down to its scale too.
        engine::DOScale(*copyNode, target.LocalScale(), time);
    }
    co_await engine::Wait::Seconds(time);
}

}  // namespace

Routine RuneAnimUtils::JumpRandom(const std::vector<RuneMono*>& list, int count, bool audioEffect) {
    // Converts the raw pointers before the coroutine exists, so the caller's vector may go away as
    // soon as this returns.
    std::vector<Weak<RuneMono>> views(list.begin(), list.end());
    return JumpListBody(std::move(views), count, audioEffect);
}

Routine RuneAnimUtils::JumpRandom(RuneMono* mono, int count, bool audioEffect) { return JumpBody(mono, count, audioEffect, false); }

Routine RuneAnimUtils::Selected(BaseRune* rune, int count, bool audioEffect) { return SelectedBody(ViewOf(rune), count, audioEffect); }

engine::Vector3 RuneAnimUtils::CurrentPos(const BaseRune* rune) {
    const RuneMono* view = ViewOf(rune).Get();
    if (view == nullptr) return {};
    const engine::Vector2 pos = view->GetNode().Rect().AnchoredPosition();
    return {pos.x, pos.y, 0};
}

// The target's position is read now and not followed. A target without a view counts as the zero
// position.
Routine RuneAnimUtils::Move(BaseRune* rune, BaseRune* target, float time) { return Move(rune, CurrentPos(target), time); }

Routine RuneAnimUtils::Move(BaseRune* rune, engine::Vector3 originPos, float time) { return MoveBody(ViewOf(rune), originPos, time); }

Routine RuneAnimUtils::DropAnim(BaseRune* rune, float time) { return DropBody(ViewOf(rune), time); }

Routine RuneAnimUtils::ReplaceAnim(BaseRune* rune, BaseRune* oldRune, float time) {
    if (oldRune == nullptr) return DropBody(ViewOf(rune), time);
    // The old rune may already have left the platform, so the sequence holds its own reference for
    // the copy to show.
    return ReplaceBody(ViewOf(rune), SharedOf(oldRune), time);
}

Routine RuneAnimUtils::DisappearAnim(BaseRune* rune, float time) { return DisappearBody(ViewOf(rune), time); }

Routine RuneAnimUtils::EffectTrigger(BaseRune* rune, float time) { return EffectTriggerBody(ViewOf(rune), time); }

Routine RuneAnimUtils::ReplaceSelect(BaseRune* rune, RuneMono* slot, float time) {
    return ReplaceSelectBody(ViewOf(rune), SharedOf(rune), slot, time);
}
