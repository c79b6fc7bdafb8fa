// The battle save's text form: one-letter names in declaration order, nulls written, and a reader
// that takes every well-formed save back and names the first fault of a broken one.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/archive/Archive.h"
#include "core/archive/ArchiveJson.h"

namespace {

using Core::Archive::Archive;

// Checks the text form of a battle save in both directions: ToText against expected pieces and
// against the dump of a parsed JSON tree, FromText against the original object or the path of a
// fault. FilledArchive supplies a save with values at the edges of their types, which two tests
// share. The texts are compared with member order included, so reordering members changes the
// format and fails here.
TEST(ArchiveRecords, DefaultSaveWritesEveryMemberByItsLetterIncludingNulls) {
    EXPECT_EQ(Archive{}.ToText(),
              R"({"a":{"a":0,"b":0,"c":0,"d":0,"e":0,"f":0,"g":0,"h":0,"i":false},)"
              R"("b":{"a":false,"b":0,"c":0,"d":null},"c":{"a":false,"b":0,"c":0,"d":null},"d":[],)"
              R"("e":{"a":[],"b":[],"c":0},"f":{"a":{},"b":[]}})");
}

// Sets optional lists in all their forms: left unset, set but empty, and filled. The role's buff
// leaves its two lists unset, and the rune's buff sets both.
Archive FilledArchive() {
    Archive archive;
    archive._battleArchive = {1, 3, 4, 12, 12, 3, 10, 2, true};
    archive._roleArchive._lv = 4;
    // The largest 64-bit value has more digits than a double can hold, so it survives only if it
    // is written and read as an integer.
    archive._roleArchive._hp = std::numeric_limits<std::int64_t>::max();
    Core::Archive::BuffArchive roleBuff;
    roleBuff._id = "ResistFatalInjuryRoleBuff";
    roleBuff._effectSourceProps = 7;
    roleBuff._effect = 103;
    archive._roleArchive._buffArchives = std::vector<Core::Archive::BuffArchive>{roleBuff};
    archive._monsterArchive._isDie = true;
    archive._monsterArchive._hp = 0;
    archive._propsArchives.push_back({{{103, {3}}}, 7, 103, 3});
    Core::Archive::RuneArchive rune;
    rune._uid = 9;
    rune._cid = 1301;
    rune._colorType = 3;
    rune._posX = 2;
    rune._posY = 1;
    rune._effectNeedBulletNum = -1;
    rune._effectNeedRoundNum = 2;
    rune._effectArchives = {{5, {}}};
    Core::Archive::BuffArchive runeBuff;
    runeBuff._id = "AddDamageBuff";
    runeBuff._rune = 9;
    runeBuff._effectSourceRune = 9;
    runeBuff._effect = 5;
    // Set but empty, which is not the same as unset: this writes "f":[] where the role's buff
    // writes "f":null, and reading back has to keep them apart.
    runeBuff._intPar = std::vector<int>{};
    // Above the 32-bit range, so a reader that narrows to int would change it.
    runeBuff._longPar = std::vector<std::int64_t>{5'000'000'000};
    rune._buffArchives = {runeBuff};
    archive._runePlatformArchive = {{rune}, {9}, 2};
    // 1203 stands before 1101 on purpose. The text must keep this order, and sorted keys would
    // fail the check below.
    archive._randomizerDataArchive = {{{1203, 5}, {1101, -2}}, {1, 1}};
    return archive;
}

TEST(ArchiveRecords, FilledSaveHasTheDocumentedShapeAndReadsBackEqual) {
    const Archive archive = FilledArchive();
    const std::string text = archive.ToText();
    // Looks for pieces rather than the whole text, so a failure points to one record.
    EXPECT_NE(text.find(R"("a":{"a":1,"b":3,"c":4,"d":12,"e":12,"f":3,"g":10,"h":2,"i":true})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("c":9223372036854775807)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"a":"ResistFatalInjuryRoleBuff","b":0,"c":0,"d":7,"e":103,"f":null,"g":null})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("f":[],"g":[5000000000])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("f":{"a":{"1203":5,"1101":-2},"b":[1,1]})"), std::string::npos) << text;

    std::string error;
    const std::optional<Archive> read = Archive::FromText(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, archive);
    // Writing the save that was read must give the same text, so no change creeps in over repeated
    // saves.
    EXPECT_EQ(read->ToText(), text);
}

// The text is written without a JSON tree; it must be byte for byte what the tree would dump.
TEST(ArchiveRecords, TextIsTheCompactDumpOfItsOwnTree) {
    Archive archive = FilledArchive();
    Core::Archive::BuffArchive odd;
    // Mixes quote, backslash, newline, tab, a control byte, two three-byte characters and 0x7F.
    // The space after \x01 is needed: without it the c of "ctl" would count as another hex digit.
    odd._id = "quote\" back\\slash\nline\ttab\x01 ctl \xE7\xAC\xA6\xE6\x96\x87 \x7F";
    odd._intPar = std::vector<int>{std::numeric_limits<int>::min(), -1, 0};
    odd._longPar = std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min()};
    archive._runePlatformArchive._runeArchives[0]._buffArchives.push_back(odd);
    const std::string text = archive.ToText();

    std::string error;
    // ordered_json keeps members in the order of the text. The plain json type sorts its keys, and
    // the dump could then differ for that reason alone.
    const std::optional<nlohmann::ordered_json> tree = ArchiveJson::ParseObject(text, error);
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(ArchiveJson::Dump(*tree), text);
    const std::optional<Archive> read = Archive::FromText(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, archive);
}

// Strings are looked at eight bytes at a time: a byte that needs escaping is found in every
// place of a word and of the rest after the last whole word.
TEST(ArchiveRecords, EveryByteThatNeedsEscapingIsFoundWhereverItStands) {
    // Stands on both sides of each limit: 0x1F is the last control byte and the space comes right
    // after it, while 0x7F is the last ASCII byte and 0x80 the first beyond. 0x80 and 0xFF are not
    // valid UTF-8 on their own.
    const char special[] = {'\0', '\x1F', '"', '\\', '\x80', '\xFF', ' ', '~', '\x7F'};
    // 19 bytes are two whole words of eight and a rest of three. Lengths below 8 have no whole
    // word, and 8 and 16 have no rest.
    for (std::size_t length = 1; length <= 19; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char c : special) {
                Core::Archive::BuffArchive buff;
                buff._id = std::string(length, 'a');
                buff._id[at] = c;
                const std::string text = Core::Archive::ArchiveWriter::TextOf(buff);
                std::string error;
                const std::optional<nlohmann::ordered_json> tree = ArchiveJson::ParseObject(text, error);
                ASSERT_TRUE(tree) << error << " in " << text;
                EXPECT_EQ(ArchiveJson::Dump(*tree), text) << length << " bytes, " << int(c) << " at " << at;
            }
        }
    }
}

TEST(ArchiveRecords, TextOfOddValuesStaysReadable) {
    Archive archive;
    // Invalid UTF-8 is replaced, as the tree's dump replaces it.
    Core::Archive::BuffArchive broken;
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character that is cut off. Each is
    // replaced separately, so the last check expects two replacement characters (EF BF BD).
    broken._id = "bad\xFF\xC3";
    archive._roleArchive._buffArchives = std::vector<Core::Archive::BuffArchive>{broken};
    // A rune named twice keeps its first place with its last addition, as an object would.
    archive._randomizerDataArchive._runeWeightAdditionDic = {{1203, 5}, {1101, -2}, {1203, 7}};
    const std::string text = archive.ToText();

    // The list 1203:5, 1101:-2, 1203:7 comes out as 1203:7, 1101:-2.
    EXPECT_NE(text.find(R"("f":{"a":{"1203":7,"1101":-2},"b":[]})"), std::string::npos) << text;
    std::string error;
    const std::optional<nlohmann::ordered_json> tree = ArchiveJson::ParseObject(text, error);
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(ArchiveJson::Dump(*tree), text);
    EXPECT_EQ((*tree)["b"]["d"][0]["a"], "bad\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ArchiveRecords, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    std::string error;
    // "z" is unknown inside a known record and "future" at the top level; both are skipped without
    // an error.
    const std::optional<Archive> read = Archive::FromText(R"({"a":{"b":40,"z":1},"e":{"c":4},"future":[1,2]})", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->_battleArchive._monsterIdIndex, 40);
    EXPECT_EQ(read->_battleArchive._roleId, 0);
    EXPECT_EQ(read->_runePlatformArchive._lottoRange, 4);
    // An absent optional list stays unset instead of becoming an empty one.
    EXPECT_FALSE(read->_roleArchive._buffArchives.has_value());
    EXPECT_TRUE(read->_propsArchives.empty());
}

struct BrokenSave {
    const char* text;
    // A piece the message must contain, mostly the path of letters to the fault. The wording
    // around it is free.
    const char* errorNames;
};

class ArchiveRecordsBroken : public ::testing::TestWithParam<BrokenSave> {};

TEST_P(ArchiveRecordsBroken, IsRefusedWithTheFaultsPath) {
    std::string error;
    EXPECT_FALSE(Archive::FromText(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().errorNames), std::string::npos) << error;
}

// List positions in a path count from 0, and a bad element is reported by its list: the "x" gives
// e.a[0].h[0].b. 4294967296 is 2 to the power 32, which would become 0 if it were simply cut to 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    Saves, ArchiveRecordsBroken,
    ::testing::Values(BrokenSave{R"({"a":{"a":1)", "JSON"},                                  // cut off
                      BrokenSave{R"([1,2])", "对象"},                                        // not an object
                      BrokenSave{R"({"a":{"f":"3"}})", "a.f"},                               // text for a number
                      BrokenSave{R"({"a":{"b":4294967296}})", "a.b"},                        // beyond 32 bits
                      BrokenSave{R"({"e":{"a":null}})", "e.a"},                              // null rune list
                      BrokenSave{R"({"e":{"a":[{"h":[{"a":1,"b":[1,"x"]}]}]}})", "e.a[0].h[0].b"},
                      BrokenSave{R"({"f":{"a":{"12x":1}}})", "f.a"},                         // map key not decimal
                      BrokenSave{R"({"b":{"d":[{"f":7}]}})", "b.d[0].f"},                     // list expected
                      BrokenSave{R"({"c":{"a":0}})", "c.a"}));                               // int for a bool

}  // namespace
