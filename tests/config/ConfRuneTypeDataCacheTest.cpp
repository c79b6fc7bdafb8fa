/*
 * Checks that a rune type's sprite name is RUNE_TYPE_ followed by the enum member's name, and that
 * a number without a member, such as 99, logs one error.
 */
#include "config/ConfRuneTypeDataCache.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using ConfigData::Conf_RuneType_Enum;

TEST(ConfRuneTypeDataCacheTest, SpriteNameIsPrefixedMemberName) {
    EXPECT_EQ(ConfRuneTypeDataCache::GetSpriteName(Conf_RuneType_Enum::ANIMAL), "RUNE_TYPE_ANIMAL");
    EXPECT_EQ(ConfRuneTypeDataCache::GetSpriteName(Conf_RuneType_Enum::TEACHING_AIDS), "RUNE_TYPE_TEACHING_AIDS");
    LogCapture log;
    EXPECT_EQ(ConfRuneTypeDataCache::GetSpriteName(static_cast<Conf_RuneType_Enum>(99)), "");
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
