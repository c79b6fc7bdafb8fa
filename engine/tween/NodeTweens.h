#pragma once
// Node tween shortcuts: tweens of a node's layout values, of a Graphic's colour and of a
// CanvasGroup's alpha, each linked to its target.
//
//     DOAnchorPos(view, {450, 0}, 0.3f);
//     DOScale(icon, 1.2f, 0.1f).SetEase(Ease::OutBack);
//     co_await DOFade(*canvasGroup, 0, 0.2f);
//
// Every shortcut is Tween::To on the target's getter and setter (start value read when the tween
// starts, default easing Ease::OutQuad, plays at once) with SetLink to the target: once the
// target is destroyed (marked by Destroy, or released) the tween ends silently, as by Kill() —
// no completion callback, no more writes. Inside a sequence only that tween stops.
// Positions and sizes are not rounded to whole units.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;
class Component;
class Graphic;
class CanvasGroup;

// ---- Layout (the node's RectTransform) ----------------------------------------------------------
TweenHandle DOAnchorPos(Node& target, Vector2 endValue, float duration);
TweenHandle DOAnchorPosX(Node& target, float endValue, float duration);
TweenHandle DOAnchorPosY(Node& target, float endValue, float duration);
// The pivot's position in canvas space (RectTransform::WorldPosition); the node moves through
// its anchored position, so the parent's layout still applies while it travels.
TweenHandle DOMove(Node& target, Vector2 endValue, float duration);
TweenHandle DOScale(Node& target, Vector3 endValue, float duration);
// The same factor on x, y and z.
TweenHandle DOScale(Node& target, float endValue, float duration);
// Local rotation about z, in degrees; no wrapping (0 → 370 turns more than a full circle).
TweenHandle DORotate(Node& target, float endDegrees, float duration);
TweenHandle DOSizeDelta(Node& target, Vector2 endValue, float duration);

// ---- Colour ---------------------------------------------------------------------------------------
TweenHandle DOColor(Graphic& target, Color endValue, float duration);
// The Graphic's colour alpha only.
TweenHandle DOFade(Graphic& target, float endAlpha, float duration);
TweenHandle DOFade(CanvasGroup& target, float endAlpha, float duration);

// ---- Custom values tied to an object's life ------------------------------------------------------
TweenHandle DOValue(Node& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
TweenHandle DOValue(Component& target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);

}  // namespace engine
