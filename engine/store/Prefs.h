#pragma once
// The persistent key-value store of the player's profile, settings, tutorial progress and battle
// save: int, float and string values by key, kept in one SQLite database file.
//
// Durability: the database runs in WAL mode with synchronous=FULL and every set is its own
// transaction, so a value is on disk when the set returns; a power cut right after loses
// nothing. Values that belong together are committed at once through a PrefsBatch (the battle
// save relies on this). There is no cache and no flush.
//
// The facade is static over one open store. The application opens it at start-up in the profile
// folder and closes it at exit; tests open one in a temporary folder and Close it afterwards.
// Keys and values are outside input: they only ever reach SQL as bound parameters.
//
// Thread: main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/PrefsBatch.h"

namespace engine {

class Prefs {
public:
    // ---- Opening -------------------------------------------------------------------------------
    // Opens (creating the file and its folders if needed) the store in `databaseFile`, closing a
    // store already open. Returns false with `error` set (and logged) when it cannot be opened.
    //
    // A file that cannot serve as the store (damaged, not SQLite at all, of an unsupported
    // format, read-only, a folder, or a database whose prefs table has another shape) is never
    // deleted: it is renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (with its "-wal"/"-shm"
    // companions), an empty store is started in its place, the move is logged as an error, and
    // Open returns true with `error` describing what happened. Check `error` to tell the player.
    // A store that can neither be used nor moved aside, or not created at all (its folder cannot
    // be written), is opened read-only (or, when it cannot even be read, as an empty store in
    // memory): Open returns true with `error` set, and the lost progress is reported at once
    // through TakeWriteProblem, so the game plays on and tells the player. A file locked by
    // another process is left alone (Open fails).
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
    // an error naming the key. Either way progress is being lost: see TakeWriteProblem.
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

    // ---- Changes that belong together ----------------------------------------------------------
    // Applies every change of `batch` in its order, in one transaction: all or nothing. Returns
    // false (logged, the store unchanged) when it cannot be written or no store is open.
    static bool Commit(const PrefsBatch& batch);

    // ---- Lost writes ---------------------------------------------------------------------------
    // Once per run, the first time a write was dropped or failed: a message for the player
    // naming the profile folder ("无法保存进度: …"), also logged as an error; none otherwise and
    // on every later call. The game polls it and shows it.
    static std::optional<std::string> TakeWriteProblem();
};

}  // namespace engine
