// The battle save in the store: its two keys, and the mend of a save that cannot be read.

#include <gtest/gtest.h>

#include <string>

#include "config/ConfigTestSupport.h"
#include "core/battle/BattleArchiveManager.h"
#include "core/archive/PPW.h"
#include "core/archive/PlayerData.h"
#include "core/archive/StoreFixture.h"
#include "engine/assets/Assets.h"

namespace {

using Core::Archive::Archive;

// The save is checked against the shipped tables before it is handed out.
class BattleArchiveManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::Assets::SetRoots({RR_ASSET_DIR});
    }

    // The smallest save a battle can go on from: role 1 at level 1, the monster of position 40.
    static Archive SmallSave() {
        Archive archive;
        archive._battleArchive._roleId = 1;
        archive._battleArchive._monsterIdIndex = 40;
        archive._battleArchive._monsterConfId = 1;
        archive._battleArchive._roundNumber = 9;
        archive._roleArchive._lv = 1;
        archive._roleArchive._hp = 100;
        archive._roleArchive._buffArchives.emplace();
        archive._monsterArchive._hp = 50;
        return archive;
    }
};

TEST_F(BattleArchiveManagerTest, SaveStoresTheTextAndTheLevelToContinue) {
    EXPECT_FALSE(BattleArchiveManager::HasArchive());
    EXPECT_EQ(BattleArchiveManager::GetLevel(), -1);
    EXPECT_FALSE(BattleArchiveManager::GetArchive());

    const Archive archive = SmallSave();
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

// A member nested a hundred thousand deep (it once overflowed the stack at every start) and a
// list of a hundred thousand uids (it once took seconds to load).
const std::string DeepSave = "{\"e\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
const std::string HugeSave = [] {
    std::string text = R"({"e":{"b":[1)";
    for (int i = 0; i < 100'000; ++i) text += ",1";
    return text + "]}}";
}();

// Not JSON, not an object, a member of the wrong type, JSON that holds no battle at all, and
// texts beyond the limits of a save.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableSave,
                         ::testing::Values("", "{\"a\":{\"a\":1", "null", R"({"e":{"a":[{"a":"uid"}]}})", "{}",
                                           DeepSave.c_str(), HugeSave.c_str()));

}  // namespace
