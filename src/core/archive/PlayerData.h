#pragma once
// The player's profile, one per installation: the id the leaderboard knows the player by, the name
// chosen for the leaderboard, and the best kill count. Kept in the persistent store under
// "PlayerData_Key" as {"UserId":…,"Name":…,"MaxPassCount":…}; every setter saves the whole record
// at once. Loaded on the first Ins() and cached for the rest of the run.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class PlayerData {
public:
    static constexpr std::string_view StoreKey = "PlayerData_Key";
    // Where an unreadable stored profile is set aside before a fresh one replaces it.
    static constexpr std::string_view CorruptBackupKey = "PlayerData_Key_Corrupt";

    // The profile of this installation. The first call reads the store: a missing profile is
    // created (UserId = the installation id, Name null) and stored; an unreadable one is logged,
    // kept under CorruptBackupKey and replaced by a fresh profile.
    static PlayerData& Ins();
    static void ResetState();

    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string value);
    // None until the player picks a leaderboard name; stored as null.
    const std::optional<std::string>& Name() const { return _name; }
    void SetName(std::optional<std::string> value);
    int MaxPassCount() const { return _maxPassCount; }
    void SetMaxPassCount(int value);

    // Stores the whole record under StoreKey.
    void Save() const;

    nlohmann::ordered_json ToJson() const;
    // Reads the members present in `json` over the defaults; false with `error` on a wrong type.
    bool ReadJson(const nlohmann::ordered_json& json, std::string& error);

private:
    static std::unique_ptr<PlayerData>& Slot();
    static std::unique_ptr<PlayerData> Load();

    std::string _userId;
    std::optional<std::string> _name;
    int _maxPassCount = 0;
};
