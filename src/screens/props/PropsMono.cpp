/*
 * Binds a held item to its widgets and turns button events into battle and dialog calls. Awake
 * finds the widgets and hooks the button, SetProps fills them from the item, and the click
 * handlers then act on that bound item. Widgets are held weakly and checked at each use, while the
 * item and the open details content are shared.
 */
#include "screens/props/PropsMono.h"

#include <string>

#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/PropsDetailsUIContent.h"
#include "widgets/LongClickButton.h"
#include "widgets/SpriteByQuality.h"

void PropsMono::Awake() {
    engine::Node& root = GetNode();
    if (engine::Node* node = root.Find("Bg")) bg = node->GetComponent<engine::Image>();
    if (engine::Node* node = root.Find("Icon")) icon = node->GetComponent<engine::Image>();
    countObj = root.Find("Count");
    if (engine::Node* node = root.Find("Count/Text")) countText = node->GetComponent<engine::Text>();
    if (LongClickButton* button = root.GetComponent<LongClickButton>()) {
        btn = button;
        // Clearing first leaves this view's handlers as the only listeners on the button.
        button->onClick.RemoveAllListeners();
        button->onLongClick.RemoveAllListeners();
        button->onLongClickUp.RemoveAllListeners();
        button->onClick.AddListener([this] { OnClick(); });
        button->onLongClick.AddListener([this] { OnLongClick(); });
        button->onLongClickUp.AddListener([this] { OnLongClickUp(); });
    }
    if (engine::Node* badge = countObj.Get()) badge->SetActive(false);
}

void PropsMono::OnDestroy() {
    // Closes details still open when the view is destroyed, since its release handler can no
    // longer do it.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
}

void PropsMono::SetProps(std::shared_ptr<BaseProps> props) {
    _props = std::move(props);
    _btnEnabled = true;
    if (LongClickButton* button = btn.Get()) button->SetInteractable(true);
    // The count is sampled here only; a later change of the item's count shows after the next
    // SetProps.
    _shownCount = _props ? _props->Count() : 0;
    _countShown = _shownCount > 0;
    if (engine::Node* badge = countObj.Get()) badge->SetActive(_countShown);
    if (engine::Text* text = countText.Get(); text != nullptr && _countShown) text->SetText(std::to_string(_shownCount));
    if (engine::Image* image = icon.Get())
        image->SetSprite(_props ? engine::SpriteCache::GetSprite(BaseProps::IconAtlasPath(), _props->IconName()) : nullptr);
    // The frame is chosen only at this point, so SetQualitySprites has to come before SetProps.
    // Clearing the view leaves the last frame picture in place.
    if (engine::Image* frame = bg.Get(); frame != nullptr && _props && _bgSprite) frame->SetSprite((*_bgSprite)[_props->Quality()]);
}

void PropsMono::OnClick() {
    if (!_props || !_btnEnabled || !BattleManager::HasIns()) return;
    BattleManager& battle = *BattleManager::Ins();
    // Checked before the sound, so a tap outside RoleRound is silent.
    if (battle.BattleState() != BattleStateEnum::RoleRound) return;
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    // The button is disabled only if the battle accepted the item; a refused use leaves it
    // tappable. SetProps enables it again.
    if (battle.UsingProps(*_props)) DisableBtn();
}

void PropsMono::DisableBtn() {
    _btnEnabled = false;
    if (LongClickButton* button = btn.Get()) button->SetInteractable(false);
}

void PropsMono::OnLongClick() {
    if (!_props) return;
    // Closes details left from an earlier press, so this view has at most one open.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
    _details = std::make_shared<PropsDetailsUIContent>(_props);
    // A missing details view is logged by the manager; the item stays usable.
    if (Orvel::UIFramework::UIManager::Push(_details) == nullptr) _details.reset();
}

void PropsMono::OnLongClickUp() {
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
    _details.reset();
}

void PropsMono::RegisterComponents(engine::ComponentRegistry& registry) { registry.RegisterType<PropsMono>("PropsMono"); }
