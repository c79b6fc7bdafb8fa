#pragma once
// RuneMono: the view of one cell of the rune machine (one per cell, plus the temporary copies the
// animations make). This is the part the rune animations act on: the cell it stands for, the
// rune it shows, its node (position, scale, drawing order), the selection light faded by the
// spin jumps and the damage number that pulses on a buff change. The look of the cell (icon,
// frames, counters), its highlights and its tap and long-press handling are built on top of it by
// the battle screen.
//
// Parts are found by child path when the view awakes: "SelectLight" (a CanvasGroup) and
// "DamageText". A missing part is skipped by every animation that would move it. Lives with the
// battle screen; engine objects, game thread only.

#include <memory>
#include <string>
#include <string_view>

#include "core/rune/RuneCell.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class ComponentRegistry;
class Node;
}  // namespace engine
class BaseRune;

class RuneMono : public engine::Component {
public:
    static constexpr std::string_view kSelectLightPath = "SelectLight";
    static constexpr std::string_view kDamageTextPath = "DamageText";

    // ---- What the view stands for -----------------------------------------------------------------
    RuneCell Pos() const { return _pos; }
    void SetPos(RuneCell pos) { _pos = pos; }
    // The rune shown, or null.
    BaseRune* Rune() const { return _rune.get(); }
    const std::shared_ptr<BaseRune>& SharedRune() const { return _rune; }
    // Shows `rune` (null: Clear()).
    void SetRune(std::shared_ptr<BaseRune> rune);
    // Shows nothing; the selection light goes off.
    void Clear();

    // ---- Light animations (the light starts at opacity 0 and is shown first) ------------------------
    // Fades in over animTime/2; unless `selected`, fades out over animTime/2 and hides.
    void OnLottoJumpAnim(float animTime, bool selected);
    // Fade in over animTime/2, out over animTime/2, hide.
    void OnConditionSuccessAnim(float animTime);
    void OnTrigCombineAnim(float animTime);
    // Hides the light if it is on.
    void ClearJumpSelectState();
    // The selection light is on.
    bool IsSelectedState() const;

    // The damage number grows to 1.2 × its scale over time/2 and returns over time/2.
    void DamageAdditionAnim(float time);

    // ---- Copies for the animations ------------------------------------------------------------------------
    // The template the cell views are built from; copies are built from it too. Empty: copies
    // are bare nodes with this view's layout.
    const std::string& TemplateAsset() const { return _templateAsset; }
    void SetTemplateAsset(std::string assetPath) { _templateAsset = std::move(assetPath); }
    // A copy of this view in the same parent, in front of it, at the same layout, showing `rune`.
    // Null when this view has no parent or the template cannot be built (error logged).
    RuneMono* CreateCopy(std::shared_ptr<BaseRune> rune) const;

    // Registers "RuneMono" (no properties) for templates.
    static void RegisterComponents(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayLight(float animTime, bool stayOn);
    void KillLightTween();

    RuneCell _pos;
    std::shared_ptr<BaseRune> _rune;
    std::string _templateAsset;
    engine::Weak<engine::CanvasGroup> selectLightCanvasGroup;
    engine::Weak<engine::Node> runeDamageText;
    engine::TweenHandle _lightTween;
    engine::TweenHandle _damageTween;
};
