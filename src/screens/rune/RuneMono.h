#pragma once
// RuneMono: the view of one cell of the rune machine (one per cell, plus the temporary copies the
// animations make, and the display-only cells of the spin result row and the rune panel). It
// shows the rune in its cell — icon, quality frame, type icon, damage number tinted with the
// rune's colour, round and bullet counters — and follows the rune's notices; it lights up where
// the rune the player has just chosen may go and turns a tap on a lit cell into placing,
// replacing, merging or using that rune; a long press shows the rune's details. The rune
// animations (RuneAnimUtils) move its node, fade its selection light and pulse its number.
//
// Parts are found by child path when the view awakes; a missing part is skipped by everything
// that would show or move it (the tests build bare cells with only some parts):
//   QualityBg    Image      frame by quality (the table comes from SetQualitySprites)
//   Icon         node       icon container, hidden while the cell is empty; Icon/Image the icon
//   TypeIcon     Image      rune type icon
//   DamageText   Text       damage number
//   RoundNum     node       round counter, RoundNum/Text its number
//   BulletNum    node       bullet counter, BulletNum/Text its number
//   SelectLight  CanvasGroup  the spin light
//   StressLight  node       place-here highlight with the variants StressLight/NotFull, /Full
//   MergeLight   node       highlight: the chosen rune merges with this one
//   UseLight     node       highlight: the chosen rune can be used on this one
// The button is the LongClickButton on the view's own node (tap, long press, release).
//
// Lives with the battle screen; engine objects, game thread only.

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
class Image;
class Node;
class Text;
}  // namespace engine
namespace View {
class SpriteByQuality;
}
class BaseRune;
class LoadedTemplate;
class LongClickButton;
class RuneDetailsUIContent;

class RuneMono : public engine::Component {
public:
    static constexpr std::string_view kSelectLightPath = "SelectLight";
    static constexpr std::string_view kDamageTextPath = "DamageText";
    // Damage above this is drawn smaller so that five digits fit the cell.
    static constexpr long long kLargeDamage = 9999;
    static constexpr float kLargeDamageScale = 0.8f;
    static constexpr float kDamageAdditionTime = 0.3f;

    // ---- What the view stands for -----------------------------------------------------------------
    RuneCell Pos() const { return _pos; }
    void SetPos(RuneCell pos) { _pos = pos; }
    // The rune shown, or null.
    BaseRune* Rune() const { return _rune.get(); }
    const std::shared_ptr<BaseRune>& SharedRune() const { return _rune; }
    // Shows `rune` (null: Clear()) and follows its colour, counter and buff notices.
    void SetRune(std::shared_ptr<BaseRune> rune);
    // Shows nothing: no icon, the selection light and the highlights off.
    void Clear();

    // ---- Look -------------------------------------------------------------------------------------
    // The frame pictures by quality (shared by all cells of a screen).
    void SetQualitySprites(std::shared_ptr<const View::SpriteByQuality> sprites);
    // The cell's background in the background grid, shown again when the highlights clear.
    void SetBgObj(engine::Node* bgObj);
    engine::Node* BgObj() const { return _bgObj.Get(); }
    // Shows the round counter when the rune counts rounds (> 0) and the bullet counter when it
    // has bullets (≥ 0); `playAnim` pulses the counter that changed.
    void SetRightTop(const BaseRune* rune, bool playAnim);
    // The damage text as shown, and its resting scale (0.8 above 9999, else 1).
    std::string DamageTextShown() const;
    float DamageScale() const { return _damageScale; }
    // The rune's cell copies in the spin result row and the rune panel take no taps.
    void DisableBtn();
    bool IsBtnEnabled() const { return _btnEnabled; }

    // ---- Highlights for the chosen rune (RunePlatform::SelectingRune) ---------------------------
    // Lights the cell as the placement rule says for the chosen rune: on a full machine every
    // cell (merge, use or replace); otherwise empty cells, and occupied cells only for a use or a
    // merge. Nothing without a chosen rune.
    void TryStress();
    // Hides the three highlights, then shows the first that applies: use (RuneCanUsedEve), merge
    // (RuneCanMergeEve), or place-here in its full / not-full variant.
    void ApplyStress(bool canMerge, bool canUse);
    void ClearStressState();
    bool IsStressState() const;
    bool IsMergeLit() const;
    bool IsUseLit() const;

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

    // ---- Placement (the tap on a lit cell) ----------------------------------------------------------
    // Only while the cell is lit and a rune is chosen: empty cell → AddRune; a use → UsedTo; a
    // merge → Merge; otherwise ReplaceRune. Then RuneBeforeInsertToPlatformEve.
    void OnClick();
    void AddRune(std::shared_ptr<BaseRune> rune);
    void ReplaceRune(std::shared_ptr<BaseRune> rune);
    // The merge result (a new rune) takes this cell; the chosen rune never enters the machine.
    void Merge(const BaseRune& rune1, const BaseRune& rune2);
    // The tool acts from this cell without being placed; the placement ends when its effects ran.
    void UsedTo(std::shared_ptr<BaseRune> toolRune, const BaseRune& rune);
    // InsertedRuneToPlatformEve(insertRune): the battle waits for it after a rune selection.
    static void InsertRuneFinish(const std::shared_ptr<BaseRune>& insertRune);

    // ---- Details ---------------------------------------------------------------------------------
    // A long press on a cell with a rune shows the rune's details above the finger; the release
    // closes them.
    void OnLongClick();
    void OnLongClickUp();

    // ---- Copies for the animations ------------------------------------------------------------------------
    // The template the cell views are built from; copies are built from it too. None: copies
    // are bare nodes with this view's layout.
    void SetTemplate(std::shared_ptr<const LoadedTemplate> loaded) { _template = std::move(loaded); }
    // A copy of this view in the same parent, in front of it, at the same layout, showing `rune`,
    // taking no taps. Null when this view has no parent or the template cannot be built (error
    // logged).
    RuneMono* CreateCopy(std::shared_ptr<BaseRune> rune) const;

    // Registers "RuneMono" (no properties) for templates.
    static void RegisterComponents(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayLight(float animTime, bool stayOn);
    void KillLightTween();
    void Listen(BaseRune* rune);
    void Unlisten();
    void OnRuneAttributeChanged();
    void OnRuneBuffChanged();
    void RefreshDamage();
    void RefreshColor();
    void SetLight(engine::Node* light, bool on);
    void PulseCounter(engine::Node* counter);

    // Which highlight is on.
    enum class StressKind { None, Place, Merge, Use };

    RuneCell _pos;
    std::shared_ptr<BaseRune> _rune;
    StressKind _stressKind = StressKind::None;
    // The rune whose notices this view follows (the shown one; reset with it).
    BaseRune* _listened = nullptr;
    std::shared_ptr<const LoadedTemplate> _template;
    std::shared_ptr<const View::SpriteByQuality> _qualitySprites;
    std::shared_ptr<RuneDetailsUIContent> _details;
    bool _btnEnabled = true;
    float _damageScale = 1;

    engine::Weak<engine::Node> _bgObj;
    engine::Weak<LongClickButton> btn;
    engine::Weak<engine::Image> qualityBg;
    engine::Weak<engine::Node> iconObj;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Image> runeTypeImage;
    engine::Weak<engine::CanvasGroup> selectLightCanvasGroup;
    engine::Weak<engine::Node> runeDamageText;
    engine::Weak<engine::Node> roundNumContainer;
    engine::Weak<engine::Text> roundText;
    engine::Weak<engine::Node> bulletNumContainer;
    engine::Weak<engine::Text> bulletText;
    engine::Weak<engine::Node> stressLightObj;
    engine::Weak<engine::Node> stressNotFullLightObj;
    engine::Weak<engine::Node> stressFullLightObj;
    engine::Weak<engine::Node> canMergeLightObj;
    engine::Weak<engine::Node> canUseLightObj;
    engine::TweenHandle _lightTween;
    engine::TweenHandle _damageTween;
    engine::TweenHandle _counterTween;
};
