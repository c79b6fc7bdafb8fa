/*
 * Checks that known atlas names map to paths under Sprites/, while an unlisted or empty name gives
 * nullopt.
 */
#include "config/ResourcesPath.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(ResourcesPathTest, AtlasesByName) {
    EXPECT_EQ(ResourcesPath::GetAtlasPath("RuneIconAltas"), "Sprites/RuneIconAltas");
    EXPECT_EQ(ResourcesPath::GetAtlasPath("RuneAttributeIconAltas"), "Sprites/RuneAttributeIconAltas");
    EXPECT_EQ(ResourcesPath::GetAtlasPath("PropsIconAltas"), "Sprites/PropsIconAltas");
    LogCapture log;
    EXPECT_EQ(ResourcesPath::GetAtlasPath("OpeningComicAltas"), std::nullopt);
    EXPECT_EQ(ResourcesPath::GetAtlasPath(""), std::nullopt);
    // One error for each failed lookup, the empty name included.
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.HasError("找不到图集"));
}

}  // namespace
