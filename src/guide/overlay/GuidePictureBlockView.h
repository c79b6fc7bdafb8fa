#pragma once
// GuidePictureBlockView: the guide's picture (GuidePictureUIContent): the sprite named by the
// step's m_argStringList[0] from the guide atlas, kept at the sprite's aspect ratio inside its
// frame. Taps and closing as for the talk bubble.
//
// Template "View/BlockView/GuidePictureBlockView": "Mask" (blocker with a Button), "Panel",
// "Panel/Picture" (Image and AspectRatioFitter); clips as for dialogs.

#include <string>

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"

namespace engine {
class Image;
}
class AspectRatioFitter;

class GuidePictureBlockView final : public Orvel::UIFramework::AnimUIView {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    void OnCloseClick();

    engine::Weak<engine::Image> picture;
    engine::Weak<AspectRatioFitter> fitter;

protected:
    void Awake() override;

private:
    double _showedTime = -1;
};
