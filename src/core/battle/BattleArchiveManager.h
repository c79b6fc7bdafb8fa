#pragma once
// The battle save in the persistent store: the JSON text of an Archive under "BattleArchive" and
// the stage to continue (saved monster index + 1) under "BattleArchive_Level"; a level of 0 (or
// none) means no save. BattleManager writes it at the start of every role round and deletes it at
// BattleOver; the home screen offers to continue it. Static; game thread only.
//
// The two keys are always written and deleted together, in one store transaction, so a crash
// between them cannot leave a save without its level or a level naming another save.
//
// A save that cannot be resumed (corrupt text, a member of the wrong type, or values the battle
// cannot go on from: see BattleArchiveValidator) is not resumed: the error is logged with the
// first bad member, the text is set aside under CorruptBackupKey for inspection, both save keys
// are deleted and GetArchive answers none, so the player starts a new battle, keeps the profile
// and is never offered the same save again.

#include <optional>
#include <string_view>

#include "core/archive/Archive.h"

class BattleArchiveManager {
public:
    static constexpr std::string_view ArchiveKey = "BattleArchive";
    static constexpr std::string_view LevelKey = "BattleArchive_Level";
    static constexpr std::string_view CorruptBackupKey = "BattleArchive_Corrupt";

    // The stored level is not 0.
    static bool HasArchive();
    // The stored level when a save exists, else −1.
    static int GetLevel();
    // The saved battle; none without a save, or when it cannot be read (see above).
    static std::optional<Core::Archive::Archive> GetArchive();
    // Stores the JSON of `archive` and its monster index + 1 as the level, at once.
    static void SaveArchive(const Core::Archive::Archive& archive);
    // Deletes both keys at once.
    static void RemoveArchive();
};
