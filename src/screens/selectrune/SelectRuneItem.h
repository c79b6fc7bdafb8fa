#pragma once
// SelectRuneItem: one offered rune of the rune selection dialog — a card the player taps to
// choose it (its LongClickToggle in the dialog's toggle group) and holds to read about the runes
// its descriptions name. The card shows the rune's quality background and icon frame, name, type
// icon, damage (tinted with the rune's colour, smaller above 9999) and its skill and merge
// descriptions as rule texts. The links of the descriptions are not buttons here: the rule texts
// only report the linked rune ids, and a long press on the card opens the details panel of those
// runes beside the finger (none linked: no panel); the release closes it. Template
// "View/DialogView/SelectRuneItem"; widgets by path:
//   (root)            Image bg (quality panel), LongClickToggle longClickToggle
//   Selected          the toggle's check mark
//   Frame             Image (quality frame);  Frame/Icon  Image icon
//   Damage            Text baseDamageText
//   Info/TypeIcon     Image typeImage
//   Info/Name         Text nameText
//   Info/Skill        CustomRuleText skillDesText + ClickableText skillDesTextBtn
//   Info/Combine      CustomRuleText combineDesText + ClickableText combineDesTextBtn

#include <memory>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "widgets/SpriteByQuality.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BaseRune;
class ClickableText;
class CustomRuleText;
class LongClickToggle;
class RuneDetailsUIContent;

class SelectRuneItem : public engine::Component {
public:
    static constexpr float kLargeDamageScale = 0.8f;
    static constexpr long long kLargeDamage = 9999;

    void SetRune(std::shared_ptr<BaseRune> rune);
    BaseRune* Rune() const { return _rune.get(); }
    const std::shared_ptr<BaseRune>& SharedRune() const { return _rune; }

    LongClickToggle* Toggle() const { return longClickToggle.Get(); }
    // The rune ids the descriptions link, each once, in order of appearance.
    const std::vector<int>& LinkedRuneIds() const { return _linkInfoSet; }

    void OnLongClick();
    void OnLongClickUp();

protected:
    void Awake() override;

private:
    void AddLinks(const std::vector<std::string>& parameters);

    std::shared_ptr<BaseRune> _rune;
    std::vector<int> _linkInfoSet;
    // The details panel opened by the current long press, if any.
    std::shared_ptr<RuneDetailsUIContent> _details;
    engine::Weak<LongClickToggle> longClickToggle;
    engine::Weak<engine::Image> bg;
    engine::Weak<engine::Image> frame;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Image> typeImage;
    engine::Weak<engine::Text> nameText;
    engine::Weak<engine::Text> baseDamageText;
    engine::Weak<CustomRuleText> skillDesText;
    engine::Weak<CustomRuleText> combineDesText;
    engine::Weak<ClickableText> skillDesTextBtn;
    engine::Weak<ClickableText> combineDesTextBtn;
    std::shared_ptr<View::SpriteByQuality> bgSprite;
    std::shared_ptr<View::SpriteByQuality> frameSprite;
};
