/*
 * Checks that listeners can be added and removed by the enumeration value of an event. The tests
 * register through ConfGameEventDataCache but dispatch event objects directly through
 * EventManager, so a call that arrives proves that the value led to the right event class.
 * Listeners are either a method on a Counter or a free function, and both take no arguments.
 */
#include "config/ConfGameEventDataCache.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "engine/core/GlobalState.h"

namespace {

using ConfigData::Conf_GameEvent_Enum;
using Orvel::Event::EventManager;

struct Counter {
    int calls = 0;
    void OnEvent() { ++calls; }
};

// A free function has no object to count in, so its count is global and SetUp must zero it for
// each test.
int g_freeCalls = 0;
void OnFreeEvent() { ++g_freeCalls; }

class ConfGameEventDataCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GlobalState::ResetAll();
        g_freeCalls = 0;
    }
    // Tests may end with listeners still registered on Counters that lived on their stack, and the
    // last test expects to start with no event class registered. Hence the reset on both sides of
    // each test.
    void TearDown() override { engine::GlobalState::ResetAll(); }
};

TEST_F(ConfGameEventDataCacheTest, EachValueListensToItsEventClass) {
    Counter inserted;
    Counter merge;
    Counter used;
    ConfGameEventDataCache::AddListener(Conf_GameEvent_Enum::InsertedRuneToPlatformEve, &inserted, &Counter::OnEvent);
    ConfGameEventDataCache::AddListener(Conf_GameEvent_Enum::RuneCanMergeEve, &merge, &Counter::OnEvent);
    ConfGameEventDataCache::AddListener(Conf_GameEvent_Enum::RuneCanUsedEve, &used, &Counter::OnEvent);

    EventManager::Dispatch(InsertedRuneToPlatformEve(nullptr));
    EventManager::Dispatch(RuneCanMergeEve(nullptr));
    EventManager::Dispatch(RuneCanMergeEve(nullptr));
    EXPECT_EQ(inserted.calls, 1);
    EXPECT_EQ(merge.calls, 2);
    // This listener is registered too, but three dispatches of other classes have not reached it.
    EXPECT_EQ(used.calls, 0);
    EventManager::Dispatch(RuneCanUsedEve(nullptr));
    EXPECT_EQ(used.calls, 1);

    // Removal names the same value, object and method as the registration did.
    ConfGameEventDataCache::RemoveListener(Conf_GameEvent_Enum::RuneCanMergeEve, &merge, &Counter::OnEvent);
    EventManager::Dispatch(RuneCanMergeEve(nullptr));
    EXPECT_EQ(merge.calls, 2);
    EXPECT_EQ(EventManager::ListenerCount<RuneCanMergeEve>(), 0u);
}

TEST_F(ConfGameEventDataCacheTest, FreeFunctionsAddAndRemove) {
    ConfGameEventDataCache::AddListener(Conf_GameEvent_Enum::RuneCanUsedEve, &OnFreeEvent);
    EventManager::Dispatch(RuneCanUsedEve(nullptr));
    ConfGameEventDataCache::RemoveListener(Conf_GameEvent_Enum::RuneCanUsedEve, &OnFreeEvent);
    EventManager::Dispatch(RuneCanUsedEve(nullptr));
    EXPECT_EQ(g_freeCalls, 1);
}

TEST_F(ConfGameEventDataCacheTest, ValueOutsideTheEnumerationRegistersNothing) {
    Counter counter;
    LogCapture log;
    // The casts make values that no member has, 9 for the method overload and 0 for the
    // free-function one. Each call logs one error, which gives the two counted below.
    ConfGameEventDataCache::AddListener(static_cast<Conf_GameEvent_Enum>(9), &counter, &Counter::OnEvent);
    ConfGameEventDataCache::AddListener(static_cast<Conf_GameEvent_Enum>(0), &OnFreeEvent);
    EXPECT_EQ(EventManager::EventClassCount(), 0u);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.HasError("e = 9")) << log.All();
}

}  // namespace
