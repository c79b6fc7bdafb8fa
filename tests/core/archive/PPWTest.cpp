/*
 * Writes values through PPW and reads them back, covering the bool form, the defaults and
 * deletion. PPWTest is just another name for StoreFixture, so set-up and clean-up come from there.
 */
#include "core/archive/PPW.h"

#include "core/archive/StoreFixture.h"

namespace {

using PPWTest = StoreFixture;

// Bools share the int storage, so each value is also read as an int. The defaults passed are the
// opposite of the stored value, so a lost key cannot pass unnoticed.
TEST_F(PPWTest, BoolIsStoredAsOneOrZero) {
    PPW::SetBool("flag", true);
    EXPECT_EQ(PPW::GetInt("flag", -1), 1);
    EXPECT_TRUE(PPW::GetBool("flag", false));
    PPW::SetBool("flag", false);
    EXPECT_EQ(PPW::GetInt("flag", -1), 0);
    EXPECT_FALSE(PPW::GetBool("flag", true));
    // Any stored int other than 0 reads as true.
    PPW::SetInt("flag", 7);
    EXPECT_TRUE(PPW::GetBool("flag", false));
}

TEST_F(PPWTest, DefaultsApplyToMissingKeys) {
    EXPECT_TRUE(PPW::GetBool("missing", true));
    EXPECT_FALSE(PPW::GetBool("missing", false));
    EXPECT_EQ(PPW::GetInt("missing", 4), 4);
    EXPECT_EQ(PPW::GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(PPW::GetString("missing", "d"), "d");
    // Reading with a default does not store it.
    EXPECT_FALSE(PPW::HasKey("missing"));
}

TEST_F(PPWTest, ValuesRoundTripAndDelete) {
    PPW::SetInt("i", -3);
    PPW::SetFloat("f", 2.25f);
    PPW::SetString("s", "符文");
    EXPECT_EQ(PPW::GetInt("i"), -3);
    EXPECT_EQ(PPW::GetFloat("f"), 2.25f);
    EXPECT_EQ(PPW::GetString("s"), "符文");
    EXPECT_TRUE(PPW::HasKey("s"));
    PPW::DeleteKey("s");
    EXPECT_FALSE(PPW::HasKey("s"));
    // DeleteKey removes just the named key.
    EXPECT_TRUE(PPW::HasKey("i"));
    PPW::DeleteAll();
    EXPECT_FALSE(PPW::HasKey("i"));
    EXPECT_FALSE(PPW::HasKey("f"));
}

}  // namespace
