/*
 * Checks the record of the music and vibration switches: its defaults, the saving done by each
 * setter, and the replacement of text that can't be read. As the getters and the stored JSON are
 * compared side by side, a change that reached only memory or only the store would fail.
 * ResetState forces the next SettingData::Ins() to load from the store.
 */
#include "core/archive/SettingData.h"

#include "support/LogCapture.h"
#include "core/archive/PPW.h"
#include "core/archive/StoreFixture.h"

namespace {

using SettingDataTest = StoreFixture;

TEST_F(SettingDataTest, NewRecordHasBothSwitchesOnAndIsStored) {
    EXPECT_TRUE(SettingData::Ins().MusicOpening());
    EXPECT_TRUE(SettingData::Ins().VibrateOpening());
    EXPECT_EQ(PPW::GetString(SettingData::StoreKey), R"({"MusicOpening":true,"VibrateOpening":true})");
}

TEST_F(SettingDataTest, SettersSaveAtOnceAndSurviveARestart) {
    SettingData::Ins().SetMusicOpening(false);
    EXPECT_EQ(PPW::GetString(SettingData::StoreKey), R"({"MusicOpening":false,"VibrateOpening":true})");
    SettingData::Ins().SetVibrateOpening(false);
    EXPECT_EQ(PPW::GetString(SettingData::StoreKey), R"({"MusicOpening":false,"VibrateOpening":false})");

    SettingData::ResetState();
    EXPECT_FALSE(SettingData::Ins().MusicOpening());
    EXPECT_FALSE(SettingData::Ins().VibrateOpening());
}

TEST_F(SettingDataTest, AbsentMembersStayOnAndTheTextIsWrittenBack) {
    // Only the absent switch falls back to on; the stored false is kept, and the unknown member
    // Old is gone from the rewritten text.
    PPW::SetString(SettingData::StoreKey, R"({"VibrateOpening":false,"Old":1})");
    EXPECT_TRUE(SettingData::Ins().MusicOpening());
    EXPECT_FALSE(SettingData::Ins().VibrateOpening());
    EXPECT_EQ(PPW::GetString(SettingData::StoreKey), R"({"MusicOpening":true,"VibrateOpening":false})");
}

TEST_F(SettingDataTest, UnreadableRecordIsKeptAsideAndReplaced) {
    // The number 1 doesn't pass for true, and a bare null is valid JSON but not an object, so both
    // are refused like broken text.
    for (const char* text : {"not json", R"({"MusicOpening":1})", "null"}) {
        SettingData::ResetState();
        PPW::SetString(SettingData::StoreKey, text);
        LogCapture log;
        EXPECT_TRUE(SettingData::Ins().MusicOpening()) << text;
        EXPECT_EQ(log.Errors(), 1) << text;
        EXPECT_EQ(PPW::GetString(SettingData::CorruptBackupKey), text);
        EXPECT_EQ(PPW::GetString(SettingData::StoreKey), R"({"MusicOpening":true,"VibrateOpening":true})");
    }
}

}  // namespace
