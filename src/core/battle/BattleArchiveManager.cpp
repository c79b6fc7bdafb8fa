/*
 * Stores, reads and deletes the one battle save through PPW. GetArchive puts the stored text
 * through two gates, parsing by Archive::FromText and then BattleArchiveValidator::Check, and
 * hands out only an archive that passes both. HasArchive looks at the level key alone, which is
 * why the text and the level change in one batch.
 */
#include "core/battle/BattleArchiveManager.h"

#include <string>

#include "core/battle/BattleArchiveValidator.h"
#include "core/archive/PPW.h"
#include "engine/core/Saturating.h"
#include "framework/common/Logger.h"

bool BattleArchiveManager::HasArchive() { return PPW::GetInt(LevelKey, 0) != 0; }

int BattleArchiveManager::GetLevel() { return HasArchive() ? PPW::GetInt(LevelKey, 0) : -1; }

std::optional<Core::Archive::Archive> BattleArchiveManager::GetArchive() {
    if (!HasArchive()) return std::nullopt;
    const std::string text = PPW::GetString(ArchiveKey, "");
    std::string error;
    std::optional<Core::Archive::Archive> archive = Core::Archive::Archive::FromText(text, error);
    if (archive) {
        std::optional<std::string> problem = Core::Archive::BattleArchiveValidator::Check(*archive);
        if (!problem) return archive;
        // A parsing failure and a refused value share the path below, with error holding the
        // reason.
        error = *problem;
    }
    Logger::ErrorFormat("战斗存档无法读取({0}),原文本已保存到{1},将开始新的战斗", error, CorruptBackupKey);
    // Set aside and removed at once, so the same save is never offered again.
    engine::PrefsBatch batch;
    batch.SetString(CorruptBackupKey, text);
    batch.DeleteKey(ArchiveKey);
    batch.DeleteKey(LevelKey);
    PPW::Commit(batch);
    return std::nullopt;
}

void BattleArchiveManager::SaveArchive(const Core::Archive::Archive& archive) {
    engine::PrefsBatch batch;
    batch.SetString(ArchiveKey, archive.ToText());
    // Index 0 is stored as 1, which leaves 0 free to mean no save; the saturating addition keeps
    // the largest int from wrapping.
    batch.SetInt(LevelKey, engine::SaturatingAdd(archive._battleArchive._monsterIdIndex, 1));
    PPW::Commit(batch);
}

void BattleArchiveManager::RemoveArchive() {
    engine::PrefsBatch batch;
    batch.DeleteKey(ArchiveKey);
    batch.DeleteKey(LevelKey);
    PPW::Commit(batch);
}
