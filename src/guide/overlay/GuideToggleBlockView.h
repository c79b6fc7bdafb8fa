#pragma once
// GuideToggleBlockView: the overlay of a ToggleStep. Like the button overlay for a toggle anchor:
// only the toggle passes input (after the idle time), a change of its value closes the overlay
// after the toggle's own action, and a long-click toggle's long press does nothing meanwhile.
// Closing gives the toggle back its actions, takes the lift away, finishes the step (close type
// Def) and pops the content. A missing or wrong target is logged and a tap anywhere after the
// idle time closes the overlay.
//
// Template "View/BlockView/GuideToggleBlockView": "Mask" (blocker with a Button), "Finger".

#include <memory>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/ui/UiEvent.h"
#include "framework/ui/UIView.h"
#include "guide/overlay/IdleLock.h"
#include "guide/overlay/LiftedControl.h"

namespace engine {
class Canvas;
class Node;
class Toggle;
}  // namespace engine
class LongClickToggle;
class ToggleStep;

class GuideToggleBlockView final : public Orvel::UIFramework::UIView {
public:
    static constexpr int kToggleOrderOffset = 1;
    static constexpr int kFingerOrderOffset = 2;

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void Disable(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    void OnGuideClick();

    engine::Weak<engine::Node> finger;
    engine::Weak<engine::Canvas> fingerCanvas;

protected:
    void Awake() override;

private:
    void Restore();
    void OnMaskClick();

    std::shared_ptr<ToggleStep> _step;
    engine::Weak<engine::Toggle> _toggle;
    engine::Weak<LongClickToggle> _longToggle;
    int _addedToken = 0;
    std::vector<engine::UiEvent<>::Listener> originLongClick;
    std::vector<engine::UiEvent<>::Listener> originLongClickUp;
    LiftedControl _toggleCanvas;
    IdleLock _idle;
    bool _noTarget = false;
    double _shownTime = -1;
    bool _closing = false;
};
