#pragma once
// The player's settings: music and vibration switches, both on for a new installation. Kept in the
// persistent store under "SettingData_Key" as {"MusicOpening":…,"VibrateOpening":…}; every setter
// saves the whole record at once. Loaded on the first Ins() and cached for the rest of the run.
// Read by the settings dialog, the sound manager and the vibrator.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class SettingData {
public:
    static constexpr std::string_view StoreKey = "SettingData_Key";
    // Where an unreadable stored record is set aside before a fresh one replaces it.
    static constexpr std::string_view CorruptBackupKey = "SettingData_Key_Corrupt";

    // The settings of this installation. The first call reads the store: a missing record is
    // created with both switches on and stored; an unreadable one is logged, kept under
    // CorruptBackupKey and replaced by a fresh record.
    static SettingData& Ins();
    static void ResetState();

    bool MusicOpening() const { return _musicOpening; }
    void SetMusicOpening(bool value);
    bool VibrateOpening() const { return _vibrateOpening; }
    void SetVibrateOpening(bool value);

    // Stores the whole record under StoreKey.
    void Save() const;

    nlohmann::ordered_json ToJson() const;
    // Reads the members present in `json` over the defaults; false with `error` on a wrong type.
    bool ReadJson(const nlohmann::ordered_json& json, std::string& error);

private:
    static std::unique_ptr<SettingData>& Slot();
    static std::unique_ptr<SettingData> Load();

    bool _musicOpening = true;
    bool _vibrateOpening = true;
};
