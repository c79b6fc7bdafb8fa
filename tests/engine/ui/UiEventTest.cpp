// UiEvent: listeners run in the order added; a listener may add or remove listeners (itself too)
// while the event runs: removed ones are not called afterwards, added ones only from the next call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"

namespace {

TEST(UiEventTest, ListenersChangedWhileTheEventRunsTakeEffectAsDocumented) {
    engine::UiEvent<int> event;
    std::vector<std::string> calls;
    int second = 0;
    int third = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.AddListener([&](int) { calls.push_back("second"); });
    third = event.AddListener([&](int v) {
        calls.push_back("third " + std::to_string(v));
        event.RemoveListener(third);
    });
    EXPECT_EQ(event.ListenerCount(), 3);

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_EQ(event.ListenerCount(), 2);

    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));

    calls.clear();
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST(UiEventTest, RemovingEveryListenerFromInsideStopsTheRestOfTheCall) {
    engine::UiEvent<> event;
    int later = 0;
    event.AddListener([&] { event.RemoveAllListeners(); });
    event.AddListener([&] { ++later; });
    event.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(event.ListenerCount(), 0);
}

}  // namespace
