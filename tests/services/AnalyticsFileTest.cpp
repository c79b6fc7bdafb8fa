// The analytics file stays bounded: a full file is moved aside and a new one starts.

#include "services/analytics/AppEventsAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/GlobalState.h"
#include "engine/store/Prefs.h"
#include "support/TempDirectory.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GlobalState::ResetAll();
        ASSERT_TRUE(engine::Prefs::Open(_dir.Path() / "prefs.sqlite"));
    }
    void TearDown() override {
        engine::GlobalState::ResetAll();
        engine::Prefs::Close();
    }

    TempDirectory _dir;
};

TEST_F(AnalyticsFileTest, AFullFileIsMovedAsideAndANewOneStarts) {
    const std::filesystem::path file = _dir.Path() / AppEventsAnalytics::LogFileName;
    const std::filesystem::path backup = _dir.Path() / AppEventsAnalytics::BackupFileName;
    // A file a few bytes short of the limit, as a long run (or a runaway loop) leaves it.
    const std::string old(AppEventsAnalytics::MaxFileBytes - 10, 'x');
    std::ofstream(file, std::ios::binary) << old;
    std::ofstream(backup, std::ios::binary) << "older";

    ASSERT_TRUE(AppEventsAnalytics::OpenFileSink(_dir.Path(), "1.0"));
    AppEventsAnalytics::GetLogEvent("KILL_NUM").Add("count", "1").Build();
    EXPECT_TRUE(Read(backup) == old);
    const std::string fresh = Read(file);
    EXPECT_NE(fresh.find("\"KILL_NUM\""), std::string::npos) << fresh;
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 1);

    // Below the limit, events are appended as before.
    AppEventsAnalytics::GetLogEvent("KILL_NUM").Add("count", "2").Build();
    const std::string two = Read(file);
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 2);
    EXPECT_TRUE(two.starts_with(fresh));
    EXPECT_LE(std::filesystem::file_size(file), AppEventsAnalytics::MaxFileBytes);
}

}  // namespace
