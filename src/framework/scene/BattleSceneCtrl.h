#pragma once
// BattleSceneCtrl: the controller of the battle scene. Its first frame hands the BattleManager of
// the scene its start parameters — the saved battle of the context (role, monster position,
// save) or a new battle (role 1, first monster) — shows the battle screen, starts the first
// battle music and closes the loading overlay. The battle itself starts when the battle screen
// has registered its role and monster anchors.
//
// The battle's engine-object singletons (BattleManager, EffectExecutor) live on the scene's root;
// the controller adds them in its first frame, so a battle scene waiting preloaded in the
// background holds no battle.

#include "framework/scene/BaseSceneCtrl.h"

class BattleSceneCtrl final : public BaseSceneCtrl {
public:
    // Builds the battle screen's view in the background so that showing it is quick.
    void PreLoad() override;

protected:
    void Start() override;
};
