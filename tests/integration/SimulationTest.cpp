// The headless simulator end to end: whole battles played by the built-in player, in-process
// (RunSimulation) and through the runereel program. The content is the shipped one with frail but
// hard-hitting monsters, so that battles end after a few dozen spins.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LaunchOptions.h"
#include "app/Simulation.h"
#include "core/rune/ConfCanUsedEffectDataCache.h"
#include "config/ConfMonsterDataCache.h"
#include "config/ConfPropsDataCache.h"
#include "config/ConfRoleLvDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "config/ConfScreenShockDataCache.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/TablestoreSingle.h"
#include "core/archive/PlayerData.h"
#include "core/archive/SettingData.h"
#include "engine/store/Prefs.h"
#include "integration/RunereelProcess.h"
#include "engine/core/GlobalState.h"

namespace fs = std::filesystem;

namespace {

// A folder that lives as long as the object. The process id and a running counter make the name
// unique, since a test holds several at once: the fixture's assets and one or two profiles.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        _path = fs::temp_directory_path() / ("runereel-simtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(_path);
    }
    ~TempFolder() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// The JSON lines of a run's output (log lines between them are skipped).
std::vector<nlohmann::json> JsonLines(const std::string& output) {
    // Log lines may also start with a brace, so a line that fails to parse is dropped rather than
    // failing the test: with exceptions off, parse returns a discarded value.
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() != '{') continue;
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

// Each test gets its own copy of the shipped assets with altered monsters, and RUNEREEL_ASSETS
// points at it. The variable reaches both RunSimulation in this process and a runereel program
// started from it, as child processes inherit the environment. Tests may edit the copied tables
// after SetUp, as long as they do so before Run.
class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(RR_ASSET_DIR, _assets.Path(), fs::copy_options::recursive);
        const fs::path monsters = _assets.Path() / "ConfigData" / "Conf_Monster.json";
        nlohmann::json rows = nlohmann::json::parse(std::ifstream(monsters));
        // With two rows or more, the strong last row changed below leaves at least one weak
        // monster before it.
        ASSERT_GE(rows.size(), 2u);
        // Every configured monster falls to one spin; past the list each step adds a lot.
        for (nlohmann::json& row : rows) {
            row["m_atk"] = 20;
            row["m_hp"] = 5;
        }
        // Overrides the values the loop has just given the last row, so it has to come after the
        // loop.
        rows.back()["m_atk"] = 60;
        rows.back()["m_hp"] = 1500;
        std::ofstream(monsters) << rows.dump(2);
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
        // unset variable leaves _previousAssets empty, and TearDown then unsets it again.
        const char* previous = std::getenv("RUNEREEL_ASSETS");
        if (previous) _previousAssets = previous;
        ::setenv("RUNEREEL_ASSETS", _assets.Path().c_str(), 1);
        // Comes after the variable is set, so nothing kept from before the change is carried into
        // the test.
        ResetProcessState();
    }
    void TearDown() override {
        if (_previousAssets.empty()) ::unsetenv("RUNEREEL_ASSETS");
        else ::setenv("RUNEREEL_ASSETS", _previousAssets.c_str(), 1);
        ResetProcessState();
    }

    // What a new process would start with.
    static void ResetProcessState() { engine::GlobalState::ResetAll(); }

    // Fields not set here keep their defaults; tests that need a spin limit or a resume set them
    // on the result.
    static LaunchOptions Options(const fs::path& profile, int battles, std::uint64_t seed) {
        LaunchOptions options;
        options.mode = LaunchMode::Simulate;
        options.profileDir = profile;
        options.seed = seed;
        options.simulateBattles = battles;
        return options;
    }

    // Resets first, so two calls in one test behave like two program starts that share only what
    // is on disk. There is no reset afterwards: what the run leaves in memory stays until the next
    // Run or TearDown.
    static std::vector<nlohmann::json> Run(const LaunchOptions& options, int* exitCode = nullptr) {
        ResetProcessState();
        std::ostringstream out;
        const int code = RunSimulation(options, out);
        if (exitCode) *exitCode = code;
        return JsonLines(out.str());
    }

    static std::string StoredString(const fs::path& profile, std::string_view key) {
        std::string error;
        EXPECT_TRUE(engine::Prefs::Open(profile / "prefs.sqlite", &error)) << error;
        std::string value = engine::Prefs::GetString(key, "<none>");
        engine::Prefs::Close();
        return value;
    }

    TempFolder _assets;
    std::string _previousAssets;
};

// The two runs use separate profiles, so the second cannot be influenced by anything the first one
// saved.
TEST_F(SimulationTest, SameSeedPlaysTheSameBattles) {
    TempFolder first, second;
    // Starts at -1, so the 0 expected below must come from the run.
    int code = -1;
    const std::vector<nlohmann::json> a = Run(Options(first.Path(), 3, 11), &code);
    EXPECT_EQ(code, 0);
    const std::vector<nlohmann::json> b = Run(Options(second.Path(), 3, 11));
    // Three battles print one line each, followed by a summary line at index 3.
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        // Compares whole objects, so every value reported for a battle must repeat, not just the
        // ones checked below.
        EXPECT_EQ(a[i], b[i]) << a[i].dump() << "\n" << b[i].dump();
        EXPECT_EQ(a[i]["battle"], i + 1);
        EXPECT_TRUE(a[i]["finished"].get<bool>()) << a[i].dump();
        EXPECT_GT(a[i]["spins"].get<int>(), 0);
        EXPECT_LE(a[i]["damageP50"].get<long long>(), a[i]["damageP95"].get<long long>());
    }
    const nlohmann::json& summary = a[3]["summary"];
    EXPECT_EQ(summary["battles"], 3);
    EXPECT_EQ(summary["spins"], a[0]["spins"].get<int>() + a[1]["spins"].get<int>() + a[2]["spins"].get<int>());
    EXPECT_LE(summary["passCountQ1"].get<int>(), summary["passCountMedian"].get<int>());
    EXPECT_LE(summary["passCountMedian"].get<int>(), summary["passCountQ3"].get<int>());
    // The rune offers: every battle's are counted, and the most picked rune's share of them is at
    // most its share of the offers that held it.
    const int offers = a[0]["runeOffers"].get<int>() + a[1]["runeOffers"].get<int>() + a[2]["runeOffers"].get<int>();
    EXPECT_GT(offers, 0);
    EXPECT_EQ(summary["runeOffers"], offers);
    EXPECT_NE(ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins()->Item(summary["mostPickedRune"].get<int>()), nullptr);
    // Both shares have the same number of picks above the line. Picked 6 times in 20 offers, of
    // which 10 held the rune, the share is 6/20 = 0.3 and the share when offered 6/10 = 0.6.
    const double share = summary["mostPickedRuneShare"].get<double>();
    EXPECT_GT(share, 0.0);
    EXPECT_LE(share, summary["mostPickedRuneWhenOffered"].get<double>());
    EXPECT_LE(summary["mostPickedRuneWhenOffered"].get<double>(), 1.0);
    // A battle over deletes its save; analytics lines went to the profile.
    EXPECT_EQ(StoredString(first.Path(), "BattleArchive"), "<none>");
    EXPECT_TRUE(fs::exists(first.Path() / "analytics.jsonl"));
}

// Two runs on one profile: the first stops at its spin limit and leaves a save, the second picks
// that save up.
TEST_F(SimulationTest, BattleLeftAtTheSpinLimitIsContinuedByResume) {
    TempFolder profile;
    LaunchOptions leave = Options(profile.Path(), 1, 5);
    leave.maxSpins = 4;
    const std::vector<nlohmann::json> left = Run(leave);
    // One battle line and the summary.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_FALSE(left[0]["finished"].get<bool>());
    EXPECT_EQ(left[0]["spins"], 4);
    EXPECT_NE(StoredString(profile.Path(), "BattleArchive"), "<none>");

    // Two battles are asked for, and the resumed one counts as the first: two battle lines and the
    // summary make 3.
    LaunchOptions resume = Options(profile.Path(), 2, 5);
    resume.resume = true;
    const std::vector<nlohmann::json> resumed = Run(resume);
    ASSERT_EQ(resumed.size(), 3u);
    EXPECT_TRUE(resumed[0]["resumed"].get<bool>());
    EXPECT_TRUE(resumed[0]["finished"].get<bool>());
    EXPECT_GT(resumed[0]["spins"].get<int>(), 4);
    // The pass count may not fall below what it was when the battle was left, as it would if the
    // battle began again from nothing.
    EXPECT_GE(resumed[0]["passCount"].get<int>(), left[0]["passCount"].get<int>());
    // Only the first battle comes from the save; the next one starts new.
    EXPECT_FALSE(resumed[1]["resumed"].get<bool>());
}

// Plants a save that parses as JSON but is expected to be refused. The run must still succeed,
// play a new battle and keep the old text unchanged under another key.
TEST_F(SimulationTest, UnreadableSaveIsSetAsideAndANewBattlePlayed) {
    TempFolder profile;
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(profile.Path() / "prefs.sqlite", &error)) << error;
    engine::Prefs::SetString("BattleArchive", R"({"a":{"b":"three"}})");
    engine::Prefs::SetInt("BattleArchive_Level", 4);
    // Closed before the run, which opens the same file.
    engine::Prefs::Close();

    LaunchOptions resume = Options(profile.Path(), 1, 9);
    resume.resume = true;
    int code = -1;
    const std::vector<nlohmann::json> lines = Run(resume, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]["resumed"].get<bool>());
    EXPECT_TRUE(lines[0]["finished"].get<bool>());
    EXPECT_EQ(StoredString(profile.Path(), "BattleArchive_Corrupt"), R"({"a":{"b":"three"}})");
}

// Puts an object where the role's name belongs. The run must stop with exit code 1 before printing
// a single JSON line.
TEST_F(SimulationTest, FaultyTablesAreRefusedBeforeAnyBattleNamingTheFault) {
    const fs::path roles = _assets.Path() / "ConfigData" / "Conf_Role.json";
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(roles));
    rows[0]["m_name"] = nlohmann::json::object();
    std::ofstream(roles) << rows.dump(2);
    TempFolder profile;
    // Starts at 0, so the 1 expected below has to be set by the run.
    int exitCode = 0;
    // The fault is reported on standard error, not on the stream handed to RunSimulation, so it
    // has to be captured around the call.
    testing::internal::CaptureStderr();
    const std::vector<nlohmann::json> lines = Run(Options(profile.Path(), 2, 1), &exitCode);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(lines.empty()) << "no battle is played, let alone left to stall";
    // The message counts rows from 1 and adds the row's own id, which is read here from the same
    // rows that were written.
    EXPECT_NE(said.find("Conf_Role.json row 1 (id " + std::to_string(rows[0]["m_id"].get<int>()) + ") field m_name"),
              std::string::npos)
        << said;
}

// The child process finds the altered assets through the environment variable set in SetUp. Two
// battles and the summary give 3 lines, and the first battle stops at its limit of 6 spins.
TEST_F(SimulationTest, RunereelSimulatesFromTheCommandLine) {
    TempFolder profile;
    ProcessResult result = RunRunereel("--simulate 2 --seed 3 --max-spins 6 --profile " + ShellQuote(profile.Path().string()));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::vector<nlohmann::json> lines = JsonLines(result.output);
    ASSERT_EQ(lines.size(), 3u) << result.output;
    EXPECT_EQ(lines[0]["spins"], 6);
    EXPECT_TRUE(lines[2].contains("summary"));
}

}  // namespace
