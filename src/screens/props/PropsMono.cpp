#include "screens/props/PropsMono.h"

#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "engine/scene/ComponentRegistry.h"

void PropsMono::SetProps(std::shared_ptr<BaseProps> props) {
    _props = std::move(props);
    _btnEnabled = true;
    _shownCount = _props ? _props->Count() : 0;
    _countShown = _shownCount > 0;
}

void PropsMono::OnClick() {
    if (!_props || !_btnEnabled || !BattleManager::HasIns()) return;
    BattleManager& battle = *BattleManager::Ins();
    if (battle.BattleState() != BattleStateEnum::RoleRound) return;
    if (battle.UsingProps(*_props)) DisableBtn();
}

void PropsMono::RegisterComponents(engine::ComponentRegistry& registry) { registry.RegisterType<PropsMono>("PropsMono"); }
