// The debug console's stored settings: defaults, what is stored, and damaged stored values.

#include "debug/Setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using Orvel::Setting;

// Each test gets its own preference database in a temporary directory and starts with no loaded
// Setting, so nothing stored or cached by one test reaches the next.
class SettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store has to be open before the first Setting::Ins(), which reads it. A failed
        // ASSERT here skips the test body.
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
    // Reading the settings above must not write them: the key appears only with the first change.
    EXPECT_FALSE(engine::Prefs::HasKey(Setting::StoreKey));

    setting.SetFontSize(40);
    setting.SetEnabled("Engine.Warning", false);
    setting.SetEnabled("Battle", false);
    // Compared as exact text. Engine.Log and Engine.Error were not touched here, yet they are
    // stored: a change writes the whole setting, not just the changed member.
    EXPECT_EQ(Stored(), R"({"fontSize":40,"log2Enable":{"Engine.Log":true,"Engine.Warning":false,"Engine.Error":true,"Battle":false}})");

    // Without this reset the values below would come from memory and prove nothing about what was
    // stored.
    Setting::ResetState();
    EXPECT_EQ(Setting::Ins().FontSize(), 40);
    EXPECT_FALSE(Setting::Ins().IsEnabled("Engine.Warning"));
    EXPECT_FALSE(Setting::Ins().IsEnabled("Battle"));
    EXPECT_TRUE(Setting::Ins().IsEnabled("Engine.Error"));
}

TEST_F(SettingTest, ADamagedStoredValueIsReportedWithItsKeyAndReplacedByTheDefaults) {
    struct Case {
        const char* stored;
        const char* reason;
    };
    // 1e400 does not fit a double, so the parser refuses the text as JSON; 1e30 does fit, but as a
    // floating-point number, so only its type is wrong. 2147483703 is 2147483648 + 55, beyond a
    // signed 32-bit integer, and 18446744073709551615 would be -1 if read as signed 64-bit.
    const Case damaged[] = {
        // Not JSON at all.
        {"not json", "不是JSON"},
        {"", "不是JSON"},
        {R"({"fontSize":55,)", "不是JSON"},
        {R"({"fontSize":1e400})", "不是JSON"},
        // JSON of the wrong shape.
        {"[1,2]", "不是JSON对象"},
        {"null", "不是JSON对象"},
        {R"("{\"fontSize\":55}")", "不是JSON对象"},
        {R"({"fontSize":"big"})", "fontSize 应为整数"},
        {R"({"fontSize":55.5})", "fontSize 应为整数"},
        {R"({"fontSize":null})", "fontSize 应为整数"},
        {R"({"log2Enable":[true]})", "log2Enable 应为对象"},
        {R"({"log2Enable":{"Engine.Log":1}})", "log2Enable.Engine.Log 应为布尔值"},
        // Numbers out of range, huge ones included (they must not wrap into the range).
        {R"({"fontSize":-55})", "fontSize 超出范围: -55"},
        {R"({"fontSize":0})", "fontSize 超出范围: 0"},
        {R"({"fontSize":101})", "fontSize 超出范围: 101"},
        {R"({"fontSize":2147483703})", "fontSize 超出范围: 2147483703"},
        {R"({"fontSize":18446744073709551615})", "fontSize 超出范围: 18446744073709551615"},
        {R"({"fontSize":-9223372036854775808})", "fontSize 超出范围: -9223372036854775808"},
        {R"({"fontSize":1e30})", "fontSize 应为整数"},
    };
    const std::string defaults = Setting().ToJson().dump();
    for (const Case& c : damaged) {
        engine::Prefs::SetString(Setting::StoreKey, c.stored);
        Setting::ResetState();
        // A new capture for each case, opened before the first Ins(), because that call loads the
        // damaged value and logs the error.
        LogCapture log;
        EXPECT_EQ(Setting::Ins().FontSize(), 55) << c.stored;
        EXPECT_TRUE(Setting::Ins().IsEnabled("Engine.Error")) << c.stored;
        ASSERT_EQ(log.Errors(), 1) << c.stored;
        const std::string error = log.OfLevel(engine::LogLevel::Error).front().text;
        // The closing bracket ends the match, so a reported number must end there too: -550 would
        // not pass for -55.
        EXPECT_NE(error.find(std::string(Setting::StoreKey) + ": " + c.reason + ")"), std::string::npos) << c.stored << " → " << error;
        // The defaults are also written back in place of the damaged value.
        EXPECT_EQ(Stored(), defaults) << c.stored;
    }
}

TEST_F(SettingTest, MissingMembersKeepTheirDefaults) {
    // A partial object is valid: the absent font size and the absent switches come from the
    // defaults, with no error logged.
    engine::Prefs::SetString(Setting::StoreKey, R"({"log2Enable":{"Engine.Log":false}})");
    LogCapture log;
    EXPECT_EQ(Setting::Ins().FontSize(), 55);
    EXPECT_FALSE(Setting::Ins().IsEnabled("Engine.Log"));
    EXPECT_TRUE(Setting::Ins().IsEnabled("Engine.Error"));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
