/*
 * Tests text lookup by id in the language table: argument substitution, the space replacement that
 * applies to Chinese but not English, and the "[T:id]" placeholder given when no text can be
 * found.
 */
#include "config/LanguageMagr.h"

#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_Language;

TEST_F(ConfigTablesTest, TextsAreFormattedAndSpacesBecomeIdeographic) {
    InstallTable<Conf_Language>(R"([
        {"m_id":1,"m_textCN":"A B"}, {"m_id":2,"m_textCN":"第{0}关 {1}"}, {"m_id":3,"m_textCN":"{0}%"}])");
    EXPECT_EQ(LanguageMagr::Id2Text(1), "A\u3000B");
    // The space inside the argument "x y" is converted as well, so replacement covers the inserted
    // values and not just the table's text.
    EXPECT_EQ(LanguageMagr::Id2Text(2, 41, "x y"), "第41关\u3000x\u3000y");
    // Without arguments the text is not formatted at all.
    EXPECT_EQ(LanguageMagr::Id2Text(3), "{0}%");
    EXPECT_EQ(LanguageMagr::Id2Text(3, 2.5), "2.5%");
}

TEST_F(ConfigTablesTest, EnglishTextsKeepTheirSpaces) {
    InstallTable<Conf_Language>(R"([{"m_id":2,"m_textCN":"第{0}关","m_textEN":"Stage {0} of the run"}])");
    LanguageMagr::SetLanguage(TextLanguage::English);
    EXPECT_EQ(LanguageMagr::Id2Text(2, 41), "Stage 41 of the run");
    // The same id and argument now give the Chinese text, so the language is looked up on each
    // call.
    LanguageMagr::SetLanguage(TextLanguage::Chinese);
    EXPECT_EQ(LanguageMagr::Id2Text(2, 41), "第41关");
}

TEST_F(ConfigTablesTest, MissingTextShowsItsId) {
    InstallTable<Conf_Language>(R"([{"m_id":1,"m_textCN":"A"}])");
    EXPECT_EQ(LanguageMagr::Id2Text(123), "[T:123]");
    EXPECT_EQ(LanguageMagr::Id2Text(123, "x"), "[T:123]");
}

TEST_F(ConfigTablesTest, UnloadableLanguageTableShowsIds) {
    // No asset installed: the table fails to load.
    EXPECT_EQ(LanguageMagr::Id2Text(1000013, 5), "[T:1000013]");
}

}  // namespace
