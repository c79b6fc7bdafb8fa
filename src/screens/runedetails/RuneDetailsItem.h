#pragma once
// RuneDetailsItem: one rune of the rune details panel — its icon in a quality frame, type icon,
// name on a quality name plate, type name, damage, and its skill and merge descriptions as rule
// texts (rune names in them are bold red links). The skill block is shown only for a rune with a
// skill description, the merge block only for one with a merge description. Template
// "View/DialogView/RuneDetailsItem"; widgets by path:
//   (root)                 Image itemBgs (quality panel)
//   Head/Frame             Image (quality frame of the icon)
//   Head/Frame/Icon        Image iconImage
//   Head/NameBg            Image nameBg (name plate by quality)
//   Head/NameBg/Name       Text nameText
//   Head/TypeIcon          Image typeImage
//   Head/TypeName          Text typeText
//   Head/Damage            Text baseDamageText
//   Skill                  skillContainerObj;  Skill/Des  CustomRuleText skillDesText
//   Combine                the merge block;    Combine/Des CustomRuleText combineDesText

#include <memory>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "widgets/SpriteByQuality.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BaseRune;
class CustomRuleText;

class RuneDetailsItem : public engine::Component {
public:
    static constexpr int kDamageText = 4000000;

    void SetRune(std::shared_ptr<BaseRune> rune);
    BaseRune* Rune() const { return _rune.get(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<BaseRune> _rune;
    engine::Weak<engine::Image> itemBg;
    engine::Weak<engine::Image> frame;
    engine::Weak<engine::Image> iconImage;
    engine::Weak<engine::Image> typeImage;
    engine::Weak<engine::Image> nameBg;
    engine::Weak<engine::Text> nameText;
    engine::Weak<engine::Text> typeText;
    engine::Weak<engine::Text> baseDamageText;
    engine::Weak<engine::Node> skillContainerObj;
    engine::Weak<engine::Node> combineContainerObj;
    engine::Weak<CustomRuleText> skillDesText;
    engine::Weak<CustomRuleText> combineDesText;
    std::shared_ptr<View::SpriteByQuality> itemBgSprite;
    std::shared_ptr<View::SpriteByQuality> nameBgSprite;
    std::shared_ptr<View::SpriteByQuality> frameSprite;
};
