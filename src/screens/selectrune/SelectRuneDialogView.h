#pragma once
// SelectRuneDialogView: the rune selection dialog (SelectRuneUIContent). It offers up to three
// runes — the content's own list, or three new random ones — with the first chosen; the player
// picks one (it becomes the platform's selecting rune, to be placed on a cell afterwards), skips
// after a confirmation (2000008; the selecting rune is cleared), refreshes a random offer, or
// folds the dialog away to look at the machine and brings it back.
//
// Refreshes: a random offer starts with none earned (_refreshCount −1) and a refresh button with
// the video icon (label 2000003 with the configured VideoRewardRefreshCount). Pressing it asks
// (2000010) and plays a rewarded video; a video watched to the end earns that many refreshes
// (label 2000017 with the count left), each drawing a new offer; when they are used up the button
// goes. One video per opening. An effect's own offer has no refresh button.
//
// Keys: back asks the skip question, enter picks the chosen rune, the number keys 1–3 choose a
// card (PickOffer). Every press plays the button sound. Template "View/DialogView/
// SelectRuneDialogView"; widgets by path:
//   Panel                                   the dialog body (moved by the fold clips)
//   Panel/Title/Text                        Text titleText
//   Panel/FoldButton                        Button → HideOrShow;  Panel/FoldButton/Arrow  hideGuideArrow
//   Panel/Items                             ToggleGroup and the three SelectRuneItem cards
//   Panel/Buttons/CloseButton               Button closeButton → SkipSelect
//   Panel/Buttons/RefreshButton             Button + ADVideoButtonEnabler refreshBtn(Enabler)
//   Panel/Buttons/RefreshButton/Content/Icon   refreshADIcon
//   Panel/Buttons/RefreshButton/Content/Text   Text refreshRuneListText
//   Panel/Buttons/SelectButton              Button selectButton → SelectCurrentRune
//   ShowButton                              Button → HideOrShow (shown while folded);
//   ShowButton/Arrow                        showGuideArrow
// Template properties: those of AnimUIView, and "hideAnimName", "showAnimName" (the fold clips).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/ui/ShortcutKey.h"
#include "framework/ui/AnimUIView.h"
#include "screens/selectrune/SelectRuneContentLayer.h"
#include "screens/selectrune/SelectRuneHideShowLayer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ADVideoButtonEnabler;
class BaseRune;

class SelectRuneDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    static constexpr int kRefreshByVideoText = 2000003;
    static constexpr int kRefreshLeftText = 2000017;
    static constexpr int kSkipQuestionText = 2000008;
    static constexpr int kVideoQuestionText = 2000010;
    static constexpr int kYesText = 1000001;
    static constexpr int kNoText = 1000002;
    static constexpr int kOfferSize = 3;

    // Registers the guide anchors (selectItem, baseDamage, skill, closeBtn, refreshBtn,
    // selectBtn) first; they are dropped when the dialog closes (AfterDisable).
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickBack() override;
    bool OnDeviceClickEnter() override;
    // Number key n chooses card n.
    // 1–3 pick an offered card.
    bool OnShortcutKey(engine::ShortcutKey key) override;

    // ---- The dialog's operations (its buttons) -----------------------------------------------
    void RefreshRune();
    void SkipSelect();
    void SelectCurrentRune();
    void OnClose();
    void RefreshRefreshBtn();
    void HideOrShow();
    // Chooses offered card `index` (0-based; the number keys); false when there is no such card.
    bool PickOffer(int index);

    // ---- State, for the battle screen and tests ----------------------------------------------
    int RefreshCount() const { return _refreshCount; }
    const std::vector<std::shared_ptr<BaseRune>>& Offer() const { return _offer; }
    std::shared_ptr<BaseRune> ChosenRune() const;
    bool IsFolded() const;

    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsRandomOffer() const;
    void MakeOffer();
    void RegisterGuideAnchors();
    void OnVideoQuestion(bool yes, int opening);
    void OnRewardVideoComplete(bool watched);
    bool IsShowing() const { return UIContent && !UIContent->popping; }

    engine::Weak<engine::Text> titleText;
    engine::Weak<engine::Button> refreshBtn;
    engine::Weak<ADVideoButtonEnabler> refreshBtnEnabler;
    engine::Weak<engine::Node> refreshADIcon;
    engine::Weak<engine::Text> refreshRuneListText;
    std::optional<SelectRuneContentLayer> contentLayer;
    std::optional<SelectRuneHideShowLayer> hideShowLayer;
    std::string hideAnimName = "SelectRuneHide";
    std::string showAnimName = "SelectRuneShow";
    std::vector<std::shared_ptr<BaseRune>> _offer;
    int _refreshCount = -1;
    // Counts openings, so a late answer or video of an earlier opening changes nothing.
    int _opening = 0;
    // Set while the dialog itself chooses a card (no click sound for that).
    bool _choosing = false;
    // The opening that started the rewarded video.
    int _videoOpening = 0;
};
