#pragma once
// The scene change to the battle scene, controlled by BattleSceneCtrl, with the default loading
// overlay shown meanwhile. It carries the saved battle to resume, or none for a new battle.

#include <memory>

#include "core/archive/Archive.h"
#include "framework/scene/BaseSceneCtrlContext.h"

class BattleSceneCtrlContext final : public BaseSceneCtrlContext {
public:
    // `archive` null: a new battle.
    explicit BattleSceneCtrlContext(std::shared_ptr<Core::Archive::Archive> archive = nullptr);

    std::string sceneName() const override { return "Battle Scene"; }
    Orvel::UIFramework::UIContentPtr LoadingUIContext() const override { return _loadingUIContext; }
    SceneCtrlType ctrlType() const override;

    const std::shared_ptr<Core::Archive::Archive>& Archive() const { return _archive; }

private:
    std::shared_ptr<Core::Archive::Archive> _archive;
    Orvel::UIFramework::UIContentPtr _loadingUIContext;
};
