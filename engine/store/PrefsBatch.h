#pragma once
// Changes to the persistent store that belong together (a save and the level it continues at),
// collected here and committed by Prefs::Commit in one transaction: after a crash or a power cut
// either all of them are on disk or none is.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PrefsBatch {
public:
    void SetInt(std::string_view key, int value) { _changes.push_back({std::string(key), value}); }
    void SetFloat(std::string_view key, float value) { _changes.push_back({std::string(key), value}); }
    // Taken by value: a save text handed over with std::move is not copied.
    void SetString(std::string_view key, std::string value) { _changes.push_back({std::string(key), std::move(value)}); }
    void DeleteKey(std::string_view key) { _changes.push_back({std::string(key), Removal{}}); }

    bool Empty() const { return _changes.empty(); }

private:
    friend class Prefs;
    struct Removal {};
    struct Change {
        std::string key;
        std::variant<int, float, std::string, Removal> value;
    };
    // In the order they were made; a later change of a key wins.
    std::vector<Change> _changes;
};

}  // namespace engine
