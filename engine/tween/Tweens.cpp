#include "engine/tween/Tweens.h"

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
        runtime.AddSystem(FramePhase::Tweens, [this] { manager.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    }

    TweenManager manager;
};

}  // namespace

TweenManager& Tweens::Install(Runtime& runtime) { return runtime.Attachment<TweenAttachment>().manager; }

}  // namespace engine
