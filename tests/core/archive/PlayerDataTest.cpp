/*
 * Checks the player's profile record through both its getters and the exact JSON text kept in the
 * store. A test may first seed text under PlayerData::StoreKey, and the first PlayerData::Ins()
 * then loads it or creates a new profile and writes the result back. Seeding therefore has to come
 * before that first call. ResetState makes the next Ins() read the store again, which stands in
 * for a second run of the program.
 */
#include "core/archive/PlayerData.h"

#include <regex>

#include "support/LogCapture.h"
#include "core/archive/DeviceIdentity.h"
#include "core/archive/PPW.h"
#include "core/archive/StoreFixture.h"

namespace {

using PlayerDataTest = StoreFixture;

TEST_F(PlayerDataTest, NewProfileIsStoredWithTheInstallationIdAndNullName) {
    PlayerData& data = PlayerData::Ins();
    // The store starts empty, so the id found here was put there by the Ins() call above.
    const std::string deviceId = PPW::GetString(DeviceIdentity::StoreKey);
    // This is the layout of a random (version 4) UUID in lowercase: the third group starts with 4
    // and the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(deviceId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << deviceId;
    EXPECT_EQ(data.UserId(), deviceId);
    EXPECT_FALSE(data.Name().has_value());
    EXPECT_EQ(data.MaxPassCount(), 0);
    EXPECT_EQ(PPW::GetString(PlayerData::StoreKey),
              R"({"UserId":")" + deviceId + R"(","Name":null,"MaxPassCount":0})");
}

TEST_F(PlayerDataTest, InstallationIdIsStableAcrossRuns) {
    const std::string first = PlayerData::Ins().UserId();
    EXPECT_EQ(DeviceIdentity::UniqueId(), first);
    PlayerData::ResetState();
    // With the stored profile gone too, the new one can match only by taking its id from
    // DeviceIdentity, which keeps it under a key of its own.
    PPW::DeleteKey(PlayerData::StoreKey);
    EXPECT_EQ(PlayerData::Ins().UserId(), first);
}

TEST_F(PlayerDataTest, SettersSaveTheWholeRecord) {
    PlayerData::Ins().SetName("小明");
    PlayerData::Ins().SetMaxPassCount(17);
    const std::string stored = PPW::GetString(PlayerData::StoreKey);
    EXPECT_NE(stored.find(R"("Name":"小明","MaxPassCount":17})"), std::string::npos) << stored;

    // A later run reads the same record back.
    PlayerData::ResetState();
    EXPECT_EQ(PlayerData::Ins().Name(), std::optional<std::string>("小明"));
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 17);
}

TEST_F(PlayerDataTest, LoadingWritesBackTheSameText) {
    const std::string text = R"({"UserId":"u-1","Name":"Ann","MaxPassCount":40})";
    PPW::SetString(PlayerData::StoreKey, text);
    PlayerData& data = PlayerData::Ins();
    EXPECT_EQ(data.UserId(), "u-1");
    EXPECT_EQ(data.Name(), std::optional<std::string>("Ann"));
    EXPECT_EQ(data.MaxPassCount(), 40);
    EXPECT_EQ(PPW::GetString(PlayerData::StoreKey), text);
}

TEST_F(PlayerDataTest, ReadingIgnoresUnknownMembersAndDefaultsAbsentOnes) {
    PPW::SetString(PlayerData::StoreKey, R"({"Extra":[1],"UserId":"u-2"})");
    EXPECT_EQ(PlayerData::Ins().UserId(), "u-2");
    EXPECT_FALSE(PlayerData::Ins().Name().has_value());
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 0);
    // Loading rewrites the text in full: Extra is dropped, and the absent members appear with
    // their defaults.
    EXPECT_EQ(PPW::GetString(PlayerData::StoreKey), R"({"UserId":"u-2","Name":null,"MaxPassCount":0})");
}

TEST_F(PlayerDataTest, ProfileWithoutIdGetsTheInstallationId) {
    // A null id is repaired with one warning, and the rest of the record, here the count of 3, is
    // kept.
    PPW::SetString(PlayerData::StoreKey, R"({"UserId":null,"MaxPassCount":3})");
    LogCapture log;
    EXPECT_EQ(PlayerData::Ins().UserId(), DeviceIdentity::UniqueId());
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 3);
    EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(PlayerDataTest, UnreadableProfileIsKeptAsideAndReplaced) {
    // A count has to be a whole number that fits an int: 1.5 has a fraction and 99999999999 is
    // above 2147483647.
    const char* bad[] = {
        "{\"UserId\":\"u\",",                      // not JSON
        "[1,2]",                                   // not an object
        R"({"UserId":"u","MaxPassCount":"many"})",  // wrong type
        R"({"UserId":"u","MaxPassCount":1.5})",
        R"({"UserId":"u","MaxPassCount":99999999999})",
        R"({"UserId":"u","Name":5})",
        R"({"UserId":false})",
    };
    for (const char* text : bad) {
        // Without the reset, every pass after the first would see the record already in memory and
        // never load its text.
        PlayerData::ResetState();
        PPW::SetString(PlayerData::StoreKey, text);
        LogCapture log;
        PlayerData& data = PlayerData::Ins();
        EXPECT_EQ(log.Errors(), 1) << text;
        // The backup key holds the latest refused text, so each pass replaces the one before.
        EXPECT_EQ(PPW::GetString(PlayerData::CorruptBackupKey), text);
        EXPECT_EQ(data.UserId(), DeviceIdentity::UniqueId()) << text;
        EXPECT_EQ(data.MaxPassCount(), 0) << text;
        EXPECT_EQ(PPW::GetString(PlayerData::StoreKey),
                  R"({"UserId":")" + data.UserId() + R"(","Name":null,"MaxPassCount":0})");
    }
}

}  // namespace
