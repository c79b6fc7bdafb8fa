#pragma once
// ADVideoButtonEnabler: guards a button whose action starts a rewarded video. When the button's
// node is created it takes over the Button on the same node: every click listener is removed and
// the guard listens instead. A click while no rewarded video is loaded shows the information
// dialog "视频还没有准备好" (text 1000004 with an OK button, 1000001); otherwise it runs onClick,
// the button's real action, which the screen sets.
//
// Template: {"type": "ADVideoButtonEnabler"} after the node's "Button".

#include <functional>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
}

class ADVideoButtonEnabler : public engine::Component {
public:
    static constexpr int kNoVideoText = 1000004;
    static constexpr int kOkText = 1000001;

    std::function<void()> onClick;

    engine::Button* Button() const { return _button.Get(); }
    // What a click does (also for tests and the guide).
    void OnGuardClick();

protected:
    void Awake() override;

private:
    engine::Weak<engine::Button> _button;
};
