/*
 * Fills one card from a rune and shows the linked runes while the card is held. Awake finds the
 * widgets and hooks the two description texts so that the ids they report reach AddLinks. SetRune
 * clears the collected ids and sets the texts, and a long press later turns the ids into a details
 * panel that the release pops. The same card is reused for new offers, so SetRune replaces both
 * the listeners and the ids of the rune before.
 */
#include "screens/selectrune/SelectRuneItem.h"

#include <algorithm>
#include <charconv>

#include "config/ConfRuneColorTypeDataCache.h"
#include "core/rune/BaseRune.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/TextFormat.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/runedetails/DialogArt.h"
#include "widgets/ClickableText.h"
#include "widgets/CustomRuleText.h"
#include "widgets/LongClickToggle.h"

using Orvel::UIFramework::UIManager;

void SelectRuneItem::Awake() {
    engine::Node& root = GetNode();
    longClickToggle = root.GetComponent<LongClickToggle>();
    bg = root.GetComponent<engine::Image>();
    frame = ViewWidgets::FindComponent<engine::Image>(root, "Frame");
    icon = ViewWidgets::FindComponent<engine::Image>(root, "Frame/Icon");
    baseDamageText = ViewWidgets::FindText(root, "Damage");
    typeImage = ViewWidgets::FindComponent<engine::Image>(root, "Info/TypeIcon");
    nameText = ViewWidgets::FindText(root, "Info/Name");
    skillDesText = ViewWidgets::FindComponent<CustomRuleText>(root, "Info/Skill");
    combineDesText = ViewWidgets::FindComponent<CustomRuleText>(root, "Info/Combine");
    skillDesTextBtn = ViewWidgets::FindComponent<ClickableText>(root, "Info/Skill");
    combineDesTextBtn = ViewWidgets::FindComponent<ClickableText>(root, "Info/Combine");
    for (ClickableText* links : {skillDesTextBtn.Get(), combineDesTextBtn.Get()}) {
        if (links == nullptr) continue;
        links->EnableButton = false;
        // This is how ids get into _linkInfoSet, so it must be set before SetRune gives the texts
        // their content.
        links->OnAnalysisInfo = [this](const std::vector<std::string>& parameters) { AddLinks(parameters); };
    }
    bgSprite = DialogArt::LoadQuality(DialogArt::kQualityPanel);
    frameSprite = DialogArt::LoadQuality(DialogArt::kRuneFrame);
}

void SelectRuneItem::AddLinks(const std::vector<std::string>& parameters) {
    for (const std::string& parameter : parameters) {
        int id = 0;
        const auto [end, error] = std::from_chars(parameter.data(), parameter.data() + parameter.size(), id);
        // The whole string must be a number that fits an int: "12" is taken, while "12a" stops
        // early and an empty or too large one reports an error, and these are skipped.
        if (error != std::errc() || end != parameter.data() + parameter.size()) continue;
        // A linear search in a vector drops repeats while keeping the order of appearance, which
        // is also the order of the runes in the details panel.
        if (std::find(_linkInfoSet.begin(), _linkInfoSet.end(), id) == _linkInfoSet.end()) _linkInfoSet.push_back(id);
    }
}

void SelectRuneItem::SetRune(std::shared_ptr<BaseRune> rune) {
    _rune = std::move(rune);
    // Must happen before the descriptions are set below, since setting them can report new ids;
    // cleared later, those would be lost, and not cleared, the ids of the previous rune would
    // remain.
    _linkInfoSet.clear();
    if (LongClickToggle* toggle = longClickToggle.Get()) {
        // SetRune runs again on each new offer, and without the removal one long press would push
        // several panels, of which the release could pop just the last.
        toggle->onLongClick.RemoveAllListeners();
        toggle->onLongClick.AddListener([this] { OnLongClick(); });
        toggle->onLongClickUp.RemoveAllListeners();
        toggle->onLongClickUp.AddListener([this] { OnLongClickUp(); });
    }
    if (!_rune) return;
    const BaseRune& shown = *_rune;
    if (engine::Image* image = bg.Get()) image->SetSprite(DialogArt::ByQuality(bgSprite, shown.RuneQuality()));
    if (engine::Image* image = frame.Get()) image->SetSprite(DialogArt::ByQuality(frameSprite, shown.RuneQuality()));
    if (engine::Text* text = nameText.Get()) text->SetText(shown.Name());
    if (engine::Image* image = icon.Get()) image->SetSprite(DialogArt::RuneIcon(shown));
    if (engine::Image* image = typeImage.Get()) image->SetSprite(DialogArt::RuneTypeIcon(shown));
    if (engine::Text* text = baseDamageText.Get()) {
        const long long damage = shown.GetDamage();
        text->SetText(TextFormat::ToText(damage));
        text->SetColor(ConfRuneColorTypeDataCache::GetColor(shown.RuneColorType()));
        // A damage of 9999 keeps full size and 10000 is drawn at 0.8. The scale is written in both
        // cases, so a reused card returns to full size.
        const float scale = damage > kLargeDamage ? kLargeDamageScale : 1.0f;
        text->GetNode().Rect().SetLocalScale({scale, scale, 1});
    }
    if (CustomRuleText* text = skillDesText.Get()) text->SetText(shown.SkillDes());
    if (CustomRuleText* text = combineDesText.Get()) text->SetText(shown.ComposeDes());
}

void SelectRuneItem::OnLongClick() {
    if (_linkInfoSet.empty()) return;
    std::vector<std::shared_ptr<BaseRune>> runes;
    runes.reserve(_linkInfoSet.size());
    for (int id : _linkInfoSet) runes.push_back(std::make_shared<BaseRune>(id));
    _details = std::make_shared<RuneDetailsUIContent>(false, std::move(runes));
    UIManager::Push(_details);
}

void SelectRuneItem::OnLongClickUp() {
    if (!_details) return;
    // The exchange empties _details before Pop runs, so a repeated release finds nothing to close.
    UIManager::Pop(std::exchange(_details, nullptr));
}
