/*
 * Keeps one view per item in step with the battle's item list, through two events. Obtaining an
 * item builds a view under "Content", records it by the item's address and registers it with the
 * presentation; using the item undoes all three. The templates, sprites and presentation are
 * handed in through the setters, and without an item template no view is built.
 */
#include "screens/battle/BattleMainPropsLayer.h"

#include <algorithm>
#include <string>

#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "engine/scene/Node.h"
#include "screens/common/LoadedTemplate.h"
#include "framework/common/Logger.h"
#include "guide/GuideUtils.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/battle/BattleScreenPresentation.h"
#include "screens/common/ViewWidgets.h"
#include "screens/props/PropsMono.h"

using Orvel::Event::EventManager;

namespace {

// After the battle's own listener, which makes the item held.
constexpr int kAfterTheBattle = -1;

// Finds the shared_ptr behind an event's raw pointer by comparing addresses in the battle's list.
// Null without a battle or when the item is not in the list, which is why the obtain listener has
// to run after the battle's.
std::shared_ptr<BaseProps> HeldProps(const BaseProps* props) {
    if (!BattleManager::HasIns()) return nullptr;
    const auto& held = BattleManager::Ins()->PropsList();
    const auto found = std::find_if(held.begin(), held.end(), [props](const std::shared_ptr<BaseProps>& p) { return p.get() == props; });
    return found != held.end() ? *found : nullptr;
}

}  // namespace

void BattleMainPropsLayer::OnEnable() {
    if (_listening) return;
    EventManager::AddListener<ObtainPropsEve>(this, &BattleMainPropsLayer::OnObtainProps, kAfterTheBattle);
    EventManager::AddListener<UsedPropEve>(this, &BattleMainPropsLayer::OnUsedProp);
    _listening = true;
}

void BattleMainPropsLayer::OnDisable() {
    if (!_listening) return;
    EventManager::RemoveListener<ObtainPropsEve>(this, &BattleMainPropsLayer::OnObtainProps);
    EventManager::RemoveListener<UsedPropEve>(this, &BattleMainPropsLayer::OnUsedProp);
    _listening = false;
}

// Null both for an unknown item and for one whose view has already been destroyed.
PropsMono* BattleMainPropsLayer::ViewOf(const BaseProps& props) const {
    const auto found = _propsMonoDic.find(&props);
    return found != _propsMonoDic.end() ? found->second.Get() : nullptr;
}

void BattleMainPropsLayer::OnObtainProps(const ObtainPropsEve* e) {
    if (e == nullptr || e->Props() == nullptr) return;
    const BaseProps& props = *e->Props();
    // A second event for an item with a live view is logged and the first view stays; a dead view
    // does not count, and its entry is overwritten below.
    if (ViewOf(props) != nullptr) {
        Logger::ErrorFormat("获取了一个相同UId的道具?\nUId:{0}\tconfId:{1}", props.Uid(), props.ConfId());
        return;
    }
    std::shared_ptr<BaseProps> held = HeldProps(&props);
    engine::Node* content = ViewWidgets::Find(GetNode(), "Content");
    if (!held || content == nullptr || !_itemTemplate) return;
    std::string error;
    engine::Node* node = _itemTemplate->Instantiate(content, &error);
    PropsMono* view = node != nullptr ? node->GetComponent<PropsMono>() : nullptr;
    if (view == nullptr) {
        Logger::Error("道具界面创建失败: " + error);
        return;
    }
    node->SetName("Props" + std::to_string(props.Uid()));
    // A bar 200 high gives items of 140 by 140.
    const float side = kItemSizeRate * content->Rect().Size().y;
    node->Rect().SetSizeDelta({side, side});
    view->SetQualitySprites(_bgSprite);
    view->SetProps(held);
    _propsMonoDic[&props] = view;
    GuideUtils::RegisterObj(ConfigData::Conf_View_Enum::BattleMain, "propsItem", node);
    if (_presentation != nullptr) _presentation->RegisterPropsMono(props, *view);
}

void BattleMainPropsLayer::OnUsedProp(const UsedPropEve* e) {
    if (e == nullptr || e->Props() == nullptr) return;
    const auto found = _propsMonoDic.find(e->Props());
    // Items without an entry are ignored. If the view is already gone, the unregistering and the
    // erase still run, so no entry outlives its item's use. The erase comes last because it
    // invalidates found.
    if (found == _propsMonoDic.end()) return;
    if (PropsMono* view = found->second.Get()) engine::Node::Destroy(view->GetNode());
    if (_presentation != nullptr) _presentation->UnregisterPropsMono(*e->Props());
    _propsMonoDic.erase(found);
}
