// The battle save in the store: its two keys, and the mend of a save that cannot be read.

#include <gtest/gtest.h>

#include "config/ConfigTestSupport.h"
#include "core/archive/BattleArchiveManager.h"
#include "core/archive/PPW.h"
#include "core/archive/PlayerData.h"
#include "core/archive/StoreFixture.h"

namespace {

using Core::Archive::Archive;

class BattleArchiveManagerTest : public StoreFixture {};

TEST_F(BattleArchiveManagerTest, SaveStoresTheTextAndTheLevelToContinue) {
    EXPECT_FALSE(BattleArchiveManager::HasArchive());
    EXPECT_EQ(BattleArchiveManager::GetLevel(), -1);
    EXPECT_FALSE(BattleArchiveManager::GetArchive());

    Archive archive;
    archive._battleArchive._monsterIdIndex = 40;
    archive._battleArchive._roundNumber = 9;
    BattleArchiveManager::SaveArchive(archive);
    EXPECT_TRUE(BattleArchiveManager::HasArchive());
    EXPECT_EQ(BattleArchiveManager::GetLevel(), 41);
    EXPECT_EQ(PPW::GetString("BattleArchive"), archive.ToText());
    std::optional<Archive> read = BattleArchiveManager::GetArchive();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, archive);

    BattleArchiveManager::RemoveArchive();
    EXPECT_FALSE(PPW::HasKey("BattleArchive"));
    EXPECT_FALSE(PPW::HasKey("BattleArchive_Level"));
}

TEST_F(BattleArchiveManagerTest, LevelZeroMeansNoSaveWhateverTheText) {
    PPW::SetString("BattleArchive", Archive{}.ToText());
    PPW::SetInt("BattleArchive_Level", 0);
    EXPECT_FALSE(BattleArchiveManager::HasArchive());
    EXPECT_EQ(BattleArchiveManager::GetLevel(), -1);
    EXPECT_FALSE(BattleArchiveManager::GetArchive());
    EXPECT_TRUE(PPW::HasKey("BattleArchive"));
}

class UnreadableSave : public BattleArchiveManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSave, IsReportedSetAsideAndDeletedWithoutTouchingTheProfile) {
    PlayerData::Ins().SetMaxPassCount(17);
    const std::string profile = PPW::GetString(PlayerData::StoreKey);
    PPW::SetString("BattleArchive", GetParam());
    PPW::SetInt("BattleArchive_Level", 5);

    ConfigTest::ErrorLogCapture errors;
    EXPECT_FALSE(BattleArchiveManager::GetArchive());
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find("BattleArchive_Corrupt"), std::string::npos) << errors.Errors()[0];
    EXPECT_EQ(PPW::GetString("BattleArchive_Corrupt"), GetParam());
    EXPECT_FALSE(BattleArchiveManager::HasArchive());
    EXPECT_FALSE(PPW::HasKey("BattleArchive"));
    EXPECT_EQ(PPW::GetString(PlayerData::StoreKey), profile);
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 17);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableSave,
                         ::testing::Values("", "{\"a\":{\"a\":1", "null", R"({"e":{"a":[{"a":"uid"}]}})"));

}  // namespace
