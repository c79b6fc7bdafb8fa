#pragma once
// A view that plays named animation clips when it opens and closes (most dialogs). It needs an
// Animation player on its root node holding the two clips, and may have a CanvasGroup there too:
// while a clip plays the group is made non-interactable, so the view's buttons ignore input but
// still catch it (nothing behind the view reacts either).
//
// The clip lengths are timed with timer handles: the enter (exit) steps end when the handle runs
// out. Starting another clip first stops the running handle, and a stopped handle still runs its
// end steps, so an interrupted animation completes its callbacks at once.
//
// Template properties (all optional): "displayAnimName" (default "Display"),
// "disableAnimName" (default "Disable").

#include <string>

#include "framework/timer/TimerRef.h"
#include "framework/ui/UIView.h"

namespace engine {
class Animation;
class CanvasGroup;
}  // namespace engine

namespace Orvel::UIFramework {

class AnimUIView : public UIView {
public:
    std::string displayAnimName = "Display";
    std::string disableAnimName = "Disable";
    // Optional; taken from the root node when the view is created.
    engine::CanvasGroup* canvasGroup = nullptr;

    // Stops a running clip, blocks input, activates the node and plays displayAnimName;
    // EnterAnimEnd follows when the clip's length has passed.
    void PlayEnterAnim(const UIContentPtr& uiContent) override;
    // Stops a running clip; when the node is active, blocks input and plays disableAnimName; when
    // the clip's length has passed, ExitAnimEnd runs and the node is deactivated (unless an exit
    // callback opened the view again). A node that is already inactive has nothing to play:
    // ExitAnimEnd follows at once.
    void PlayExitAnim(const UIContentPtr& uiContent) override;

    void ReadProperties(engine::PropertyReader& reader) override;

    // Whether an enter or exit clip is running (false once its end steps run).
    bool IsPlayingClip() const { return !_waitForSeconds.IsEnded(); }

protected:
    // Takes the Animation player and the CanvasGroup of the root node.
    void Awake() override;

private:
    void SetInputBlocked(bool blocked);
    // Stops the running clip's handle; its end steps run now.
    void StopClipTimer();
    // Plays the clip and returns its length (0 without a player or clip).
    float PlayClip(const std::string& clipName);
    // Times the clip with a handle whose end runs the enter or exit end steps.
    void StartClipTimer(float length, const UIContentPtr& uiContent, bool enter);
    // End steps of the enter and the exit clip.
    void OnEnterClipEnd(const UIContentPtr& uiContent);
    void OnExitClipEnd(const UIContentPtr& uiContent);

    engine::Animation* _animation = nullptr;
    // The handle of the running clip; it reads as ended once its end steps run.
    GameTimer::TimerRef _waitForSeconds;
    // Counts started clips, so the exit end steps can tell that a callback opened the view again.
    int _clipSerial = 0;
};

}  // namespace Orvel::UIFramework
