#pragma once
// GuideButtonBlockView: the overlay of a ButtonStep. It blocks the whole screen but the step's
// button anchor, which it lifts above itself with a finger pointing at it; the button ignores
// input for the idle time. A click on the button closes the overlay: with m_disableOriginClick
// the click does only that, otherwise the button's own action runs first. A long-click button is
// guided through a click (argument 1) or a long press released (argument 2); its other actions
// do nothing meanwhile. Closing gives the button back its actions, takes the lift away, finishes
// the step (close type Def) and pops the content.
//
// A missing or wrong target is logged; the overlay then closes on a tap anywhere after the idle
// time, so a content fault cannot lock the screen.
//
// Template "View/BlockView/GuideButtonBlockView": "Mask" (full-screen blocker with a Button),
// "Finger" (the pointer, with its own Canvas).

#include <memory>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/ui/UiEvent.h"
#include "framework/ui/UIView.h"
#include "guide/overlay/IdleLock.h"
#include "guide/overlay/LiftedControl.h"

namespace engine {
class Button;
class Canvas;
class Node;
}  // namespace engine
class ButtonStep;
class LongClickButton;

class GuideButtonBlockView final : public Orvel::UIFramework::UIView {
public:
    // Sorting offsets above the overlay's own canvas.
    static constexpr int kButtonOrderOffset = 6;
    static constexpr int kFingerOrderOffset = 7;

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    // Closed from outside (a scene change): the button is given back all the same.
    void Disable(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    // The guided action happened (or, without a target, the overlay was tapped).
    void OnGuideClick();

    engine::Weak<engine::Node> finger;
    engine::Weak<engine::Canvas> fingerCanvas;

protected:
    void Awake() override;

private:
    using Listeners = std::vector<engine::UiEvent<>::Listener>;
    // Gives the button back its actions and takes the lift and the pointer away.
    void Restore();
    void OnMaskClick();

    std::shared_ptr<ButtonStep> _step;
    engine::Weak<engine::Button> _button;
    engine::Weak<LongClickButton> _longButton;
    // The actions taken over (restored on close); _addedToken: the close action added to a plain
    // button's own click.
    Listeners _btnOriginOnClick;
    Listeners _btnOriginOnLongClick;
    Listeners _btnOriginOnLongClickUp;
    bool _replaced = false;
    int _addedToken = 0;
    LiftedControl _btnCanvas;
    IdleLock _idle;
    bool _noTarget = false;
    double _shownTime = -1;
    bool _closing = false;
};
