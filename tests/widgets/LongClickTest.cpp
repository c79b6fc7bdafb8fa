// Long-press controls: a short press clicks, a press held past longClickTime reports the long
// press while held and its release, never a click; leaving cancels; non-interactable controls
// report nothing; the game's time scale does not matter.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/widgets/UiTestSupport.h"
#include "widgets/LongClickButton.h"
#include "widgets/LongClickToggle.h"

namespace {

using Log = std::vector<std::string>;

// Each test gets a 200 by 200 button whose three events append to one log, so a single comparison
// checks which events fired, how many times and in what order.
class LongClickTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        button = &Box("Button", {0, 0, 200, 200}).AddComponent<LongClickButton>();
        button->onClick.AddListener([this] { log.push_back("click"); });
        button->onLongClick.AddListener([this] { log.push_back("long"); });
        button->onLongClickUp.AddListener([this] { log.push_back("longUp"); });
        runtime.StepHeadless();
    }
    // Frames of real time: 1/60 s each.
    void Hold(float seconds) {
        // Rounding to the nearest frame keeps the holds clear of the 0.3 s limit, which is 18
        // frames: 0.29 gives 17.4, so 17 frames, and 0.31 gives 18.6, so 19. Truncation would turn
        // 0.31 into 18 frames, right on the limit.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) runtime.StepHeadless();
    }
    LongClickButton* button = nullptr;
    Log log;
};

TEST_F(LongClickTest, ShortPressClicksLongPressReportsPressAndRelease) {
    Down({100, 100});
    Hold(0.29f);
    Up({100, 100});
    EXPECT_EQ(log, (Log{"click"}));

    log.clear();
    Down({100, 100});
    Hold(0.31f);
    EXPECT_EQ(log, (Log{"long"})) << "reported while still held";
    Up({100, 100});
    Hold(0.5f);
    EXPECT_EQ(log, (Log{"long", "longUp"})) << "no click after a long press";
}

TEST_F(LongClickTest, LeavingTheControlCancelsOrEndsTheLongPress) {
    Down({100, 100});
    Hold(0.1f);
    Move({500, 500});
    Hold(0.5f);
    Up({500, 500});
    EXPECT_TRUE(log.empty()) << "dragged off before the time: neither long press nor release";

    Down({100, 100});
    Hold(0.4f);
    Move({500, 500});
    EXPECT_EQ(log, (Log{"long", "longUp"})) << "leaving after a long press reports the release";
    Up({500, 500});
    // The release was already reported when the pointer left, so letting go outside must not add a
    // second one.
    EXPECT_EQ(log, (Log{"long", "longUp"}));
}

TEST_F(LongClickTest, NonInteractableWhileHeldReportsNothing) {
    Down({100, 100});
    Hold(0.1f);
    // Switched off after 6 frames, before the limit; the 24 frames that follow would otherwise
    // complete the long press.
    button->SetInteractable(false);
    Hold(0.4f);
    Up({100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsLongPressPending());
}

TEST_F(LongClickTest, PausedGameTimeDoesNotDelayTheLongPress) {
    engine::Time::SetTimeScale(0);
    runtime.StepHeadless();
    Down({100, 100});
    Hold(0.31f);
    // EXPECT lets the test run on after a failure, so the time scale is still set back to 1 below;
    // it is static state that would otherwise carry over into later tests.
    EXPECT_EQ(log, (Log{"long"}));
    Up({100, 100});
    engine::Time::SetTimeScale(1);
}

TEST_F(LongClickTest, ToggleSwitchesOnClickButNotAfterALongPress) {
    LongClickToggle& toggle = Box("Toggle", {400, 0, 200, 200}).AddComponent<LongClickToggle>();
    int longs = 0, ups = 0;
    toggle.onLongClick.AddListener([&longs] { ++longs; });
    toggle.onLongClickUp.AddListener([&ups] { ++ups; });
    runtime.StepHeadless();
    Down({500, 100});
    Hold(0.1f);
    Up({500, 100});
    EXPECT_TRUE(toggle.IsOn());
    Down({500, 100});
    // 24 frames, past the 18 that the toggle's 0.3 s takes. The earlier 6-frame press already
    // switched it on, so a click here would show as IsOn() turning false.
    Hold(0.4f);
    Up({500, 100});
    EXPECT_TRUE(toggle.IsOn()) << "a long press does not switch it";
    EXPECT_EQ(longs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(toggle.LongClickTime(), 0.3f);
}

}  // namespace
