/*
 * Checks that an identity change puts a newly built rune of the requested configuration on the
 * same cell, within the frames its two waits need. It also checks that a request which cannot be
 * met ends in zero frames, logs one error and leaves the cell's rune alone.
 */
#include "core/effect/RuneIdentityChange.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/rune/RuneTestFixture.h"

namespace {

using ConfigData::Conf_TargetIDType_Enum;

class RuneIdentityChangeTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},{"m_id":2,"m_baseDamage":20}])");
        rune = PlaceRune(1, {1, 1});
        source = PlaceRune(2, {2, 1});
    }

    std::shared_ptr<BaseRune> rune;
    std::shared_ptr<BaseRune> source;
};

TEST_F(RuneIdentityChangeTest, TurnsTheRuneIntoANewOneAfterTheSourcesPulse) {
    const int frames = FramesToEnd(RuneIdentityChange::ChangeIdentity(*source, *rune, Conf_TargetIDType_Enum::RUNE, 2));
    // The trigger (0.6 + 0.1 s) and the placement (0.4 s); each wait may round up by a frame.
    const int lowest = static_cast<int>(std::ceil(0.7f * kFramesPerSecond - 1e-3)) + static_cast<int>(std::ceil(0.4f * kFramesPerSecond - 1e-3));
    EXPECT_GE(frames, lowest);
    EXPECT_LE(frames, lowest + 2);
    BaseRune* now = Platform().Item(1, 1);
    ASSERT_NE(now, nullptr);
    // The fixture's shared pointer still holds the old rune, so its address cannot be reused and
    // the comparison proves a new object.
    EXPECT_NE(now, rune.get());
    EXPECT_EQ(now->ConfId(), 2);
    EXPECT_EQ(Platform().OwnedRuneCount(), 2);
    ASSERT_TRUE(RunQueue());

    // The installed table has no record 77, so the change gives up before any wait.
    EXPECT_EQ(FramesToEnd(RuneIdentityChange::ChangeIdentity(*source, *now, Conf_TargetIDType_Enum::RUNE, 77)), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "变身失败???"), 1);
    EXPECT_EQ(Platform().Item(1, 1), now);
}

}  // namespace
