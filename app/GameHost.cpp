/*
 * Brings up the process-wide services and the runtime in dependency order, and takes them down
 * again. Open returns null only for a profile folder or store failure; problems with the log,
 * config or leaderboard are logged and the start goes on. StartGame and the key methods hand over
 * to the launcher and the UI manager.
 */
#include "app/GameHost.h"

#include <system_error>

#include "app/AssetLocations.h"
#include "app/EmbeddedLeaderboard.h"
#include "config/GameConfig.h"
#include "config/LanguageMagr.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/core/GlobalState.h"
#include "framework/scene/GameSystems.h"
#include "framework/ui/UIManager.h"
#include "scenes/GameLauncher.h"
#include "services/web/WebHelper.h"

namespace {

// The leaderboard address that means "served in this process".
constexpr const char* kEmbeddedLeaderboard = "embedded";

}  // namespace

std::unique_ptr<GameHost> GameHost::Open(const LaunchOptions& options, std::string& error) {
    std::filesystem::path profileDir = options.profileDir.value_or(engine::Prefs::DefaultProfileDir());
    std::error_code ec;
    // A folder that already exists is no error, so later runs reuse the profile.
    std::filesystem::create_directories(profileDir, ec);
    if (ec) {
        error = "cannot create the profile folder " + profileDir.string() + ": " + ec.message();
        return nullptr;
    }

    engine::Assets::SetRoots(AssetRoots());
    // The log file is set before the store and the config are opened, so their messages can reach
    // it.
    if (!engine::Log::SetFile((profileDir / "runereel.log").string()))
        engine::Log::Write(engine::LogLevel::Warning, "cannot write the log file in " + profileDir.string());

    // Values other than "en" select Chinese.
    LanguageMagr::SetLanguage(options.language == "en" ? TextLanguage::English : TextLanguage::Chinese);
    if (options.seed) engine::Random::Seed(*options.seed);
    else engine::Random::SeedFromOS();

    // A damaged store is moved aside, one that cannot be written is read only; either way the
    // store has logged it and the game goes on (the launcher shows lost progress to the player).
    if (!engine::Prefs::Open(profileDir / "prefs.sqlite", &error)) return nullptr;
    // Drops any message left by a store that opened after a problem, so a successful Open returns
    // with an empty error.
    error.clear();

    // A faulty config file is reported and skipped; the game starts with the remaining sources.
    std::string configError;
    if (!GameConfig::LoadForProfile(profileDir / "config.json", configError)) engine::Log::Write(engine::LogLevel::Error, configError);

    std::unique_ptr<GameHost> host(new GameHost(options, std::move(profileDir)));
    host->_runtime = std::make_unique<engine::Runtime>();
    // This pointer does not own the node; it is usable only while the runtime lives.
    host->_managers = &GameSystems::Install(*host->_runtime);
    host->_managers->AddComponent<WebHelper>();
    if (GameConfig::Ins().LeaderboardUrl() == kEmbeddedLeaderboard) {
        std::string leaderboardError;
        host->_leaderboard = EmbeddedLeaderboard::Open(host->_profileDir, *host->_runtime, leaderboardError);
        if (!host->_leaderboard) engine::Log::Write(engine::LogLevel::Error, "排行榜无法打开: " + leaderboardError);
    }
    GameLauncher::RegisterGameComponents(engine::ComponentRegistry::Default());
    return host;
}

GameHost::GameHost(LaunchOptions options, std::filesystem::path profileDir)
    : _options(std::move(options)), _profileDir(std::move(profileDir)) {}

GameHost::~GameHost() {
    // The runtime goes before the leaderboard because its HTTP client holds a handler with a raw
    // pointer into the leaderboard's service. The store closes after both, and the log file is
    // released last so that earlier steps can still write to it.
    _runtime.reset();
    _leaderboard.reset();
    engine::GlobalState::ResetAll();
    engine::Prefs::Close();
    engine::Log::SetFile("");
}

void GameHost::StartGame() { GameLauncher::Boot({_profileDir, RR_VERSION}, *_managers); }

// The launcher is told only whether the key was Back; other device keys arrive as false.
void GameHost::DeliverDeviceKey(engine::DeviceKey key) { GameLauncher::OnDeviceKeyReleased(key == engine::DeviceKey::Back); }

void GameHost::DeliverShortcutKey(engine::ShortcutKey key) { Orvel::UIFramework::UIManager::OnShortcutKey(key); }
