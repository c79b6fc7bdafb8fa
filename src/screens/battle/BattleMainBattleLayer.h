#pragma once
// BattleMainBattleLayer: the battle layer of the battle screen — the hero and the monster, their
// names and HP bars, the stage number and the floating damage numbers. It hands the battle the
// anchors its fighters are created under (RegisterAnchors, which starts the battle), dresses each
// fighter's "Body" with its picture from the character atlas and gives its "LossHp" node a text
// for the damage number the fighter shows. The monster's name plate slides in when a monster
// comes and out when it dies.
//
// Parts (child paths of the layer's node):
//   Level/Text        Text    stage number (text 2000102)
//   RoleGenPos        node    parent of the hero
//   RoleHud/Name      Text    hero name;       RoleHud/Hp  Slider  hero HP
//   MonsterGenPos     node    parent of the monster
//   MonsterHud        node    monster name plate (slides between anchored x 450 and 10)
//   MonsterHud/Name   Text    monster name;    MonsterHud/Hp  Slider  monster HP
// Listens while enabled; engine object, game thread only.

#include <cstdint>

#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
class Slider;
class Text;
}  // namespace engine
class ApplyArchiveFinishEve;
class BaseActor;
class BattleStateChangedEve;
class CreateMonsterEve;
class CreateRoleEve;
class Monster;
class Role;
class RoleUpgradeEve;

class BattleMainBattleLayer : public engine::Component {
public:
    static constexpr float kPlateHiddenX = 450;
    static constexpr float kPlateShownX = 10;
    static constexpr float kPlateSlideTime = 0.3f;
    static constexpr int kLevelText = 2000102;

    // Gives the running battle the role's and the monster's parents (role first); the battle
    // starts once both are known. Nothing without a battle.
    void RegisterAnchors();

    engine::Node* RoleGenPos() const { return roleGenPos.Get(); }
    engine::Node* MonsterGenPos() const { return monsterGenPos.Get(); }
    engine::Node* MonsterHud() const { return monsterHud.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnApplyArchiveFinish(const ApplyArchiveFinishEve* e);
    void OnCreateRole(const CreateRoleEve* e);
    void OnCreateMonster(const CreateMonsterEve* e);
    void OnRoleUpgrade(const RoleUpgradeEve* e);
    void OnRoleLossHp();
    void OnMonsterLossHp();
    void RefreshLevel();
    void RefreshRoleBar();
    void UnlistenHp();
    void SlidePlate(float from, float to);
    // The fighter's picture and its damage-number text.
    void Dress(BaseActor& actor);
    static void ShowLossHp(BaseActor* actor);

    engine::Weak<engine::Text> levelText;
    engine::Weak<engine::Node> roleGenPos;
    engine::Weak<engine::Text> roleName;
    engine::Weak<engine::Slider> roleHp;
    engine::Weak<engine::Node> monsterGenPos;
    engine::Weak<engine::Node> monsterHud;
    engine::Weak<engine::Text> monsterName;
    engine::Weak<engine::Slider> monsterHp;
    engine::TweenHandle _plateTween;
    // The fighters whose HP notices this layer follows.
    engine::Weak<Role> _role;
    engine::Weak<Monster> _monster;
    bool _listening = false;
    int _shownLevel = -1;
};
