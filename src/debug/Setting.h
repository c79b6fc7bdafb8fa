#pragma once
// Setting: the debug console's persisted settings — the font size of the output panes and, per
// output tag, whether its entries are shown at all. Stored in the persistent store under
// "Orvel_DebugConsole_SettingData" as {"fontSize":55,"log2Enable":{"Engine.Log":true,…}}, read
// on the first Ins() and saved on every change.
//
// A stored value that cannot be read (not JSON, a member of the wrong type, a font size outside
// kMinFontSize…kMaxFontSize) is reported as an error and replaced by the defaults, which are
// stored at once; the console goes on with them. Game thread only.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvel {

class Setting {
public:
    static constexpr std::string_view StoreKey = "Orvel_DebugConsole_SettingData";
    static constexpr int kDefaultFontSize = 55;
    static constexpr int kMinFontSize = 20;
    static constexpr int kMaxFontSize = 100;

    static Setting& Ins();
    static void ResetState();

    // The defaults: font size 55, the engine's three log tags (plain log, warning, error) on.
    Setting();

    int FontSize() const { return fontSize; }
    void SetFontSize(int size);

    // Whether entries of `tag` are shown: false only for a tag stored as off.
    bool IsEnabled(std::string_view tag) const;
    // Stores the flag (a new tag is appended) and saves.
    void SetEnabled(std::string_view tag, bool enabled);
    // Tag → flag, in the order the tags were first stored.
    const std::vector<std::pair<std::string, bool>>& Log2Enable() const { return log2Enable; }

    void Save() const;
    nlohmann::ordered_json ToJson() const;
    // Reads a stored text over the defaults; false with `error` when it cannot be read.
    bool ReadJson(std::string_view text, std::string& error);

private:
    static std::unique_ptr<Setting>& Slot();
    static std::unique_ptr<Setting> Load();

    int fontSize = kDefaultFontSize;
    std::vector<std::pair<std::string, bool>> log2Enable;
};

}  // namespace Orvel
