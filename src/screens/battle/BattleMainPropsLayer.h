#pragma once
// BattleMainPropsLayer: the item bar of the battle screen — one item view (built from the item
// template the screen hands over) per held item, in the order they were taken. A taken item gets its
// view once the battle holds it (ObtainPropsEve, heard after the battle's own listener) and is
// registered with the battle screen's presentation, so effects can pulse it and fly projectiles
// from it; a spent item's view goes (UsedPropEve).
//
// Parts: "Content" (the bar the views are laid out in). Listens while enabled; engine object,
// game thread only.

#include <memory>
#include <unordered_map>

#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace View {
class SpriteByQuality;
}
class BaseProps;
class BattleScreenPresentation;
class LoadedTemplate;
class ObtainPropsEve;
class PropsMono;
class UsedPropEve;

class BattleMainPropsLayer : public engine::Component {
public:
    // An item view is a square of this share of the bar's height.
    static constexpr float kItemSizeRate = 0.7f;

    void SetPresentation(BattleScreenPresentation* presentation) { _presentation = presentation; }
    void SetQualitySprites(std::shared_ptr<const View::SpriteByQuality> sprites) { _bgSprite = std::move(sprites); }
    // The template the item views are built from.
    void SetItemTemplate(std::shared_ptr<const LoadedTemplate> item) { _itemTemplate = std::move(item); }

    // The view of a held item, or null.
    PropsMono* ViewOf(const BaseProps& props) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnObtainProps(const ObtainPropsEve* e);
    void OnUsedProp(const UsedPropEve* e);

    BattleScreenPresentation* _presentation = nullptr;
    std::shared_ptr<const View::SpriteByQuality> _bgSprite;
    std::shared_ptr<const LoadedTemplate> _itemTemplate;
    std::unordered_map<const BaseProps*, engine::Weak<PropsMono>> _propsMonoDic;
    bool _listening = false;
};
