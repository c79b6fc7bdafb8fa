/*
 * Holds the console's font size and the on/off flag of each known tag in one shared object, stored
 * as JSON under a single Prefs key. The first Ins call loads it, and the setters save the whole
 * object straight away. ReadJson checks the complete text before changing a field; if it fails,
 * Load falls back to defaults and stores them. A global reset discards the object, so the next Ins
 * call reads the store again.
 */
#include "debug/Setting.h"

#include <algorithm>

#include "engine/core/GlobalState.h"
#include "engine/log/Log.h"
#include "engine/store/Prefs.h"
#include "framework/common/LogMirror.h"
#include "framework/common/Logger.h"

namespace Orvel {

std::unique_ptr<Setting>& Setting::Slot() {
    static std::unique_ptr<Setting> instance;
    // The static initializer runs once, so the reset callback is registered a single time, on the
    // first access to the slot.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ResetState);
    return instance;
}

Setting& Setting::Ins() {
    std::unique_ptr<Setting>& slot = Slot();
    if (!slot) slot = Load();
    return *slot;
}

// References obtained from Ins before this call dangle afterwards, so callers should fetch the
// object anew instead of keeping it.
void Setting::ResetState() { Slot().reset(); }

Setting::Setting() {
    // The channels of these three log levels are listed from the start, so they appear in the
    // saved JSON even if nobody has switched them.
    for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        log2Enable.emplace_back(LogMirror::ChannelOf(level), true);
}

std::unique_ptr<Setting> Setting::Load() {
    auto setting = std::make_unique<Setting>();
    if (!engine::Prefs::HasKey(StoreKey)) return setting;
    std::string error;
    if (setting->ReadJson(engine::Prefs::GetString(StoreKey), error)) return setting;
    Logger::ErrorFormat("调试控制台设置无法读取({0}: {1}),已换成默认设置", StoreKey, error);
    setting = std::make_unique<Setting>();
    // Overwrites the unreadable text, so the next load does not report the same error again.
    setting->Save();
    return setting;
}

void Setting::SetFontSize(int size) {
    // Out-of-range sizes are clamped here, whereas ReadJson rejects them as an error.
    fontSize = std::clamp(size, kMinFontSize, kMaxFontSize);
    Save();
}

bool Setting::IsEnabled(std::string_view tag) const {
    const auto found = std::find_if(log2Enable.begin(), log2Enable.end(), [tag](const auto& entry) { return entry.first == tag; });
    // A tag without an entry counts as enabled, so output under a new tag appears until someone
    // switches it off.
    return found == log2Enable.end() || found->second;
}

void Setting::SetEnabled(std::string_view tag, bool enabled) {
    const auto found = std::find_if(log2Enable.begin(), log2Enable.end(), [tag](const auto& entry) { return entry.first == tag; });
    if (found != log2Enable.end()) found->second = enabled;
    else log2Enable.emplace_back(std::string(tag), enabled);
    Save();
}

void Setting::Save() const { engine::Prefs::SetString(StoreKey, ToJson().dump()); }

nlohmann::ordered_json Setting::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["fontSize"] = fontSize;
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    // Both the vector and ordered_json keep insertion order, so the tags are saved in the order
    // they were added.
    for (const auto& [tag, enabled] : log2Enable) flags[tag] = enabled;
    json["log2Enable"] = std::move(flags);
    return json;
}

// Returns false with a reason in `error` and leaves the object unchanged when the text is not
// acceptable. Missing members keep their current values and unknown ones are ignored.
bool Setting::ReadJson(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; malformed text yields a discarded value, tested
    // next.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "不是JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "不是JSON对象";
        return false;
    }
    int size = fontSize;
    if (const auto member = json.find("fontSize"); member != json.end()) {
        if (!member->is_number_integer()) {
            error = "fontSize 应为整数";
            return false;
        }
        // Compared as a double: a huge unsigned number must not wrap into the range.
        const double value = member->get<double>();
        if (value < kMinFontSize || value > kMaxFontSize) {
            error = "fontSize 超出范围: " + member->dump();
            return false;
        }
        // The range check above has passed, so the conversion to int cannot overflow.
        size = member->get<int>();
    }
    // Works on a copy that starts with the current flags: stored tags override or extend it, and
    // tags absent from the JSON stay as they are.
    std::vector<std::pair<std::string, bool>> flags = log2Enable;
    if (const auto member = json.find("log2Enable"); member != json.end()) {
        if (!member->is_object()) {
            error = "log2Enable 应为对象";
            return false;
        }
        for (auto item = member->begin(); item != member->end(); ++item) {
            const std::string tag = item.key();
            const nlohmann::ordered_json& enabled = item.value();
            if (!enabled.is_boolean()) {
                error = "log2Enable." + tag + " 应为布尔值";
                return false;
            }
            const auto found = std::find_if(flags.begin(), flags.end(), [&tag](const auto& entry) { return entry.first == tag; });
            if (found != flags.end()) found->second = enabled.get<bool>();
            else flags.emplace_back(tag, enabled.get<bool>());
        }
    }
    // Assigned only after all checks passed. A valid fontSize followed by a flag such as 1 instead
    // of true returns earlier, so the font size is not taken over either.
    fontSize = size;
    log2Enable = std::move(flags);
    return true;
}

}  // namespace Orvel
