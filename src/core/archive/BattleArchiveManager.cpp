/*
 * Keeps one battle save in the store as two entries, the record text and a level number. A
 * non-zero level alone marks a save as present.
 */
#include "core/archive/BattleArchiveManager.h"

#include <string>

#include "core/archive/PPW.h"
#include "framework/common/Logger.h"

bool BattleArchiveManager::HasArchive() { return PPW::GetInt(LevelKey, 0) != 0; }

int BattleArchiveManager::GetLevel() { return HasArchive() ? PPW::GetInt(LevelKey, 0) : -1; }

std::optional<Core::Archive::Archive> BattleArchiveManager::GetArchive() {
    if (!HasArchive()) return std::nullopt;
    const std::string text = PPW::GetString(ArchiveKey, "");
    std::string error;
    std::optional<Core::Archive::Archive> archive = Core::Archive::Archive::FromText(text, error);
    if (archive) return archive;
    Logger::ErrorFormat("战斗存档无法读取({0}),原文本已保存到{1},将开始新的战斗", error, CorruptBackupKey);
    PPW::SetString(CorruptBackupKey, text);
    // Without this, HasArchive() would stay true and the same text would fail again on the next
    // call.
    RemoveArchive();
    return std::nullopt;
}

void BattleArchiveManager::SaveArchive(const Core::Archive::Archive& archive) {
    PPW::SetString(ArchiveKey, archive.ToText());
    // Set after the text, so the marker follows the record it announces. Index 0 is stored as 1
    // because 0 reads as no save.
    PPW::SetInt(LevelKey, archive._battleArchive._monsterIdIndex + 1);
}

void BattleArchiveManager::RemoveArchive() {
    PPW::DeleteKey(ArchiveKey);
    PPW::DeleteKey(LevelKey);
}
