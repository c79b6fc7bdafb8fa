// TablestoreSingle: one loaded table per type from "ConfigData/Conf_X", and what a broken file
// leaves behind.

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_Language.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/TablestoreSingle.h"
#include "engine/assets/Assets.h"
#include "ConfigTestSupport.h"

using namespace ConfigData;

namespace {

// Checks that TablestoreSingle loads a table on the first ins() and keeps the outcome, a table or
// a failure, until ResetState. Tables and asset roots are shared by the whole process, so each
// test starts with cleared tables and the shipped assets, and ends by clearing again and restoring
// the earlier roots. Tests with a broken or missing file must change the roots and start the log
// capture before their first ins(), because a finished load is not repeated.
class TablestoreSingleTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedRoots = engine::Assets::Roots();
        engine::Assets::SetRoots({RR_ASSET_DIR});
        ResetTables();
    }
    void TearDown() override {
        ResetTables();
        engine::Assets::SetRoots(_savedRoots);
    }
    // Names the tables used in this file. A test that uses another one has to add it here, or what
    // it loaded stays for later tests.
    static void ResetTables() {
        TablestoreSingle<Conf_Rune>::ResetState();
        TablestoreSingle<Conf_RuneColorType>::ResetState();
        TablestoreSingle<Conf_Language>::ResetState();
    }

private:
    std::vector<std::filesystem::path> _savedRoots;
};

}  // namespace

TEST_F(TablestoreSingleTest, LoadsOnceAndReturnsTheSameTable) {
    const Conf_Rune* first = TablestoreSingle<Conf_Rune>::ins();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TablestoreSingle<Conf_Rune>::ins(), first);
    EXPECT_FALSE(first->DataList().empty());
    // No rune has id 0, and an unknown id gives nullptr.
    EXPECT_EQ(first->Item(0), nullptr);

    TablestoreSingle<Conf_Rune>::ResetState();
    // Only asks for a table, not for a different address, since new memory may land where the old
    // table was.
    EXPECT_NE(TablestoreSingle<Conf_Rune>::ins(), nullptr);
}

// Here 0 is a real id: WHITE has the value 0 and its row is found by it, so 0 cannot stand for "no
// row" in this table.
TEST_F(TablestoreSingleTest, RuneColorRowZeroIsWhite) {
    const Conf_RuneColorType* colors = TablestoreSingle<Conf_RuneColorType>::ins();
    ASSERT_NE(colors, nullptr);
    const Conf_RuneColorType_Struct* white = colors->Item(static_cast<int>(Conf_RuneColorType_Enum::WHITE));
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->id(), 0);
    EXPECT_EQ(white->enumName(), "WHITE");
}

TEST_F(TablestoreSingleTest, BrokenFileLeavesNullptrAndLogsTheLocatedFaultOnce) {
    ConfigTest::TempFolder root;
    root.Write("ConfigData/Conf_Rune.json",
               R"([{"m_id": 1101, "m_type": 8, "m_color": 0, "m_quality": 1, "m_hideType": 0, "m_precursorList": [],
                    "m_baseDamage": 1, "m_conditionDamage": 0, "m_condition": 0, "m_effect": "none", "m_weight": 100,
                    "m_lottoType": [], "m_name": 3101101, "m_skillDes": 0, "m_composeDes": 0, "m_icon": "rune_stone"}])");
    engine::Assets::SetRoots({root.Path()});
    ConfigTest::ErrorLogCapture log;

    EXPECT_EQ(TablestoreSingle<Conf_Rune>::ins(), nullptr);
    // The second call must not try the file again. A retry would log a second error and break the
    // count of one below.
    EXPECT_EQ(TablestoreSingle<Conf_Rune>::ins(), nullptr);

    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Conf_Rune.json row 1 (id 1101) field m_effect: expected list of int, got string"),
              std::string::npos)
        << errors[0];
}

TEST_F(TablestoreSingleTest, MissingFileLeavesNullptrAndNamesTheFile) {
    ConfigTest::TempFolder emptyRoot;
    engine::Assets::SetRoots({emptyRoot.Path()});
    ConfigTest::ErrorLogCapture log;
    EXPECT_EQ(TablestoreSingle<Conf_Language>::ins(), nullptr);
    const auto errors = log.Errors();
    // The number of errors is left open here; only the first has to name the table.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Conf_Language"), std::string::npos) << errors[0];
}

TEST_F(TablestoreSingleTest, TestsCanInstallTheirOwnTable) {
    // Hands the table over, and ins() then answers it although the roots still lead to the shipped
    // file.
    TablestoreSingle<Conf_Language>::SetForTests(
        std::make_unique<Conf_Language>(std::vector<Conf_Language_Struct>{{7, "七", "seven"}}));
    const Conf_Language* texts = TablestoreSingle<Conf_Language>::ins();
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(texts->Item(7), nullptr);
    EXPECT_EQ(texts->Item(7)->textCN(), "七");
}
