#pragma once
// BattleSceneCtrl: the controller of the battle scene. Its first frame hands the BattleManager of
// the scene its start parameters — the saved battle of the context (role, monster position,
// save) or a new battle (role 1, first monster) — shows the battle screen, starts the first
// battle music and closes the loading overlay. The battle itself starts when the battle screen
// has registered its role and monster anchors.
//
// The controller owns the battle's presentation and dialogs (the battle screen's implementations of
// the battle core's interfaces) and hands them to the BattleManager.
//
// The battle's engine-object singletons (BattleManager, EffectExecutor) live on the scene's root;
// the controller adds them in its first frame, so a battle scene waiting preloaded in the
// background holds no battle.

#include <memory>

#include "framework/scene/BaseSceneCtrl.h"
#include "screens/battle/BattleScreenDialogs.h"

class BattleScreenPresentation;

class BattleSceneCtrl final : public BaseSceneCtrl {
public:
    BattleSceneCtrl();
    ~BattleSceneCtrl() override;

    // Builds the battle screen's view in the background so that showing it is quick.
    void PreLoad() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What the battle shows and asks through, handed to its BattleManager for the scene's life.
    std::unique_ptr<BattleScreenPresentation> _presentation;
    BattleScreenDialogs _dialogs;
};
