// End-to-end checks of the runereel program's command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "integration/RunereelProcess.h"

namespace fs = std::filesystem;

namespace {

// A folder that lives as long as the object. The process id keeps parallel test processes apart,
// and the object's address keeps two live objects of one process apart.
class TempDir {
public:
    TempDir() {
        _path = fs::temp_directory_path() / ("runereel-cli-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(_path);
    }
    ~TempDir() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

TEST(CommandLine, HelpAndVersion) {
    ProcessResult help = RunRunereel("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--check-content"), std::string::npos);
    ProcessResult version = RunRunereel("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("runereel "), std::string::npos);
}

// Expects exit code 2 exactly, and the offending option repeated in the output.
TEST(CommandLine, UnknownOptionFails) {
    ProcessResult result = RunRunereel("--no-such-option");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("--no-such-option"), std::string::npos);
}

TEST(CommandLine, ShippedContentIsValid) {
    ProcessResult result = RunRunereel("--check-content " + ShellQuote(std::string(RR_ASSET_DIR) + "/ConfigData"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Works on a copy of the shipped tables, so the fault is planted without touching the real ones.
TEST(CommandLine, RuneNamingMissingEffectIsReportedWithFileRowAndField) {
    TempDir dir;
    fs::copy(fs::path(RR_ASSET_DIR) / "ConfigData", dir.Path(), fs::copy_options::recursive);
    fs::path runes = dir.Path() / "Conf_Rune.json";
    // The rest of the table is written back as it was read, so the planted id is the only change
    // of content.
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(runes));
    ASSERT_FALSE(rows.empty());
    rows[0]["m_effect"] = nlohmann::json::array({987654});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(runes) << rows.dump(2);

    ProcessResult result = RunRunereel("--check-content " + ShellQuote(dir.Path().string()));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("Conf_Rune.json"), std::string::npos) << result.output;
    // Rows are reported counting from 1, so rows[0] is "row 1".
    EXPECT_NE(result.output.find("row 1"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("m_effect"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("987654"), std::string::npos) << result.output;
}

// The run has to end by itself: RunRunereel waits for the program to exit, so a run that ignored
// --frames would hang the test. The profile folder must hold the preferences file afterwards.
TEST(CommandLine, HeadlessRunStopsAfterItsFrames) {
    TempDir profile;
    ProcessResult result =
        RunRunereel("--headless --frames 30 --seed 7 --profile " + ShellQuote(profile.Path().string()));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("headless"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(profile.Path() / "prefs.sqlite"));
}

}  // namespace
