// The debug console's stored settings: defaults, what is stored, and damaged stored values.

#include "debug/Setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using Orvel::Setting;

class SettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Prefs::Open(dir.Path() / "prefs.sqlite"));
        Setting::ResetState();
    }
    void TearDown() override {
        Setting::ResetState();
        engine::Prefs::Close();
    }

    static std::string Stored() { return engine::Prefs::GetString(Setting::StoreKey); }

    TempDirectory dir;
};

TEST_F(SettingTest, ANewProfileHasTheDefaultsAndEveryChangeIsStored) {
    Setting& setting = Setting::Ins();
    EXPECT_EQ(setting.FontSize(), 55);
    EXPECT_TRUE(setting.IsEnabled("Engine.Log"));
    EXPECT_TRUE(setting.IsEnabled("Battle"));
    EXPECT_FALSE(engine::Prefs::HasKey(Setting::StoreKey));

    setting.SetFontSize(40);
    setting.SetEnabled("Engine.Warning", false);
    setting.SetEnabled("Battle", false);
    EXPECT_EQ(Stored(), R"({"fontSize":40,"log2Enable":{"Engine.Log":true,"Engine.Warning":false,"Engine.Error":true,"Battle":false}})");

    Setting::ResetState();
    EXPECT_EQ(Setting::Ins().FontSize(), 40);
    EXPECT_FALSE(Setting::Ins().IsEnabled("Engine.Warning"));
    EXPECT_FALSE(Setting::Ins().IsEnabled("Battle"));
    EXPECT_TRUE(Setting::Ins().IsEnabled("Engine.Error"));
}

TEST_F(SettingTest, ADamagedStoredValueIsReportedAndReplacedByTheDefaults) {
    const std::string damaged[] = {
        "not json",
        "[1,2]",
        R"({"fontSize":"big"})",
        R"({"fontSize":0})",
        R"({"fontSize":55.5})",
        R"({"log2Enable":[true]})",
        R"({"log2Enable":{"Engine.Log":1}})",
    };
    const std::string defaults = Setting().ToJson().dump();
    for (const std::string& text : damaged) {
        engine::Prefs::SetString(Setting::StoreKey, text);
        Setting::ResetState();
        LogCapture log;
        EXPECT_EQ(Setting::Ins().FontSize(), 55) << text;
        EXPECT_TRUE(Setting::Ins().IsEnabled("Engine.Error")) << text;
        EXPECT_TRUE(log.HasError("调试控制台设置无法读取")) << text;
        EXPECT_EQ(Stored(), defaults) << text;
    }
}

TEST_F(SettingTest, MissingMembersKeepTheirDefaults) {
    engine::Prefs::SetString(Setting::StoreKey, R"({"log2Enable":{"Engine.Log":false}})");
    LogCapture log;
    EXPECT_EQ(Setting::Ins().FontSize(), 55);
    EXPECT_FALSE(Setting::Ins().IsEnabled("Engine.Log"));
    EXPECT_TRUE(Setting::Ins().IsEnabled("Engine.Error"));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
