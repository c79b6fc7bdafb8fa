#pragma once
// GuideHighlightAreaBlockView: the overlay of a HighlightAreaStep. It frames the step's anchor
// (or, for IsHighlightObj, lifts the anchor itself above the overlay two frames after showing)
// and shows the step's text in a box above or below it, kept inside the screen. A tap on the
// overlay closes it once the idle time has passed since it was shown; when it has gone the step
// finishes (close type Def). A missing target is logged; the text and the tap still work.
//
// Template "View/BlockView/GuideHighlightAreaBlockView": "Mask" (blocker with a Button: the
// close action), "Box" (the frame), "TextBox" (panel; its Animation plays its default clip),
// "TextBox/Text".

#include <memory>

#include "engine/core/Weak.h"
#include "framework/timer/TimerRef.h"
#include "framework/ui/UIView.h"
#include "guide/overlay/LiftedControl.h"

namespace GameTimer {
class TimeHandle;
}
namespace engine {
class Animation;
class Button;
class Node;
class Text;
}  // namespace engine
class HighlightAreaStep;

class GuideHighlightAreaBlockView final : public Orvel::UIFramework::UIView {
public:
    static constexpr int kHighlightOrderOffset = 1;
    // The frame is the target's size plus this in each direction.
    static constexpr float kBoxPadding = 40;
    // Room around the text inside its box.
    static constexpr float kTextPadding = 48;

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void Disable(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    // The close action (a tap on the overlay): ignored until the idle time has passed.
    void OnCloseClick();

    engine::Weak<engine::Node> box;
    engine::Weak<engine::Node> textContainer;
    engine::Weak<engine::Animation> textAnim;
    engine::Weak<engine::Text> textText;

protected:
    void Awake() override;

private:
    void SetTextBox(const HighlightAreaStep& step, engine::Node* target);
    void OnLiftFrames(GameTimer::TimeHandle&, bool stopped);

    std::shared_ptr<HighlightAreaStep> _step;
    engine::Weak<engine::Node> _target;
    engine::Weak<engine::Button> _button;
    LiftedControl _btnCanvas;
    GameTimer::TimerRef _liftTimer;
    double _showedTime = -1;
};
