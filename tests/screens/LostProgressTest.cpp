// A store that stops taking writes: the player is told on the home screen, once, and plays on.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "screens/HostedGame.h"

namespace gametest {
namespace {

// A sound store whose every real write fails, as on a full disk; the write Open tries (key "")
// still passes, so the failure first shows while the game plays.
void WriteStoreThatRefusesWrites(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "CREATE TRIGGER full_insert BEFORE INSERT ON prefs WHEN new.key <> '' BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
        "CREATE TRIGGER full_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class LostProgressTest : public HostedGameTest {
protected:
    std::filesystem::path ProfileDir() const { return *options.profileDir; }
};

TEST_F(LostProgressTest, TheHomeScreenSaysOnceThatProgressCannotBeSavedNamingTheFolder) {
    WriteStoreThatRefusesWrites(ProfileDir() / "prefs.sqlite");
    ASSERT_TRUE(BootToHome());
    ASSERT_TRUE(Until([] { return ActiveAt("CommonYesNoDialogView"); }, 120)) << "the message must outlive the splash";
    const std::string message = TextAt("CommonYesNoDialogView/Panel/Content");
    EXPECT_NE(message.find("无法保存"), std::string::npos) << message;
    EXPECT_NE(message.find(ProfileDir().string()), std::string::npos) << message;

    ASSERT_TRUE(Press("CommonYesNoDialogView/Panel/Buttons/YesButton"));
    ASSERT_TRUE(Until([] { return !ActiveAt("CommonYesNoDialogView"); }, 120));
    Seconds(2);
    EXPECT_FALSE(ActiveAt("CommonYesNoDialogView")) << "told once";
    EXPECT_TRUE(HomeShown());
}

}  // namespace
}  // namespace gametest
