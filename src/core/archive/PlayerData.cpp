/*
 * Holds the player profile as one lazily loaded object and writes it back whole after each setter.
 * Ins() fills the slot through Load(), which takes the stored record if it can be read and
 * otherwise starts a fresh one under the device identifier. ResetState() empties the slot, so the
 * next Ins() goes back to the store.
 */
#include "core/archive/PlayerData.h"

#include <limits>

#include "core/archive/ArchiveJson.h"
#include "core/archive/DeviceIdentity.h"
#include "core/archive/PPW.h"
#include "framework/common/Logger.h"
#include "engine/core/GlobalState.h"

std::unique_ptr<PlayerData>& PlayerData::Slot() {
    static std::unique_ptr<PlayerData> instance;
    // A function-local static, so the reset hook is registered once, on the first use of the slot.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&PlayerData::ResetState);
    return instance;
}

PlayerData& PlayerData::Ins() {
    std::unique_ptr<PlayerData>& slot = Slot();
    if (!slot) slot = Load();
    return *slot;
}

// References obtained from Ins() earlier are dangling after this. Nothing needs saving here
// because the setters have already stored their changes.
void PlayerData::ResetState() { Slot().reset(); }

std::unique_ptr<PlayerData> PlayerData::Load() {
    auto data = std::make_unique<PlayerData>();
    if (PPW::HasKey(StoreKey)) {
        const std::string text = PPW::GetString(StoreKey);
        std::string error;
        std::optional<nlohmann::ordered_json> json = ArchiveJson::ParseObject(text, error);
        // The parse result is tested first, so the tree is dereferenced only when there is one.
        // Either step leaves its reason in error for the log below.
        if (json && data->ReadJson(*json, error)) {
            if (data->_userId.empty()) {
                // A profile without an id cannot take part in the leaderboard.
                Logger::Warning("玩家数据缺少UserId,使用设备标识");
                data->_userId = DeviceIdentity::UniqueId();
            }
            // Writes the record back in its full form: a missing MaxPassCount is now stored as 0,
            // and members that ToJson() does not know disappear.
            data->Save();
            return data;
        }
        Logger::ErrorFormat("玩家数据无法读取({0}),原文本已保存到{1},使用新的玩家数据", error, CorruptBackupKey);
        // Has to come before the Save() below, which overwrites the unreadable text under
        // StoreKey.
        PPW::SetString(CorruptBackupKey, text);
        data = std::make_unique<PlayerData>();
    }
    data->_userId = DeviceIdentity::UniqueId();
    data->Save();
    return data;
}

void PlayerData::SetUserId(std::string value) {
    _userId = std::move(value);
    Save();
}

void PlayerData::SetName(std::optional<std::string> value) {
    _name = std::move(value);
    Save();
}

void PlayerData::SetMaxPassCount(int value) {
    _maxPassCount = value;
    Save();
}

void PlayerData::Save() const { PPW::SetString(StoreKey, ArchiveJson::Dump(ToJson())); }

nlohmann::ordered_json PlayerData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["UserId"] = _userId;
    // The member is written even without a name, as null; both branches are spelled as JSON values
    // so that the conditional has one type.
    json["Name"] = _name ? nlohmann::ordered_json(*_name) : nlohmann::ordered_json(nullptr);
    json["MaxPassCount"] = _maxPassCount;
    return json;
}

bool PlayerData::ReadJson(const nlohmann::ordered_json& json, std::string& error) {
    const auto isIntValue = [](const nlohmann::ordered_json& value) {
        // Tested before the signed case because is_number_integer() is also true for unsigned
        // values. Read as signed, 18446744073709551615 would become -1 and pass the range check.
        if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        if (value.is_number_integer()) {
            const std::int64_t number = value.get<std::int64_t>();
            return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        }
        return false;
    };
    const auto userId = json.find("UserId");
    const auto name = json.find("Name");
    const auto maxPassCount = json.find("MaxPassCount");
    if (userId != json.end() && !userId->is_string() && !userId->is_null()) {
        error = "UserId 应为字符串";
        return false;
    }
    if (name != json.end() && !name->is_string() && !name->is_null()) {
        error = "Name 应为字符串或null";
        return false;
    }
    if (maxPassCount != json.end() && !isIntValue(*maxPassCount)) {
        error = "MaxPassCount 应为整数";
        return false;
    }
    // Fields are assigned only after all three checks have passed, so a refused record leaves the
    // object unchanged. An absent or null UserId becomes empty, which Load() then replaces.
    _userId = userId != json.end() && userId->is_string() ? userId->get<std::string>() : std::string();
    _name = name != json.end() && name->is_string() ? std::optional<std::string>(name->get<std::string>()) : std::nullopt;
    _maxPassCount = maxPassCount != json.end() ? maxPassCount->get<int>() : 0;
    return true;
}
