/*
 * Exercises the static event bus: registration in several callable forms, order by priority,
 * removal, nested dispatch and listener errors. Listeners append short strings to a list shared
 * through a global pointer, so one comparison checks both who ran and in which order. The fixture
 * resets the global state around each test, since registrations are made on local objects and are
 * often left in place.
 */
#include "framework/event/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "framework/event/Events.h"
#include "engine/core/GlobalState.h"

namespace {

using Orvel::Event::EventDispatchError;
using Orvel::Event::EventManager;
using Orvel::Event::IEvent;

struct PingEve : IEvent {
    explicit PingEve(int value) : Value(value) {}
    int Value;
};
struct OtherEve : IEvent {};

// Free functions cannot capture the fixture, so they reach its list through this pointer. It is
// valid only between SetUp and TearDown.
std::vector<std::string>* gCalls = nullptr;
void FreeNoData() { gCalls->push_back("free"); }
// A null event is a normal input here: a dispatch without an event passes null to the forms that
// take data.
void FreeData(const PingEve* e) { gCalls->push_back(e ? "free" + std::to_string(e->Value) : "free-null"); }
// Has the same signature as FreeData but is never registered. Trying to remove it shows that
// removal compares the function itself and not only its type.
void FreeDataAlias(const PingEve*) { gCalls->push_back("alias"); }

// Offers the three member forms a listener can have: with data, without data, and const with data.
// Each leaves a different mark after the name.
class Listener {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void OnPing(const PingEve* e) { gCalls->push_back(name + (e ? std::to_string(e->Value) : "-null")); }
    void OnPingNoData() { gCalls->push_back(name); }
    void OnPingConst(const PingEve*) const { gCalls->push_back(name + "-const"); }
    std::string name;
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GlobalState::ResetAll();
        gCalls = &calls;
    }
    void TearDown() override {
        engine::GlobalState::ResetAll();
        // Switched back on here as well, so that a test which ends early with the log off does not
        // silence the following ones.
        engine::Log::SetEnabled(true);
        gCalls = nullptr;
    }
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, HigherPriorityFirstAndEqualPrioritiesInRegistrationOrder) {
    Listener a("a"), b("b"), c("c"), d("d"), e("e");
    EventManager::AddListener<PingEve>(&a, &Listener::OnPingNoData, -99);
    EventManager::AddListener<PingEve>(&b, &Listener::OnPingNoData, 0);
    EventManager::AddListener<PingEve>(&c, &Listener::OnPingNoData, 5);
    EventManager::AddListener<PingEve>(&d, &Listener::OnPingNoData, 0);
    EventManager::AddListener<PingEve>(&e, &Listener::OnPingNoData, -99);
    EventManager::Dispatch(PingEve(1));
    // Priority 5 comes first, then the two at 0 and the two at -99, each pair in the order it was
    // added.
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "d", "a", "e"}));
}

TEST_F(EventManagerTest, DataFormGetsTheEventAndNullWithoutOne) {
    Listener a("a");
    EventManager::AddListener<PingEve>(&a, &Listener::OnPing);
    EventManager::AddListener<PingEve>(&a, &Listener::OnPingNoData);
    EventManager::AddListener<PingEve>(&FreeData);
    EventManager::Dispatch(PingEve(7));
    // With no event argument to deduce it from, the event class has to be named.
    EventManager::Dispatch<PingEve>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "a", "free7", "a-null", "a", "free-null"}));
}

TEST_F(EventManagerTest, TwiceRegisteredRunsTwiceAndOneRemoveTakesBoth) {
    Listener a("a");
    EventManager::AddListener<PingEve>(&a, &Listener::OnPing, 1);
    EventManager::AddListener<PingEve>(&a, &Listener::OnPing, -1);
    EventManager::Dispatch(PingEve(1));
    EXPECT_EQ(calls.size(), 2u);

    // No priority is given: it plays no part in the match, so the entries added with 1 and -1 both
    // go.
    EventManager::RemoveListener<PingEve>(&a, &Listener::OnPing);
    EXPECT_EQ(EventManager::ListenerCount<PingEve>(), 0u);
    EXPECT_EQ(EventManager::EventClassCount(), 0u);  // no empty list is kept
    calls.clear();
    EventManager::Dispatch(PingEve(2));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, RemovalMatchesFormFunctionAndObject) {
    Listener a("a"), b("b");
    // One lambda is registered under two owners, which makes the owner the only thing that tells
    // the two entries apart.
    auto lambda = [](const PingEve*) { gCalls->push_back("lambda"); };
    std::function<void()> action = [] { gCalls->push_back("action"); };
    EventManager::AddListener<PingEve>(&a, &Listener::OnPing);
    EventManager::AddListener<PingEve>(&a, &Listener::OnPingNoData);
    EventManager::AddListener<PingEve>(&b, &Listener::OnPing);
    EventManager::AddListener<PingEve>(&a, &Listener::OnPingConst);
    EventManager::AddListener<PingEve>(&FreeNoData);
    EventManager::AddListener<PingEve>(&FreeData);
    EventManager::AddListener<PingEve>(&a, lambda);
    EventManager::AddListener<PingEve>(&b, lambda);
    EventManager::AddListener<PingEve>(&a, action);
    ASSERT_EQ(EventManager::ListenerCount<PingEve>(), 9u);

    // Not registered in these forms or on these objects: nothing happens.
    EventManager::RemoveListener<OtherEve>(&a, &Listener::OnPingNoData);
    EventManager::RemoveListener<PingEve>(&FreeDataAlias);
    // The callable was registered for a only, so asking with b as owner must leave the count at
    // nine.
    EventManager::RemoveListener<PingEve>(&b, action);
    EXPECT_EQ(EventManager::ListenerCount<PingEve>(), 9u);

    EventManager::RemoveListener<PingEve>(&a, &Listener::OnPing);
    EventManager::RemoveListener<PingEve>(&FreeNoData);
    EventManager::RemoveListener<PingEve>(&a, lambda);
    EventManager::RemoveListener<PingEve>(&a, std::function<void()>());  // same owner and callable type
    EXPECT_EQ(EventManager::ListenerCount<PingEve>(), 5u);

    // Five of nine remain: a without data, b with data, the const member, FreeData, and the lambda
    // owned by b. The dispatch runs them in their original order.
    EventManager::Dispatch(PingEve(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b3", "a-const", "free3", "lambda"}));
}

TEST_F(EventManagerTest, SnapshotMakesSelfRemovalAndAdditionDuringDispatchSafe) {
    Listener late("late");
    int oneShotCalls = 0;
    // Declared before it is assigned, because the lambda needs to name the variable that holds it.
    // The address of that variable also serves as its owner.
    std::function<void(const PingEve*)> oneShot;
    oneShot = [&](const PingEve*) {
        ++oneShotCalls;
        // The listener removes its own entry while it is running, which works because the dispatch
        // goes through a snapshot instead of the live list.
        EventManager::RemoveListener<PingEve>(&oneShot, oneShot);
        EventManager::AddListener<PingEve>(&late, &Listener::OnPing);
    };
    Listener removedLater("removed");
    // Runs at priority 5, ahead of its target at 0, so the removal happens before the target's
    // turn in the same dispatch.
    auto remover = [&](const PingEve*) { EventManager::RemoveListener<PingEve>(&removedLater, &Listener::OnPing); };
    EventManager::AddListener<PingEve>(&oneShot, oneShot, 10);
    EventManager::AddListener<PingEve>(&remover, remover, 5);
    EventManager::AddListener<PingEve>(&removedLater, &Listener::OnPing, 0);

    EventManager::Dispatch(PingEve(1));
    EXPECT_EQ(oneShotCalls, 1);
    // Removed during the dispatch, but later in the snapshot: still called this time. The listener
    // added during the dispatch is not.
    EXPECT_EQ(calls, std::vector<std::string>{"removed1"});

    calls.clear();
    // By now the one-shot and the removed listener are gone and late is registered. The remover
    // runs again and finds nothing to remove.
    EventManager::Dispatch(PingEve(2));
    EXPECT_EQ(oneShotCalls, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"late2"});
}

TEST_F(EventManagerTest, NestedDispatchesRunToCompletionInsideTheListener) {
    int depth = 0;
    auto recurse = [&](const PingEve* e) {
        gCalls->push_back("in" + std::to_string(e->Value));
        // Ends the recursion: event 3 dispatches nothing further.
        if (e->Value < 3) {
            ++depth;
            EventManager::Dispatch(PingEve(e->Value + 1));
            EventManager::Dispatch<OtherEve>();
        }
        gCalls->push_back("out" + std::to_string(e->Value));
    };
    Listener other("other");
    EventManager::AddListener<PingEve>(&depth, recurse);
    EventManager::AddListener<OtherEve>(&other, &Listener::OnPingNoData);
    EventManager::Dispatch(PingEve(1));
    // Event 3 finishes inside event 2, which then dispatches OtherEve before its own "out2"; event
    // 1 does the same after that. A queued dispatch would give a different order, with "out1"
    // ahead of "in2".
    EXPECT_EQ(calls, (std::vector<std::string>{"in1", "in2", "in3", "out3", "other", "out2", "other", "out1"}));
}

TEST_F(EventManagerTest, RemoveAllAndUnknownClassesAreHarmless) {
    Listener a("a");
    EventManager::Dispatch(PingEve(1));
    EventManager::Dispatch<OtherEve>();
    EventManager::RemoveListener<OtherEve>(&a, &Listener::OnPingNoData);
    EventManager::RemoveAllListener<OtherEve>();
    // Dispatching to or removing from a class without listeners must not create an entry for it.
    EXPECT_EQ(EventManager::EventClassCount(), 0u);

    EventManager::AddListener<PingEve>(&a, &Listener::OnPing);
    EventManager::AddListener<OtherEve>(&a, &Listener::OnPingNoData);
    EventManager::RemoveAllListener<PingEve>();
    EXPECT_EQ(EventManager::EventClassCount(), 1u);
    EventManager::Dispatch(PingEve(1));
    EventManager::Dispatch<OtherEve>();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventManagerTest, ThrowingListenerIsReportedOnceAndStopsTheDispatch) {
    LogCapture capture;
    Listener after("after");
    auto thrower = [](const PingEve*) { throw std::logic_error("boom"); };
    EventManager::AddListener<PingEve>(&capture, thrower, 1);
    EventManager::AddListener<PingEve>(&after, &Listener::OnPing, 0);
    // Switched on beforehand, so that the later check can show that the dispatch puts it back
    // after reporting.
    engine::Log::SetErrorStackTraceCapture(true);

    try {
        EventManager::Dispatch(PingEve(1));
        FAIL() << "the dispatch should have thrown";
    } catch (const EventDispatchError& error) {
        // The outer error carries only the fixed heading. The listener's own exception is reached
        // through Inner.
        EXPECT_STREQ(error.what(), "----------抛出异常堆栈------------");
        try {
            // Rethrowing is the way to look into an exception pointer; it checks both the original
            // type and its text.
            std::rethrow_exception(error.Inner());
        } catch (const std::logic_error& inner) {
            EXPECT_STREQ(inner.what(), "boom");
        }
    }
    EXPECT_TRUE(calls.empty());  // the listener after the failing one was skipped
    // A throw does not unregister anything: the failing listener and the skipped one both stay.
    EXPECT_EQ(EventManager::ListenerCount<PingEve>(), 2u);
    EXPECT_TRUE(engine::Log::ErrorStackTraceCapture());  // restored

    auto errors = capture.OfLevel(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].stackTrace.empty());  // the log's own capture was off
    const std::string& text = errors[0].text;
    // The exception part has no frames, so its heading is followed at once by the dispatch
    // heading.
    const std::string head =
        "<b>Event Method throw error.</b>\nboom\n----------抛出异常堆栈------------\n"
        "----------调用事件前堆栈------------\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    std::string frames = text.substr(head.size());
    ASSERT_FALSE(frames.empty());
    // Frame names depend on the build, so only the shape is checked: one or more lines of
    // "class:method (at Assets\file:number)", with nothing else around them.
    EXPECT_TRUE(std::regex_match(frames, std::regex(R"(([^\n]*:[^\n]* \(at Assets\\[^\n]*:[0-9]+\)\n)+)")))
        << frames;
}

TEST_F(EventManagerTest, KeepsTheCaptureSwitchAsFoundAndReportsNonStandardErrors) {
    LogCapture capture;
    // An int has no what() text, so the report falls back to "unknown exception".
    auto thrower = []() { throw 42; };
    EventManager::AddListener<OtherEve>(&capture, thrower);
    // Starting with the switch off shows that the dispatch restores the value it found instead of
    // simply turning it on. The test itself turns it on again afterwards.
    engine::Log::SetErrorStackTraceCapture(false);
    EXPECT_THROW(EventManager::Dispatch<OtherEve>(), EventDispatchError);
    EXPECT_FALSE(engine::Log::ErrorStackTraceCapture());
    engine::Log::SetErrorStackTraceCapture(true);
    auto errors = capture.OfLevel(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("</b>\nunknown exception\n"), std::string::npos);
}

TEST_F(EventManagerTest, WithTheLogDisabledAListenerErrorIsDroppedAndDispatchGoesOn) {
    Listener after("after");
    auto thrower = [](const PingEve*) { throw std::runtime_error("dropped"); };
    EventManager::AddListener<PingEve>(&after, thrower, 1);
    EventManager::AddListener<PingEve>(&after, &Listener::OnPing, 0);
    engine::Log::SetEnabled(false);
    // With the log off, the error at priority 1 neither leaves Dispatch nor stops it, so the
    // listener at priority 0 still runs. With the log on, the same throw would end the dispatch.
    EXPECT_NO_THROW(EventManager::Dispatch(PingEve(4)));
    engine::Log::SetEnabled(true);
    EXPECT_EQ(calls, std::vector<std::string>{"after4"});
}

TEST_F(EventManagerTest, CatalogueEventsTravelTheBus) {
    AddOrReplaceRuneEve removed(nullptr);
    EXPECT_EQ(removed.OldRune(), nullptr);
    // Starts at -1 because 0 is the value expected from the event; otherwise a listener that never
    // ran would pass.
    int seenType = -1;
    bool seenLoaded = false;
    auto onAd = [&](const ADLoadedStateEve* e) {
        seenType = static_cast<int>(e->Type());
        seenLoaded = e->IsLoaded();
    };
    EventManager::AddListener<ADLoadedStateEve>(&seenType, onAd);
    EventManager::Dispatch(ADLoadedStateEve(ADLoadedStateEve::ADType::RewardAD, true));
    EXPECT_EQ(seenType, 0);
    EXPECT_TRUE(seenLoaded);
}

}  // namespace
