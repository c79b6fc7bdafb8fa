#pragma once
// BattleMainUIView: the battle screen (BattleMainUIContent), the only full screen of a battle.
// Five layers, each a component on its own part of the screen: the battle layer (fighters,
// names, HP bars, stage), the machine layer (the 4 × 4 cells), the skill layer (the picks of
// the spin and the combination skill), the item bar and the bottom layer (the spin button or the
// panel of the rune to place). The view itself runs the spin presentation when the battle spins
// and hands the battle the end of it (LottoFinish), shakes the screen on hits and on a monster's
// entrance, opens the settings, and answers the device's enter key with the spin button — or,
// while a chosen rune waits and a cell was picked with the keyboard (Tab; the focused cell's
// light is on), with a tap on that cell. Space presses the spin button.
//
// Showing a content hands the layers the battle's presentation the content carries (item views,
// result slots) and registers the fighters' anchors with the battle, which starts it. Template
// "View/UIView/BattleMainUIView"; parts by path:
//   BattleLayer, RuneSkillLayer, RunePlatformLayer, PropsLayer, BottomLayer   the layers
//   Top/SettingButton    Button       settings dialog
//   the root's CameraShake             the screen shake
// The view is destroyed when it closes: every battle builds a new one.

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "framework/ui/UIView.h"

namespace engine {
class Button;
class CameraShake;
}  // namespace engine
namespace ConfigData {
class Conf_ScreenShock_Struct;
}
class BattleMainBattleLayer;
class BattleMainBottomLayer;
class BattleMainPropsLayer;
class BattleMainRunePlatformLayer;
class BattleMainRuneSkillLayer;
class BattleStateChangedEve;
class InsertedRuneToPlatformEve;
class MonsterGetDamageEve;
class RoleGetDamageEve;
class RuneCanMergeEve;
class RuneCanUsedEve;
class RuneMono;

class BattleMainUIView final : public Orvel::UIFramework::UIView {
public:
    static constexpr const char* kRuneFrameSprites = "Config/Quality/RuneFrameByQuality";
    static constexpr const char* kPropsFrameSprites = "Config/Quality/PropsFrameByQuality";
    static constexpr const char* kRuneMonoTemplate = "View/UIView/RuneMono";
    static constexpr const char* kPropsMonoTemplate = "View/UIView/PropsMono";
    // The atlases of the battle's pictures, read when the view is built.
    static constexpr const char* kBattleAtlases[] = {"Sprites/RuneIconAltas", "Sprites/RuneAttributeIconAltas",
                                                     "Sprites/PropsIconAltas", "Sprites/CharacterAltas",
                                                     "Sprites/EffectAltas", "Sprites/BackgroundAltas"};
    static constexpr float kSkillNameWait = 0.4f;
    // Event priority of the guide anchor registrations (the guide's triggers listen at 0).
    static constexpr int kGuideAnchorPriority = 100;

    // Registers the guide anchor "goBtn" first; "emptyRune" follows at the start of each round,
    // "canUsed" / "canMerge" when a cell lights up, and all go at BattleOver and on closing.
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickEnter() override;
    // Space presses the spin button; Tab moves the keyboard focus over the lit cells.
    bool OnShortcutKey(engine::ShortcutKey key) override;
    bool IsDestroyObjOnDisable() const override { return true; }

    // Shakes the screen once with the row's magnitude, roughness and fade times, when the view is
    // shown and the magnitude is above 0.
    void ShakeOnce(const ConfigData::Conf_ScreenShock_Struct& row);
    void OnSettingClick();

    // ---- Keyboard placement ------------------------------------------------------------------
    // Moves the keyboard focus to the next lit cell (in cell-number order, wrapping); null when
    // no cell is lit. Enter then taps the focused cell.
    RuneMono* FocusNextStressedCell();
    RuneMono* FocusedCell() const { return _focusedCell.Get(); }

    BattleMainBattleLayer* battleLayer = nullptr;
    BattleMainRuneSkillLayer* runeSkillLayer = nullptr;
    BattleMainPropsLayer* propsLayer = nullptr;
    BattleMainRunePlatformLayer* runePlatformLayer = nullptr;
    BattleMainBottomLayer* bottomLayer = nullptr;
    engine::Weak<engine::CameraShake> shaker;
    engine::Weak<engine::Button> settingBtn;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnRoleGetDamage(const RoleGetDamageEve* e);
    void OnMonsterGetDamage(const MonsterGetDamageEve* e);
    void OnInsertedRune(const InsertedRuneToPlatformEve* e);
    void OnRuneCanUsedEve(const RuneCanUsedEve* e);
    void OnRuneCanMergeEve(const RuneCanMergeEve* e);
    void ClearFocus();
    void OnShakeOnce(const ConfigData::Conf_ScreenShock_Struct& row);
    // The spin presentation: the jumping light and the result slot for each pick, the
    // combination skill's name, then LottoFinish.
    engine::Routine OnLottoFinish();

    engine::Weak<RuneMono> _focusedCell;
    bool _listening = false;
    bool _shakeAttached = false;
};
