// The enumeration helpers: member lists with their fixed values, names both ways.

#include <optional>

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_EffectType.h"
#include "config/ConfigData/Conf_MusicDetail.h"
#include "config/ConfigData/Conf_MusicType.h"
#include "config/ConfigData/Conf_RuneLottoType.h"
#include "config/ConfigData/Conf_RuneType.h"
#include "config/ConfigData/Conf_TargetIDType.h"
#include "config/ConfigData/Conf_TriggerType.h"

using namespace ConfigData;

TEST(ConfEnum, NamesAndValuesTranslateBothWays) {
    EXPECT_EQ(EnumName(Conf_RuneType_Enum::ANIMAL), "ANIMAL");
    EXPECT_EQ(EnumName(Conf_MusicType_Enum::BGM), "BGM");
    EXPECT_EQ(EnumName(Conf_MusicType_Enum::SoundEffect), "SoundEffect");
    // A value that no member carries gives an empty name instead of failing.
    EXPECT_EQ(EnumName(static_cast<Conf_RuneType_Enum>(12)), "");
    EXPECT_EQ(EnumFromName<Conf_TargetIDType_Enum>("FORM_PLATFORM"), Conf_TargetIDType_Enum::FORM_PLATFORM);
    // Names are matched with their case, and an unknown one gives nullopt, so a caller can tell it
    // from every real member.
    EXPECT_EQ(EnumFromName<Conf_TargetIDType_Enum>("form_platform"), std::nullopt);
    EXPECT_EQ(EnumTypeName<Conf_TriggerType_Enum>(), "Conf_TriggerType_Enum");
}

TEST(ConfEnum, MemberListsHoldTheFixedValues) {
    // The values have a gap: 14 and 975 are members, 15 and 974 are not. Membership therefore has
    // to come from the list, not from a check between the lowest and highest value.
    EXPECT_TRUE(IsEnumMember<Conf_EffectType_Enum>(14));
    EXPECT_FALSE(IsEnumMember<Conf_EffectType_Enum>(15));
    EXPECT_FALSE(IsEnumMember<Conf_EffectType_Enum>(974));
    EXPECT_TRUE(IsEnumMember<Conf_EffectType_Enum>(975));
    EXPECT_TRUE(IsEnumMember<Conf_EffectType_Enum>(999));
    // Pins the size of the list, so adding or removing a member means changing this number too.
    EXPECT_EQ(EnumMembers<Conf_EffectType_Enum>().size(), 39u);
    EXPECT_TRUE(IsEnumMember<Conf_RuneLottoType_Enum>(-1));
    // Zero is not a member here, so a zero-initialised value of this type has no entry in the
    // list.
    EXPECT_FALSE(IsEnumMember<Conf_RuneLottoType_Enum>(0));
    EXPECT_EQ(static_cast<int>(Conf_MusicDetail_Enum::Monsster_GetDamage), 3002);
    EXPECT_EQ(EnumMembers<Conf_MusicDetail_Enum>().size(), 22u);
    // Every name is the member's own spelling and every value is listed once.
    for (const auto& member : EnumMembers<Conf_EffectType_Enum>()) {
        // If two entries shared a value, EnumName could give back only one of their names, and the
        // check would fail for the other.
        EXPECT_EQ(EnumFromName<Conf_EffectType_Enum>(member.name), member.value);
        EXPECT_EQ(EnumName(member.value), member.name);
    }
}
