/*
 * Tests how GameConfig builds its values from built-in defaults, the asset Config/GameConfig.json
 * and an optional user file, with later sources overriding earlier ones. Each test writes JSON
 * into two temp folders, loads it, then checks the fields, the error text or the log. The last two
 * tests go through the published instance instead of a local object, which is global state and so
 * is reset around every test.
 */
#include "config/GameConfig.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "config/ConfigTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"

namespace {

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GlobalState::ResetAll();
        engine::Assets::SetRoots({_assets.Path()});
    }
    // Runs before the fixture's members are destroyed, so the asset roots stop naming the _assets
    // folder while that object still exists.
    void TearDown() override {
        engine::GlobalState::ResetAll();
        engine::Assets::SetRoots({});
    }

    // Writes config.json in the profile folder and answers its path.
    std::filesystem::path WriteProfileFile(const std::string& text) const {
        _profile.Write("config.json", text);
        return _profile.Path() / "config.json";
    }

    ConfigTest::TempFolder _assets;
    ConfigTest::TempFolder _profile;
};

TEST_F(GameConfigTest, ShippedAssetHoldsTheDefaultsAndNoSecret) {
    // Replaces the temp root from SetUp with the real asset folder; the empty path given to Load
    // means there is no user file.
    engine::Assets::SetRoots({RR_ASSET_DIR});
    GameConfig config;
    std::string error;
    ASSERT_TRUE(GameConfig::Load({}, config, error)) << error;
    EXPECT_EQ(config.Channel(), "debug");
    EXPECT_EQ(config.PackageName(), "");
    EXPECT_TRUE(config.DebugConsole());
    EXPECT_TRUE(config.ADDebug());
    EXPECT_EQ(config.LeaderboardUrl(), "embedded");
    EXPECT_EQ(config.EventsAnalyticsTokenUrl(), "");
    EXPECT_EQ(config.EventsAnalyticsAppSecret(), "");
}

TEST_F(GameConfigTest, UserFileOverridesTheAssetFieldByField) {
    _assets.Write("Config/GameConfig.json",
                  R"({"channel":"store","adAppID":"app-1","debugConsole":false,"leaderboardUrl":"http://a"})");
    const auto userFile = WriteProfileFile(R"({"leaderboardUrl":"http://b","eventsAnalyticsAppSecret":"s3cret","adDebug":false})");
    // Must exist before Load, since it records only messages written during its lifetime; the last
    // check searches them for the secret's value.
    LogCapture log;
    GameConfig config;
    std::string error;
    ASSERT_TRUE(GameConfig::Load(userFile, config, error)) << error;
    EXPECT_EQ(config.Channel(), "store");         // asset
    EXPECT_EQ(config.ADAppID(), "app-1");         // asset
    EXPECT_FALSE(config.DebugConsole());          // asset
    EXPECT_FALSE(config.ADDebug());               // user file
    EXPECT_EQ(config.LeaderboardUrl(), "http://b");  // user file wins over asset
    EXPECT_EQ(config.EventsAnalyticsAppSecret(), "s3cret");
    EXPECT_EQ(config.RewardAdID(), "");           // neither: default
    EXPECT_EQ(log.All().find("s3cret"), std::string::npos);
}

TEST_F(GameConfigTest, MissingUserFileIsNoError) {
    _assets.Write("Config/GameConfig.json", R"({"channel":"store"})");
    GameConfig config;
    std::string error;
    // The path is set but nothing was written there, unlike the empty path used elsewhere; both
    // count as having no user file.
    EXPECT_TRUE(GameConfig::Load(_profile.Path() / "config.json", config, error)) << error;
    EXPECT_EQ(config.Channel(), "store");
}

TEST_F(GameConfigTest, UnknownMembersAreWarnedAndIgnored) {
    _assets.Write("Config/GameConfig.json", R"({"channel":"store","chanel":"typo"})");
    LogCapture log;
    GameConfig config;
    std::string error;
    EXPECT_TRUE(GameConfig::Load({}, config, error)) << error;
    EXPECT_EQ(config.Channel(), "store");
    // The quotes are part of the search, so the warning has to name the misspelt member exactly as
    // quoted text.
    EXPECT_TRUE(log.HasWarning("\"chanel\"")) << log.All();
}

TEST_F(GameConfigTest, WrongTypeRejectsThatSourceWholeAndNamesTheMember) {
    _assets.Write("Config/GameConfig.json", R"({"channel":"store"})");
    // One valid member and two of the wrong type: the error must name both bad ones, so checking
    // cannot stop at the first, and the valid leaderboardUrl must not be applied either.
    const auto userFile = WriteProfileFile(R"({"leaderboardUrl":"http://b","debugConsole":"no","eventsAnalyticsAppSecret":7})");
    GameConfig config;
    std::string error;
    EXPECT_FALSE(GameConfig::Load(userFile, config, error));
    EXPECT_NE(error.find("\"debugConsole\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"eventsAnalyticsAppSecret\""), std::string::npos) << error;
    EXPECT_NE(error.find("config.json"), std::string::npos) << error;
    // The faulty file changes nothing; the asset's values stand.
    EXPECT_EQ(config.Channel(), "store");
    EXPECT_EQ(config.LeaderboardUrl(), "embedded");
    EXPECT_TRUE(config.DebugConsole());
}

TEST_F(GameConfigTest, UnreadableSourcesAreErrorsButDefaultsRemain) {
    // Two failures at once: no asset has been written and the user file is cut off after the
    // colon. The single error string has to mention both sources.
    const auto userFile = WriteProfileFile(R"({"channel": )");
    GameConfig config;
    std::string error;
    EXPECT_FALSE(GameConfig::Load(userFile, config, error));
    EXPECT_NE(error.find("Config/GameConfig"), std::string::npos) << error;  // asset missing
    EXPECT_NE(error.find("config.json"), std::string::npos) << error;        // not JSON
    EXPECT_EQ(config.Channel(), "debug");

    // Well-formed JSON with an array at its root is still refused, because the members are read
    // from an object.
    _assets.Write("Config/GameConfig.json", R"(["channel"])");
    EXPECT_FALSE(GameConfig::Load({}, config, error));
    EXPECT_NE(error.find("JSON对象"), std::string::npos) << error;
}

TEST_F(GameConfigTest, LoadForProfilePublishesEvenOnFailure) {
    // Holds because SetUp reset the global state; an instance left by an earlier test would break
    // it.
    EXPECT_FALSE(GameConfig::HasIns());
    std::string error;
    EXPECT_FALSE(GameConfig::LoadForProfile({}, error));
    ASSERT_TRUE(GameConfig::HasIns());
    EXPECT_EQ(GameConfig::Ins().Channel(), "debug");

    _assets.Write("Config/GameConfig.json", R"({"channel":"store"})");
    // A second call replaces the instance published by the failed one, so Channel goes from
    // "debug" to "store".
    EXPECT_TRUE(GameConfig::LoadForProfile({}, error)) << error;
    EXPECT_EQ(GameConfig::Ins().Channel(), "store");
}

TEST_F(GameConfigTest, ReadingBeforePublishingLogsAndGivesDefaults) {
    LogCapture log;
    EXPECT_EQ(GameConfig::Ins().Channel(), "debug");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(GameConfig::Ins().LeaderboardUrl(), "embedded");
    // Still one: the second read without a published instance gives defaults again but adds no
    // further error.
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
