#pragma once
// The game's typed wrapper over the persistent key-value store (engine::Prefs). Every call goes
// straight to the store: no caching, and every set is durable when it returns. Booleans are kept
// as the ints 1 and 0, so a flag written here reads back through GetInt as well.
// Without an open store sets are dropped (with an error log) and gets answer their defaults.

#include <string>
#include <string_view>

#include "engine/store/PrefsBatch.h"

class PPW {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    // Stored as the int 1 (true) or 0 (false).
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    // True when the stored int is not 0; `defaultValue` when the key is absent.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Every change of `batch` at once, or none (false, logged).
    static bool Commit(const engine::PrefsBatch& batch);
};
