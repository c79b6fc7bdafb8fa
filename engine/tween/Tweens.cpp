#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The Runtime's tween state: its manager and the frame system that advances it. The Runtime
// drops its systems before it destroys its attachments, so the system never outlives the manager.
class TweenAttachment final : public RuntimeAttachment {
public:
    explicit TweenAttachment(Runtime& runtime) {
        Runtime::SystemSchedule schedule;
        schedule.framesUntilDue = [this](const IdleSteps& steps, int limit) {
            return manager.UpdatesUntilDue(steps.deltaTime, steps.unscaledDeltaTime, limit);
        };
        schedule.passIdleFrames = [this](const IdleSteps& steps, int frames) {
            manager.PassIdleUpdates(steps.deltaTime, steps.unscaledDeltaTime, frames);
        };
        runtime.AddSystem(
            FramePhase::Tweens, [this] { manager.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }, std::move(schedule));
    }

    TweenManager manager;
};

}  // namespace

TweenManager& Tweens::Install(Runtime& runtime) { return runtime.Attachment<TweenAttachment>().manager; }

}  // namespace engine
