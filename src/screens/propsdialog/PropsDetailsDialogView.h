#pragma once
// PropsDetailsDialogView: the press-and-hold panel of a held item (PropsDetailsUIContent) — its
// picture, its name on a quality name plate and its description (a rule text). While it is shown
// it floats above the finger every frame (DetailsPanelPosition::AboveFinger). It never takes
// input and ignores the device back key. Template "View/DialogView/PropsDetailsDialogView";
// widgets by path:
//   Root                  root, the panel (its anchors at the canvas's lower-left corner)
//   Root/Head/Icon        Image iconImage
//   Root/Head/NameBg      Image nameBg (name plate by quality)
//   Root/Head/NameBg/Name Text nameText
//   Root/Des              CustomRuleText desText

#include <memory>

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"
#include "widgets/SpriteByQuality.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BaseProps;
class CustomRuleText;

class PropsDetailsDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickBack() override { return false; }

    // Places the panel for the pointer's current position.
    void Reposition();
    BaseProps* Props() const { return _props.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<BaseProps> _props;
    engine::Weak<engine::Node> root;
    engine::Weak<engine::Image> iconImage;
    engine::Weak<engine::Image> nameBg;
    engine::Weak<engine::Text> nameText;
    engine::Weak<CustomRuleText> desText;
    std::shared_ptr<View::SpriteByQuality> nameBgSprite;
};
