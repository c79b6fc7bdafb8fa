/*
 * Checks the lookup that finds the combine skill for a set of runes. Each test builds fake runes
 * and passes their addresses to FoundId, which runs the lookup against the three rows of kSkills
 * installed by the fixture. A part of a row may be a rune type or the id of one rune, and the
 * order of rows decides between several matches.
 */
#include "config/ConfCombineSkillDataCache.h"

#include "config/FakeRune.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_CombineSkill;
using ConfigData::Conf_RuneType_Enum;

constexpr const char* kSkills = R"([
    {"m_id":10,"m_part1":4,"m_part2":1201,"m_part3":4},
    {"m_id":11,"m_part1":4,"m_part2":4,"m_part3":4},
    {"m_id":12,"m_part1":6,"m_part2":7,"m_part3":1300}
])";

FakeRune Rune(int confId, Conf_RuneType_Enum type) {
    FakeRune rune;
    rune.confId = confId;
    rune.type = type;
    return rune;
}

// Turns "no row found" into 0, which is no id in kSkills, so that hits and misses can be compared
// alike.
int FoundId(std::initializer_list<const IRuneInfo*> runes) {
    const std::vector<const IRuneInfo*> list(runes);
    const auto* row = ConfCombineSkillDataCache::FindItemByRuneList(list);
    return row != nullptr ? row->id() : 0;
}

class ConfCombineSkillDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        InstallTable<Conf_CombineSkill>(kSkills);
    }
};

TEST_F(ConfCombineSkillDataCacheTest, PartsMatchTypesOrConfIdsIndependently) {
    const FakeRune animal = Rune(1100, Conf_RuneType_Enum::ANIMAL);
    const FakeRune other = Rune(1101, Conf_RuneType_Enum::OTHER);
    const FakeRune natural = Rune(1102, Conf_RuneType_Enum::NATURAL);
    const FakeRune special = Rune(1201, Conf_RuneType_Enum::NATURAL);
    const FakeRune human = Rune(1103, Conf_RuneType_Enum::HUMAN);
    const FakeRune weapon = Rune(1300, Conf_RuneType_Enum::WEAPON);
    const FakeRune weapon2 = Rune(1301, Conf_RuneType_Enum::WEAPON);

    // One rune of type 4 satisfies all three parts of (4, 4, 4).
    EXPECT_EQ(FoundId({&animal, &other, &natural}), 11);
    // (4, 1201, 4) needs type 4 and the rune 1201; it comes first, so it wins over (4, 4, 4).
    EXPECT_EQ(FoundId({&natural, &special, &animal}), 10);
    // Rune 1201 is present, but none of the three is an ANIMAL, the type with number 4, so row 10
    // and row 11 both stay unmet.
    EXPECT_EQ(FoundId({&special, &other, &natural}), 0);
    // 1300 is a rune id, not a type: weapon 1300 satisfies parts 7 and 1300.
    EXPECT_EQ(FoundId({&human, &weapon, &other}), 12);
    // Weapon 1301 has the right type for part 7 but not the id that part 1300 asks for.
    EXPECT_EQ(FoundId({&human, &weapon2, &other}), 0);
}

TEST_F(ConfCombineSkillDataCacheTest, OnlyExactlyThreeRunes) {
    const FakeRune animal = Rune(1100, Conf_RuneType_Enum::ANIMAL);
    // An animal alone meets every part of (4, 4, 4), so only the count of runes can refuse these
    // lists.
    EXPECT_EQ(FoundId({&animal, &animal}), 0);
    EXPECT_EQ(FoundId({&animal, &animal, &animal, &animal}), 0);
    EXPECT_EQ(FoundId({}), 0);
    // The same rune may stand in the list three times; duplicates are not filtered out.
    EXPECT_EQ(FoundId({&animal, &animal, &animal}), 11);
}

}  // namespace
