#pragma once
// The persistent key-value store of the player's profile, settings, tutorial progress and battle
// save: int, float and string values by key, kept in one SQLite database file.
//
// Durability: the database runs in WAL mode with synchronous=FULL and every set is its own
// transaction, so a value is on disk when the set returns; a power cut right after loses
// nothing (the battle save relies on this). There is no cache and no flush.
//
// The facade is static over one open store. The application opens it at start-up in the profile
// folder and closes it at exit; tests open one in a temporary folder and Close it afterwards.
// Keys and values are outside input: they only ever reach SQL as bound parameters.
//
// Thread: main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // ---- Opening -------------------------------------------------------------------------------
    // Opens (creating the file and its folders if needed) the store in `databaseFile`, closing a
    // store already open. Returns false with `error` set (and logged) when it cannot be opened.
    //
    // A file that is not a readable database (damaged, or not SQLite at all) is never deleted:
    // it is renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (with its "-wal"/"-shm" companions),
    // an empty store is started in its place, the move is logged as an error, and Open returns
    // true with `error` describing what happened. Check `error` to tell the player.
    static bool Open(const std::filesystem::path& databaseFile, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();
    // The database file of the open store (empty when closed).
    static const std::filesystem::path& File();

    // Where the profile lives by default: $XDG_DATA_HOME/runereel when XDG_DATA_HOME is an
    // absolute path, otherwise ~/.local/share/runereel.
    static std::filesystem::path DefaultProfileDir();

    // ---- Values --------------------------------------------------------------------------------
    // A set replaces the key's value and type. Without an open store sets are dropped; the first
    // dropped write after a Close (or before the first Open) logs an error. A failed write logs
    // an error naming the key.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // A missing key, a key stored as another type, or no open store reads as `def`.
    // Float values round-trip exactly (NaN and infinities included); strings are byte-exact.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");

    // ---- Keys ----------------------------------------------------------------------------------
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
