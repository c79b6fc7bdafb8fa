#pragma once
// The build configuration: distribution channel, debug switches, advertising ids, the leaderboard
// address and the analytics settings. One instance, published once at start-up by the launcher
// (LoadForProfile or SetIns) and read through Ins() for the rest of the run.
//
// Sources, each overriding the one before it field by field:
//   1. the defaults below;
//   2. the shipped asset "Config/GameConfig" (JSON object with the field names as members);
//   3. an optional user file given by the app (e.g. <profile>/config.json), which is where a real
//      analytics secret belongs — never in the shipped asset.
// Unknown members are warned about; a member of the wrong type makes that source an error and the
// source is skipped as a whole. The analytics secret is a credential: nothing here logs it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class GameConfig {
public:
    static constexpr std::string_view AssetPath = "Config/GameConfig";

    // ---- The published instance ------------------------------------------------------------
    // The instance published at start-up. Read before any was published it logs an error and
    // publishes the defaults.
    static const GameConfig& Ins();
    static bool HasIns();
    static void SetIns(GameConfig config);
    static void ResetState();

    // ---- Loading ---------------------------------------------------------------------------
    // Defaults, then the asset, then `userConfigFile` when it is not empty and exists. Returns
    // false with `error` (every fault, one per line) when a source is missing or faulty; `out`
    // then holds everything the sound sources gave.
    static bool Load(const std::filesystem::path& userConfigFile, GameConfig& out, std::string& error);
    // Load, then SetIns with the result — also on failure, so a caller that goes on anyway reads
    // the best configuration the sources gave.
    static bool LoadForProfile(const std::filesystem::path& userConfigFile, std::string& error);

    // Applies the members of a JSON object over this configuration. `source` names it in the
    // messages. On a wrong type nothing is applied and false is returned with `error`.
    bool ApplyJson(const nlohmann::json& json, std::string_view source, std::string& error);

    // ---- Fields ----------------------------------------------------------------------------
    const std::string& Channel() const { return _channel; }
    const std::string& PackageName() const { return _packageName; }
    bool DebugConsole() const { return _debugConsole; }
    bool ADDebug() const { return _adDebug; }
    const std::string& ADAppID() const { return _adAppID; }
    const std::string& ADAppName() const { return _adAppName; }
    const std::string& SplashAdID() const { return _splashAdID; }
    const std::string& RewardAdID() const { return _rewardAdID; }
    // "embedded": the leaderboard service runs in-process on loopback; otherwise a base address
    // to which "/tarn/queryRank" and "/tarn/beatGames" are appended.
    const std::string& LeaderboardUrl() const { return _leaderboardUrl; }
    const std::string& EventsAnalyticsTokenUrl() const { return _eventsAnalyticsTokenUrl; }
    const std::string& EventsAnalyticsAppId() const { return _eventsAnalyticsAppId; }
    // A credential: pass it on to the analytics client only; never log or show it.
    const std::string& EventsAnalyticsAppSecret() const { return _eventsAnalyticsAppSecret; }
    const std::string& EventsAnalyticsEndPoint() const { return _eventsAnalyticsEndPoint; }
    const std::string& EventsAnalyticsProjectName() const { return _eventsAnalyticsProjectName; }
    const std::string& EventsAnalyticsLogStore() const { return _eventsAnalyticsLogStore; }

private:
    static std::unique_ptr<GameConfig>& Slot();

    std::string _channel = "debug";
    std::string _packageName;
    bool _debugConsole = true;
    bool _adDebug = true;
    std::string _adAppID;
    std::string _adAppName;
    std::string _splashAdID;
    std::string _rewardAdID;
    std::string _leaderboardUrl = "embedded";
    std::string _eventsAnalyticsTokenUrl;
    std::string _eventsAnalyticsAppId;
    std::string _eventsAnalyticsAppSecret;
    std::string _eventsAnalyticsEndPoint;
    std::string _eventsAnalyticsProjectName;
    std::string _eventsAnalyticsLogStore;
};
