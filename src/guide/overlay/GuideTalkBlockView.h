#pragma once
// GuideTalkBlockView: the guide's talk bubble (GuideTalkUIContent). It shows the content's text;
// a tap closes it, but only once its enter animation has ended and the idle time has passed
// since. When its exit animation has ended it finishes the content's step (close type Def), when
// it has one.
//
// Template "View/BlockView/GuideTalkBlockView": "Mask" (blocker with a Button: the close
// action), "Panel" (the bubble), "Panel/Text" (contentText); clips as for dialogs.

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"

namespace engine {
class Text;
}

class GuideTalkBlockView final : public Orvel::UIFramework::AnimUIView {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    void OnCloseClick();

    engine::Weak<engine::Text> contentText;

protected:
    void Awake() override;

private:
    double _showedTime = -1;
};
