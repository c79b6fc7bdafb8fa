/*
 * Layers the settings onto a fresh GameConfig and keeps the result in one process-wide slot. Load
 * gathers the faults of both sources and lets ApplyJson merge each one that can be read, the asset
 * first so that the user file wins. LoadForProfile then moves the outcome into the slot, which
 * Ins() reads. Nothing here locks the slot, so publishing must not overlap with reads on other
 * threads.
 */
#include "config/GameConfig.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/Assets.h"
#include "framework/common/Logger.h"
#include "engine/core/GlobalState.h"

namespace {

struct StringField {
    std::string_view key;
    std::string GameConfig::*member;
};

struct BoolField {
    std::string_view key;
    bool GameConfig::*member;
};

// Puts the break between entries, not after them, so a single fault has no trailing newline.
void AppendLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += line;
}

}  // namespace

// Every access to the instance passes through here, so the reset hook is registered on first use,
// before the slot can hold anything.
std::unique_ptr<GameConfig>& GameConfig::Slot() {
    static std::unique_ptr<GameConfig> instance;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&GameConfig::ResetState);
    return instance;
}

// The returned reference lasts until the next SetIns or ResetState, which destroys the object
// behind it.
const GameConfig& GameConfig::Ins() {
    std::unique_ptr<GameConfig>& slot = Slot();
    if (!slot) {
        Logger::Error("GameConfig 还没有设置,使用默认配置");
        slot = std::make_unique<GameConfig>();
    }
    return *slot;
}

bool GameConfig::HasIns() { return Slot() != nullptr; }

void GameConfig::SetIns(GameConfig config) { Slot() = std::make_unique<GameConfig>(std::move(config)); }

void GameConfig::ResetState() { Slot().reset(); }

bool GameConfig::ApplyJson(const nlohmann::json& json, std::string_view source, std::string& error) {
    static constexpr StringField stringFields[] = {
        {"channel", &GameConfig::_channel},
        {"packageName", &GameConfig::_packageName},
        {"adAppID", &GameConfig::_adAppID},
        {"adAppName", &GameConfig::_adAppName},
        {"splashAdID", &GameConfig::_splashAdID},
        {"rewardAdID", &GameConfig::_rewardAdID},
        {"leaderboardUrl", &GameConfig::_leaderboardUrl},
        {"eventsAnalyticsTokenUrl", &GameConfig::_eventsAnalyticsTokenUrl},
        {"eventsAnalyticsAppId", &GameConfig::_eventsAnalyticsAppId},
        {"eventsAnalyticsAppSecret", &GameConfig::_eventsAnalyticsAppSecret},
        {"eventsAnalyticsEndPoint", &GameConfig::_eventsAnalyticsEndPoint},
        {"eventsAnalyticsProjectName", &GameConfig::_eventsAnalyticsProjectName},
        {"eventsAnalyticsLogStore", &GameConfig::_eventsAnalyticsLogStore},
    };
    static constexpr BoolField boolFields[] = {
        {"debugConsole", &GameConfig::_debugConsole},
        {"adDebug", &GameConfig::_adDebug},
    };

    if (!json.is_object()) {
        error = std::string(source) + ": 配置应为JSON对象";
        return false;
    }
    // Check everything first so that a faulty source changes nothing.
    std::string faults;
    // One pass gathers all type faults so the caller sees them together. The messages name the key
    // but not the value, which keeps a mistyped credential out of them.
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const StringField& field : stringFields) {
            if (field.key != key) continue;
            known = true;
            if (!value.is_string()) AppendLine(faults, std::string(source) + ": 配置项 \"" + key + "\" 应为字符串");
        }
        for (const BoolField& field : boolFields) {
            if (field.key != key) continue;
            known = true;
            if (!value.is_boolean()) AppendLine(faults, std::string(source) + ": 配置项 \"" + key + "\" 应为 true 或 false");
        }
        if (!known) Logger::Warning(std::string(source) + ": 未知的配置项 \"" + key + "\",已忽略");
    }
    // For example, {"channel": "x", "debugConsole": "yes"} stops here because of debugConsole, and
    // channel keeps its earlier value too.
    if (!faults.empty()) {
        error = faults;
        return false;
    }
    // The types were checked above, so get meets no mismatch; an absent member leaves the earlier
    // layer's value.
    for (const StringField& field : stringFields) {
        const auto found = json.find(field.key);
        if (found != json.end()) this->*field.member = found->get<std::string>();
    }
    for (const BoolField& field : boolFields) {
        const auto found = json.find(field.key);
        if (found != json.end()) this->*field.member = found->get<bool>();
    }
    return true;
}

bool GameConfig::Load(const std::filesystem::path& userConfigFile, GameConfig& out, std::string& error) {
    out = GameConfig();
    error.clear();

    engine::AssetResult<nlohmann::json> asset = engine::Assets::LoadJson(AssetPath);
    std::string fault;
    // A failed asset does not end the load: the user file is still applied, over the defaults.
    if (!asset.ok()) AppendLine(error, asset.error);
    else if (!out.ApplyJson(asset.value, AssetPath, fault)) AppendLine(error, fault);

    std::error_code ec;
    // An absent user file is no fault; with ec, a failed existence check counts as absent instead
    // of throwing.
    if (!userConfigFile.empty() && std::filesystem::exists(userConfigFile, ec)) {
        const std::string source = userConfigFile.string();
        std::ifstream file(userConfigFile, std::ios::binary);
        if (!file) {
            AppendLine(error, source + ": 无法读取");
        } else {
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // With exceptions off, bad syntax yields a discarded value; an empty file ends up
            // there too.
            const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded()) AppendLine(error, source + ": 不是有效的JSON");
            else if (!out.ApplyJson(json, source, fault)) AppendLine(error, fault);
        }
    }
    return error.empty();
}

bool GameConfig::LoadForProfile(const std::filesystem::path& userConfigFile, std::string& error) {
    GameConfig config;
    const bool ok = Load(userConfigFile, config, error);
    SetIns(std::move(config));
    return ok;
}
