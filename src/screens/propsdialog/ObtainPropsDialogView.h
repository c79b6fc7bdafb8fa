#pragma once
// ObtainPropsDialogView: the item offer after a kill (ObtainPropsUIContent) — the item's picture
// on its quality background, its name and its description (a rule text: rune names are links,
// inline icons stand on the line; holding a rune name shows that rune). Collecting closes the dialog and hands the item to the
// content's OnClose; giving it up asks first (text 2000009) and, on yes, closes the dialog and
// calls OnClose with null; on no the offer stays. The enter key collects, the back key asks the
// give-up question; both report the key as handled. Template "View/DialogView/
// ObtainPropsDialogView"; widgets by path:
//   Panel                          Image bg (quality panel of the item)
//   Panel/Title/Text               the dialog's title (text 2000024)
//   Panel/Item                     Image itemBg (quality frame of the picture)
//   Panel/Item/Icon                Image iconImage
//   Panel/NameBg                   Image nameBg (name plate by quality)
//   Panel/NameBg/Name              Text nameText
//   Panel/Des                      CustomRuleText desText
//   Panel/Buttons/CollectButton    Button → OnCollectClick
//   Panel/Buttons/CloseButton      Button closeButton → OnCancelClick

#include <memory>

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"
#include "screens/runedetails/RuneLinkDetails.h"
#include "widgets/SpriteByQuality.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BaseProps;
class CustomRuleText;

class ObtainPropsDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    static constexpr int kGiveUpQuestionText = 2000009;
    static constexpr int kYesText = 1000001;
    static constexpr int kNoText = 1000002;

    // Registers the guide anchor "closeBtn" first (dropped when the dialog closes).
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickBack() override;
    bool OnDeviceClickEnter() override;

    void OnCollectClick();
    void OnCancelClick();

    // The item shown (null before the first showing).
    BaseProps* Props() const { return _props.get(); }

protected:
    void Awake() override;

private:
    // Pops this dialog's content and hands `taken` (the item or null) to its OnClose.
    void Close(BaseProps* taken);

    std::shared_ptr<BaseProps> _props;
    engine::Weak<engine::Image> bg;
    engine::Weak<engine::Image> itemBg;
    engine::Weak<engine::Image> iconImage;
    engine::Weak<engine::Image> nameBg;
    engine::Weak<engine::Text> nameText;
    engine::Weak<CustomRuleText> desText;
    engine::Weak<engine::Button> closeButton;
    std::shared_ptr<View::SpriteByQuality> bgSprite;
    std::shared_ptr<View::SpriteByQuality> itemBgSprite;
    std::shared_ptr<View::SpriteByQuality> nameBgSprite;
    RuneLinkDetails desLinks;
};
