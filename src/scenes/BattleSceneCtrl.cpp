/*
 * Prepares a battle scene in its first frame. Start checks the content tables, adds the battle
 * singletons to the scene's root, fills the start data from the save or with defaults, and only
 * then pushes the battle screen. The BattleManager borrows the presentation and dialogs this
 * controller owns, so OnDestroy takes them back. Both the refused and the normal path close the
 * loading overlay and report the scene ready.
 */
#include "scenes/BattleSceneCtrl.h"

#include <memory>
#include <optional>
#include <string>

#include "config/ConfMonsterDataCache.h"
#include "config/ContentChecker.h"
#include "core/battle/BattleManager.h"
#include "core/effect/EffectExecutor.h"
#include "framework/common/Logger.h"
#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/HomeSceneCtrlContext.h"
#include "framework/scene/SceneMagr.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/battle/BattleMainUIContent.h"
#include "screens/battle/BattleScreenPresentation.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/loading/DefaultLoadingUIContent.h"

using Orvel::UIFramework::UIManager;

namespace {

// The role of a new battle.
constexpr int kNewBattleRoleId = 1;
// "确定"
constexpr int kOkText = 1000001;

}  // namespace

SceneCtrlType BattleSceneCtrlContext::ctrlType() const { return SceneCtrlType::Of<BattleSceneCtrl>(); }

BattleSceneCtrlContext::BattleSceneCtrlContext(std::shared_ptr<Core::Archive::Archive> archive)
    : _archive(std::move(archive)), _loadingUIContext(std::make_shared<DefaultLoadingUIContent>()) {}

BattleSceneCtrl::BattleSceneCtrl() = default;
BattleSceneCtrl::~BattleSceneCtrl() = default;

// This content gets no presentation because it only serves to find or create the view; Start
// pushes a second one with the real presentation.
void BattleSceneCtrl::PreLoad() {
    UIManager::Ins().FindOrCreateUIView(std::make_shared<BattleMainUIContent>());
}

namespace {

// Says what is wrong and goes back home once the player has read it.
void RefuseBattle(const std::string& problem) {
    // The answer is ignored: whichever way the dialog closes, home is loaded. The SceneMagr is
    // looked up at that moment because it may be gone by then.
    Logger::Error(problem);
    UIManager::Push(std::make_shared<CommonYesNoUIContent>(
        problem, [](bool) { if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::make_shared<HomeSceneCtrlContext>()); },
        kOkText, 0));
}

}  // namespace

void BattleSceneCtrl::Start() {
    // The context may be null, hence the checks on each use below.
    const auto* context = ContextAs<BattleSceneCtrlContext>();
    if (std::optional<std::string> problem = ContentProblemBeforeBattle()) {
        // A battle on faulty tables would stall: none starts.
        RefuseBattle(*problem);
        if (context && context->LoadingUIContext()) UIManager::Ins().DisableSelf(context->LoadingUIContext());
        SceneReady();
        return;
    }
    // Made only now, not with the (possibly preloaded, inactive) scene: while the scene waits in
    // the background no battle exists.
    if (!GetComponent<BattleManager>()) GetNode().AddComponent<BattleManager>();
    // Each component is added only if the root lacks it, so one already placed there is kept.
    if (!GetComponent<EffectExecutor>()) GetNode().AddComponent<EffectExecutor>();
    const std::shared_ptr<Core::Archive::Archive> archive = context ? context->Archive() : nullptr;
    BattleInitData data;
    if (archive) {
        const Core::Archive::BattleArchive& saved = archive->_battleArchive;
        // The saved monster is entered in the cache at its saved position before the BattleManager
        // receives that position, so the two agree.
        ConfMonsterDataCache::SetStructByIndex(saved._monsterIdIndex, saved._monsterConfId);
        data.RoleId = saved._roleId;
        data.MonsterIdIndex = saved._monsterIdIndex;
        data.archive = archive;
    } else {
        data.RoleId = kNewBattleRoleId;
        data.MonsterIdIndex = 0;
    }
    // Must exist before the next lines, which lend its raw pointer to the BattleManager and to the
    // screen.
    _presentation = std::make_unique<BattleScreenPresentation>();
    if (BattleManager* battle = BattleManager::Ins()) {
        battle->InitData() = data;
        battle->SetPresentation(_presentation.get());
        battle->SetDialogs(&_dialogs);
    }
    // Pushed after the start data is set, because the battle begins once this screen has
    // registered its anchors.
    UIManager::Push(std::make_shared<BattleMainUIContent>(_presentation.get()));
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::BattleBGM_1);
    if (context && context->LoadingUIContext()) UIManager::Ins().DisableSelf(context->LoadingUIContext());
    SceneReady();
}

void BattleSceneCtrl::OnDestroy() {
    // The battle may be destroyed after this controller: it must not keep what goes now.
    if (BattleManager* battle = GetComponent<BattleManager>()) {
        // Looks on its own root rather than through Ins(), so only this scene's battle is cleared;
        // after a refused battle there may be none.
        battle->SetPresentation(nullptr);
        battle->SetDialogs(nullptr);
    }
    BaseSceneCtrl::OnDestroy();
}
