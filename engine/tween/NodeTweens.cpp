/*
 * Builds tweens that stop by themselves when the object they animate goes away. The layout, colour
 * and alpha shortcuts hand LinkedTween a pair of plain functions that read and write one property;
 * it wraps them around a weak handle, starts the tween through Tween::To, links it to the target
 * and marks it as drawn-only. The DOValue calls go through LinkedValue instead, which takes the
 * caller's own functions and adds just the link. No shortcut keeps the target alive.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenBase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The link test of the tweens below. A target counts as gone as soon as it is marked destroyed,
// even while the object itself still exists.
template <class T>
bool Alive(const Weak<T>& target) {
    const T* object = target.Get();
    return object && !object->IsDestroyed();
}

// Tween::To on a property of `target` read and written through plain functions. The getter and
// setter check the handle themselves as well, so nothing touches a released object even in the
// update that first notices it is gone.
template <class T, class V>
TweenHandle LinkedTween(T& target, V (*get)(const T&), void (*set)(T&, V), V endValue, float duration) {
    // The tween outlives this call, so the lambdas copy the weak handle rather than capture the
    // reference to target.
    const Weak<T> weak(&target);
    const TweenHandle tween = Tween::To(
               std::function<V()>([weak, get] {
                   const T* object = weak.Get();
                   // A released target reads as a default V; the setter below drops the write in
                   // the same case.
                   return object ? get(*object) : V{};
               }),
               std::function<void(V)>([weak, set](V value) {
                   if (T* object = weak.Get()) set(*object, value);
               }),
               endValue, duration)
        .SetLink([weak] { return Alive(weak); });
    // It only changes how the target looks.
    if (detail::TweenBase* created = TweenManager::Resolve(tween)) created->SetDrawnOnly();
    // Without a TweenManager this is an empty handle: SetLink did nothing and Resolve gave null
    // above, so callers can still chain on it.
    return tween;
}

// Passes the caller's functions on unwrapped, so just the link watches the target. The tween is
// not marked drawn-only, because what the setter changes is not known here.
template <class T>
TweenHandle LinkedValue(T& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                        float duration) {
    const Weak<T> weak(&target);
    return Tween::To(std::move(getter), std::move(setter), endValue, duration).SetLink([weak] { return Alive(weak); });
}

}  // namespace

TweenHandle DOAnchorPos(Node& target, Vector2 endValue, float duration) {
    // The template arguments are spelled out because a lambda does not convert to a function
    // pointer while they are being deduced.
    return LinkedTween<Node, Vector2>(
        target, [](const Node& n) { return n.Rect().AnchoredPosition(); },
        [](Node& n, Vector2 v) { n.Rect().SetAnchoredPosition(v); }, endValue, duration);
}

TweenHandle DOAnchorPosX(Node& target, float endValue, float duration) {
    // The setter reads the current y on every write, so a DOAnchorPosY on the same node can run at
    // the same time without either undoing the other.
    return LinkedTween<Node, float>(
        target, [](const Node& n) { return n.Rect().AnchoredPosition().x; },
        [](Node& n, float x) { n.Rect().SetAnchoredPosition({x, n.Rect().AnchoredPosition().y}); }, endValue,
        duration);
}

TweenHandle DOAnchorPosY(Node& target, float endValue, float duration) {
    return LinkedTween<Node, float>(
        target, [](const Node& n) { return n.Rect().AnchoredPosition().y; },
        [](Node& n, float y) { n.Rect().SetAnchoredPosition({n.Rect().AnchoredPosition().x, y}); }, endValue,
        duration);
}

TweenHandle DOMove(Node& target, Vector2 endValue, float duration) {
    return LinkedTween<Node, Vector2>(
        target, [](const Node& n) { return n.Rect().WorldPosition(); },
        [](Node& n, Vector2 v) { n.Rect().SetWorldPosition(v); }, endValue, duration);
}

TweenHandle DOScale(Node& target, Vector3 endValue, float duration) {
    return LinkedTween<Node, Vector3>(
        target, [](const Node& n) { return n.Rect().LocalScale(); },
        [](Node& n, Vector3 v) { n.Rect().SetLocalScale(v); }, endValue, duration);
}

TweenHandle DOScale(Node& target, float endValue, float duration) {
    // The node's proportions are not kept: a scale of {1, 2, 1} with endValue 1.2 ends at {1.2,
    // 1.2, 1.2}.
    return DOScale(target, Vector3{endValue, endValue, endValue}, duration);
}

TweenHandle DORotate(Node& target, float endDegrees, float duration) {
    // Degrees are tweened as a plain number: from a start read as 350 to an end of 10 the node
    // turns back by 340 rather than on by 20.
    return LinkedTween<Node, float>(
        target, [](const Node& n) { return n.Rect().LocalRotation(); },
        [](Node& n, float degrees) { n.Rect().SetLocalRotation(degrees); }, endDegrees, duration);
}

TweenHandle DOSizeDelta(Node& target, Vector2 endValue, float duration) {
    return LinkedTween<Node, Vector2>(
        target, [](const Node& n) { return n.Rect().SizeDelta(); },
        [](Node& n, Vector2 v) { n.Rect().SetSizeDelta(v); }, endValue, duration);
}

TweenHandle DOColor(Graphic& target, Color endValue, float duration) {
    // Writes the whole colour, alpha included, so a DOFade on the same Graphic at the same time
    // competes with it for the alpha.
    return LinkedTween<Graphic, Color>(
        target, [](const Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); }, endValue,
        duration);
}

TweenHandle DOFade(Graphic& target, float endAlpha, float duration) {
    return LinkedTween<Graphic, float>(
        target, [](const Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) { g.SetAlpha(a); },
        endAlpha, duration);
}

TweenHandle DOFade(CanvasGroup& target, float endAlpha, float duration) {
    return LinkedTween<CanvasGroup, float>(
        target, [](const CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; },
        endAlpha, duration);
}

TweenHandle DOValue(Node& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration) {
    return LinkedValue(target, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle DOValue(Component& target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration) {
    // The link is to the component itself, not to its node, so destroying the component is enough
    // to end the tween.
    return LinkedValue(target, std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace engine
