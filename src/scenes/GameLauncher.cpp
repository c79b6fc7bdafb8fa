/*
 * Brings the game from an empty managers' node to the splash scene. Boot attaches the launcher and
 * stores its settings, Awake fills in the advertising ids, and Start uses both to open sound,
 * advertisements and analytics before it loads the first scene. From then on Update only watches
 * for failed writes of the store, and the static key handler passes device keys to the UI.
 */
#include "scenes/GameLauncher.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/ConfigData/Conf_EventType.h"
#include "config/GameConfig.h"
#include "core/archive/SettingData.h"
#include "core/battle/BattleComponents.h"
#include "debug/DebugConsoleComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiComponents.h"
#include "scenes/LauncherDebugCommands.h"
#include "scenes/SceneComponents.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/scene/SplashSceneCtrlContext.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiFrameworkComponents.h"
#include "screens/ScreenComponents.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "services/ad/ADComponents.h"
#include "services/ad/ADManager.h"
#include "services/analytics/AppEventsAnalytics.h"
#include "widgets/WidgetComponents.h"

namespace {

// "确定"
constexpr int kOkText = 1000001;

// Adds the component only if the node has none, so calling Boot again makes no duplicates.
template <class T>
void Ensure(engine::Node& node) {
    if (!node.GetComponent<T>()) node.AddComponent<T>();
}

}  // namespace

GameLauncher& GameLauncher::Boot(Settings settings, engine::Node& node) {
    Ensure<ScenePrefabMag>(node);
    Ensure<SceneMagr>(node);
    // A second Boot on the same node reuses the launcher and replaces its settings.
    GameLauncher* launcher = node.GetComponent<GameLauncher>();
    if (!launcher) launcher = &node.AddComponent<GameLauncher>();
    // Stored after the component has been added, so Awake must not read them; Start is the first
    // to do so.
    launcher->_settings = std::move(settings);
    return *launcher;
}

// Names must be registered before a template that uses them is built. The engine's and UI
// framework's types come before the game's own, and new modules belong after them.
void GameLauncher::RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterRenderComponents(registry);
    Orvel::UIFramework::RegisterUiFrameworkComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterBattleComponents(registry);
    RegisterSceneComponents(registry);
    RegisterScreenComponents(registry);
    RegisterADComponents(registry);
    RegisterDebugConsoleComponents(registry);
}

// The ids are set here and not in Start because Start calls ADManager's Init, which needs them in
// place.
void GameLauncher::Awake() {
    const GameConfig& config = GameConfig::Ins();
    ADManager& ads = ADManager::Ins();
    ads.AppID = config.ADAppID();
    ads.AppName = config.ADAppName();
    ads.SplashAdID = config.SplashAdID();
    ads.RewardAdID = config.RewardAdID();
    ads.Debug = config.ADDebug();
}

void GameLauncher::Start() {
    LauncherDebugCommands::Register();
    // Only the off setting acts; with music on, the volume is left as it is.
    if (!SettingData::Ins().MusicOpening()) SoundMagr::MuteMain(true);
    ADManager::Ins().Init();
    // A sink that is already open is kept, and an empty profile directory opens none.
    if (!_settings.profileDir.empty() && !AppEventsAnalytics::HasSink())
        AppEventsAnalytics::OpenFileSink(_settings.profileDir, _settings.appVersion);
    // With a token service configured the LOGIN event waits for the first credentials; without
    // one it goes to the file alone.
    auto login = [] { AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum::LOGIN).Build(); };
    // With neither a token address nor a sink, no LOGIN event is built at all.
    if (!GameConfig::Ins().EventsAnalyticsTokenUrl().empty()) AppEventsAnalytics::InitFromConfig(login);
    else if (AppEventsAnalytics::HasSink()) login();
    // Comes last so that sound, advertisements and analytics are set up before the first scene
    // asks for them.
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::make_shared<SplashSceneCtrlContext>());
}

namespace {

// A scene change closes every dialog, and the splash is always followed by one: a message for the
// player waits for a scene that has settled after the splash.
bool SceneKeepsDialogs() {
    SceneMagr* scenes = SceneMagr::Ins();
    // The cast of a null context gives null, so a settled scene without a context counts as one
    // that keeps dialogs.
    return scenes && !scenes->loading && scenes->curSceneCtrl.Get() &&
           !dynamic_cast<const SplashSceneCtrlContext*>(scenes->curSceneContext.get());
}

}  // namespace

void GameLauncher::Update() {
    // Checked before the problem is taken: one taken during the splash or a load would go into a
    // dialog that the scene change closes.
    if (!SceneKeepsDialogs()) return;
    if (std::optional<std::string> problem = engine::Prefs::TakeWriteProblem()) {
        Orvel::UIFramework::UIManager::Push(std::make_shared<CommonYesNoUIContent>("无法保存游戏进度: " + *problem, nullptr, kOkText, 0));
    }
}

bool GameLauncher::OnDeviceKeyReleased(bool back) {
    return back ? Orvel::UIFramework::UIManager::OnDeviceClickBack() : Orvel::UIFramework::UIManager::OnDeviceClickEnter();
}

