#pragma once
// PropsMono: the view of one held item in the battle screen's item bar, the part the battle and
// the effects rely on: the item it is bound to, the count badge (shown only for Count > 0, with
// the value at binding time), and the tap that uses the item between spins. The item bar makes
// one per held item, binds it and registers it with the battle screen's presentation; effects
// pulse its node (PropsAnimUtils) and fly projectiles from it. The pictures, the button widget and
// the long-press details dialog are wired by the item bar on top of this. Engine object, game
// thread only.

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}
class BaseProps;

class PropsMono : public engine::Component {
public:
    // ---- Binding ------------------------------------------------------------------------------------
    // Unbinds the previous item; null clears the view (no count). Otherwise shows the item's
    // count when it is above 0 and enables the button.
    void SetProps(std::shared_ptr<BaseProps> props);
    BaseProps* Props() const { return _props.get(); }

    // The count badge as bound.
    bool IsCountShown() const { return _countShown; }
    int ShownCount() const { return _shownCount; }

    // ---- Input -------------------------------------------------------------------------------------------
    // A tap: only in RoleRound, and only while the button is enabled, asks the battle to use the
    // item; a used item's button is disabled so it cannot be tapped again while its effects run.
    void OnClick();
    void DisableBtn() { _btnEnabled = false; }
    bool IsBtnEnabled() const { return _btnEnabled; }

    // Registers "PropsMono" (no properties) for templates.
    static void RegisterComponents(engine::ComponentRegistry& registry);

private:
    std::shared_ptr<BaseProps> _props;
    bool _countShown = false;
    int _shownCount = 0;
    bool _btnEnabled = true;
};
