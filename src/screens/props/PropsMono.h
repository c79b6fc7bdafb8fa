#pragma once
// PropsMono: the view of one held item in the battle screen's item bar: its quality frame, its
// icon and the count badge (shown only for Count > 0, with the value at binding time). A tap uses
// the item between spins; a long press shows the item's details and the release closes them. The
// item bar makes one per held item, binds it and registers it with the battle screen's
// presentation; effects pulse its node (PropsAnimUtils) and fly projectiles from it.
//
// Parts found by child path when the view awakes (a missing one is skipped): "Bg" (Image, the
// frame by quality from SetQualitySprites), "Icon" (Image), "Count" (the badge) with "Count/Text".
// The button is the LongClickButton on the view's own node. Engine object, game thread only.

#include <memory>
#include <string_view>

#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
class Image;
class Node;
class Text;
}  // namespace engine
namespace View {
class SpriteByQuality;
}
class BaseProps;
class LongClickButton;
class PropsDetailsUIContent;

class PropsMono : public engine::Component {
public:
    // ---- Binding ------------------------------------------------------------------------------------
    // Unbinds the previous item; null clears the view (no icon, no count). Otherwise shows the
    // item's frame, icon and its count when it is above 0, and enables the button.
    void SetProps(std::shared_ptr<BaseProps> props);
    BaseProps* Props() const { return _props.get(); }
    // The frame pictures by quality (shared by the item bar's views).
    void SetQualitySprites(std::shared_ptr<const View::SpriteByQuality> sprites) { _bgSprite = std::move(sprites); }

    // The count badge as bound.
    bool IsCountShown() const { return _countShown; }
    int ShownCount() const { return _shownCount; }

    // ---- Input -------------------------------------------------------------------------------------------
    // A tap: only in RoleRound, and only while the button is enabled, asks the battle to use the
    // item; a used item's button is disabled so it cannot be tapped again while its effects run.
    void OnClick();
    void DisableBtn();
    bool IsBtnEnabled() const { return _btnEnabled; }
    // The item's details while the press lasts.
    void OnLongClick();
    void OnLongClickUp();

    // Registers "PropsMono" (no properties) for templates.
    static void RegisterComponents(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<BaseProps> _props;
    std::shared_ptr<const View::SpriteByQuality> _bgSprite;
    std::shared_ptr<PropsDetailsUIContent> _details;
    bool _countShown = false;
    int _shownCount = 0;
    bool _btnEnabled = true;

    engine::Weak<LongClickButton> btn;
    engine::Weak<engine::Image> bg;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Node> countObj;
    engine::Weak<engine::Text> countText;
};
