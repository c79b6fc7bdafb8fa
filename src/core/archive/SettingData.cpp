/*
 * Keeps one settings object in a function-local slot, loaded on first use and written back in full
 * after each change. Ins fills the slot through Load, ResetState empties it, and the next Ins
 * reads the store again. ToJson and ReadJson handle the same record, so their member names must
 * match.
 */
#include "core/archive/SettingData.h"

#include "core/archive/ArchiveJson.h"
#include "core/archive/PPW.h"
#include "framework/common/Logger.h"
#include "engine/core/GlobalState.h"

std::unique_ptr<SettingData>& SettingData::Slot() {
    static std::unique_ptr<SettingData> instance;
    // The static initialiser runs on the first call only, so ResetState is registered once however
    // often the slot is used.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&SettingData::ResetState);
    return instance;
}

SettingData& SettingData::Ins() {
    std::unique_ptr<SettingData>& slot = Slot();
    if (!slot) slot = Load();
    return *slot;
}

void SettingData::ResetState() { Slot().reset(); }

std::unique_ptr<SettingData> SettingData::Load() {
    auto data = std::make_unique<SettingData>();
    if (PPW::HasKey(StoreKey)) {
        const std::string text = PPW::GetString(StoreKey);
        std::string error;
        std::optional<nlohmann::ordered_json> json = ArchiveJson::ParseObject(text, error);
        if (json && data->ReadJson(*json, error)) {
            // Saving after a good read also completes the stored text: {"MusicOpening":false} is
            // written back with VibrateOpening true added.
            data->Save();
            return data;
        }
        Logger::ErrorFormat("设置数据无法读取({0}),原文本已保存到{1},使用新的设置数据", error, CorruptBackupKey);
        PPW::SetString(CorruptBackupKey, text);
        data = std::make_unique<SettingData>();
    }
    data->Save();
    return data;
}

void SettingData::SetMusicOpening(bool value) {
    _musicOpening = value;
    Save();
}

void SettingData::SetVibrateOpening(bool value) {
    _vibrateOpening = value;
    Save();
}

void SettingData::Save() const { PPW::SetString(StoreKey, ArchiveJson::Dump(ToJson())); }

nlohmann::ordered_json SettingData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["MusicOpening"] = _musicOpening;
    json["VibrateOpening"] = _vibrateOpening;
    return json;
}

bool SettingData::ReadJson(const nlohmann::ordered_json& json, std::string& error) {
    const auto music = json.find("MusicOpening");
    const auto vibrate = json.find("VibrateOpening");
    // Both types are checked before either field is set, so a failed read changes nothing.
    if (music != json.end() && !music->is_boolean()) {
        error = "MusicOpening 应为布尔值";
        return false;
    }
    if (vibrate != json.end() && !vibrate->is_boolean()) {
        error = "VibrateOpening 应为布尔值";
        return false;
    }
    // A missing member means on, even if this object held false before the read.
    _musicOpening = music != json.end() ? music->get<bool>() : true;
    _vibrateOpening = vibrate != json.end() ? vibrate->get<bool>() : true;
    return true;
}
