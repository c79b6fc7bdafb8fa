/*
 * Shows one rune through widgets looked up by path. Awake finds the widgets and loads the three
 * quality tables, so it has to run before SetRune can show anything; SetRune then writes the
 * rune's pictures, texts and descriptions into them. Widgets are held weakly and each is tested
 * before use, so a missing one is skipped without stopping the rest.
 */
#include "screens/runedetails/RuneDetailsItem.h"

#include "config/ConfigData/Conf_RuneType.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "core/rune/BaseRune.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/common/ViewWidgets.h"
#include "screens/runedetails/DialogArt.h"
#include "widgets/CustomRuleText.h"

namespace {

// Goes from the enum value to its configuration row, then from the row's name id to the text. An
// absent table or row gives an empty string, which clears the label instead of leaving the
// previous rune's type there.
std::string RuneTypeName(ConfigData::Conf_RuneType_Enum type) {
    const auto* types = ConfigData::TablestoreSingle<ConfigData::Conf_RuneType>::ins();
    const auto* row = types != nullptr ? types->Item(static_cast<int>(type)) : nullptr;
    return row != nullptr ? LanguageMagr::Id2Text(row->name()) : std::string();
}

void SetSprite(const engine::Weak<engine::Image>& image, engine::SpritePtr sprite) {
    if (engine::Image* target = image.Get()) target->SetSprite(std::move(sprite));
}

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) target->SetText(value);
}

}  // namespace

void RuneDetailsItem::Awake() {
    engine::Node& root = GetNode();
    itemBg = root.GetComponent<engine::Image>();
    frame = ViewWidgets::FindComponent<engine::Image>(root, "Head/Frame");
    iconImage = ViewWidgets::FindComponent<engine::Image>(root, "Head/Frame/Icon");
    typeImage = ViewWidgets::FindComponent<engine::Image>(root, "Head/TypeIcon");
    nameBg = ViewWidgets::FindComponent<engine::Image>(root, "Head/NameBg");
    nameText = ViewWidgets::FindText(root, "Head/NameBg/Name");
    typeText = ViewWidgets::FindText(root, "Head/TypeName");
    baseDamageText = ViewWidgets::FindText(root, "Head/Damage");
    skillContainerObj = ViewWidgets::Find(root, "Skill");
    combineContainerObj = ViewWidgets::Find(root, "Combine");
    skillDesText = ViewWidgets::FindComponent<CustomRuleText>(root, "Skill/Des");
    combineDesText = ViewWidgets::FindComponent<CustomRuleText>(root, "Combine/Des");
    itemBgSprite = DialogArt::LoadQuality(DialogArt::kQualityPanel);
    nameBgSprite = DialogArt::LoadQuality(DialogArt::kNamePlate);
    frameSprite = DialogArt::LoadQuality(DialogArt::kRuneFrame);
}

void RuneDetailsItem::SetRune(std::shared_ptr<BaseRune> rune) {
    _rune = std::move(rune);
    // A null rune is stored, so Rune() answers null, but the widgets keep what they showed before.
    if (!_rune) return;
    const BaseRune& shown = *_rune;
    SetSprite(iconImage, DialogArt::RuneIcon(shown));
    SetSprite(typeImage, DialogArt::RuneTypeIcon(shown));
    SetText(nameText, shown.Name());
    SetText(typeText, RuneTypeName(shown.RuneType()));
    // The damage is passed as an argument to the text with id kDamageText, so the wording around
    // the number comes from the language data.
    SetText(baseDamageText, LanguageMagr::Id2Text(kDamageText, shown.GetDamage()));
    const std::string skill = shown.SkillDes();
    const std::string combine = shown.ComposeDes();
    // The blocks are activated before their texts are set, so the rule texts run at once.
    if (engine::Node* block = skillContainerObj.Get()) block->SetActive(!skill.empty());
    // Set for both outcomes because the item view is reused: a block hidden for the last rune must
    // come back when this one has a description.
    if (engine::Node* block = combineContainerObj.Get()) block->SetActive(!combine.empty());
    if (CustomRuleText* text = skillDesText.Get()) text->SetText(skill);
    if (CustomRuleText* text = combineDesText.Get()) text->SetText(combine);
    // Each of the three pictures has its own table, so one that failed to load empties only its
    // own image.
    SetSprite(nameBg, DialogArt::ByQuality(nameBgSprite, shown.RuneQuality()));
    SetSprite(itemBg, DialogArt::ByQuality(itemBgSprite, shown.RuneQuality()));
    SetSprite(frame, DialogArt::ByQuality(frameSprite, shown.RuneQuality()));
}
