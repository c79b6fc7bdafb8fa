/*
 * Shows the opening comic and hands it a callback that loads a battle without a save; the callback
 * captures nothing, so it does not depend on this controller still existing.
 */
#include "scenes/OpeningComicSceneCtrl.h"

#include <memory>

#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/OpeningComicSceneCtrlContext.h"
#include "framework/ui/UIManager.h"
#include "screens/comic/OpeningComicUIContent.h"

using Orvel::UIFramework::UIManager;

SceneCtrlType OpeningComicSceneCtrlContext::ctrlType() const { return SceneCtrlType::Of<OpeningComicSceneCtrl>(); }

void OpeningComicSceneCtrl::Start() {
    UIManager::Push(std::make_shared<OpeningComicUIContent>([] { LoadScene(std::make_shared<BattleSceneCtrlContext>()); }));
    SceneReady();
}
