/*
 * Creates value tweens for the four types that can be animated. The public overloads of To fix the
 * type and forward to one template, which checks its input, builds a ValueTween and gives it to
 * the current TweenManager. The caller gets back only a handle.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine {
namespace {

template <class T>
TweenHandle Create(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Write(LogLevel::Error, "Tween::To: no TweenManager exists (Tweens::Install was not called)");
        return {};
    }
    // An empty std::function would throw when called during an update, far from the faulty call,
    // so it is turned down here with an empty handle.
    if (!getter || !setter) {
        Log::Write(LogLevel::Error, "Tween::To: getter and setter are required");
        return {};
    }
    // The manager takes ownership through the unique_ptr. The functions are moved, so whatever
    // they captured lives as long as the tween holds them.
    return manager->Adopt(std::make_unique<detail::ValueTween<T>>(*manager, std::move(getter), std::move(setter),
                                                                   endValue, duration, Tween::kDefaultEase));
}

}  // namespace

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
    // T is deduced from the std::function parameters, which is why lambdas are converted at the
    // overloads and not in the template.
    return Create(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                      float duration) {
    return Create(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration) {
    return Create(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration) {
    return Create(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace engine
