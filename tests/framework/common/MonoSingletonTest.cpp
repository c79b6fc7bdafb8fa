/*
 * Follows the lifetime of a component singleton: absent at first, set once its component is added,
 * replaced by a later one, and cleared when the object or the whole runtime goes. A small derived
 * class stands in for a real manager, and the instance is read through its static functions.
 */
#include "framework/common/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"

namespace {

class SceneMagrDouble : public MonoSingleton<SceneMagrDouble> {
public:
    bool awakeRan = false;

protected:
    void Awake() override {
        // The base version runs before the flag is set, so a true awakeRan also means that the
        // base step has finished.
        MonoSingleton::Awake();
        awakeRan = true;
    }
};

// The instance is static state that can outlive a test, so it is reset on both sides of each one.
class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { SceneMagrDouble::ResetState(); }
    void TearDown() override { SceneMagrDouble::ResetState(); }
};

TEST_F(MonoSingletonTest, WithoutAnObjectInsLogsTheClassAndHasInsStaysQuiet) {
    LogCapture capture;
    EXPECT_FALSE(SceneMagrDouble::HasIns());
    // Checked before Ins is called, because that call adds an error to the same capture.
    EXPECT_TRUE(capture.Messages().empty());

    EXPECT_EQ(SceneMagrDouble::Ins(), nullptr);
    auto errors = capture.OfLevel(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "没有Manager或还没Awake: SceneMagrDouble");
}

TEST_F(MonoSingletonTest, TheObjectIsTheInstanceFromAwakeUntilItIsDestroyed) {
    engine::Runtime runtime;
    engine::Node& node = engine::Node::Create("Managers");
    SceneMagrDouble& magr = node.AddComponent<SceneMagrDouble>();
    EXPECT_TRUE(magr.awakeRan);
    EXPECT_TRUE(SceneMagrDouble::HasIns());
    EXPECT_EQ(SceneMagrDouble::Ins(), &magr);

    // A second object replaces the first; destroying the first leaves the second in place.
    engine::Node& other = engine::Node::Create("Other");
    SceneMagrDouble& second = other.AddComponent<SceneMagrDouble>();
    EXPECT_EQ(SceneMagrDouble::Ins(), &second);
    engine::Node::Destroy(node);
    runtime.StepHeadless();
    EXPECT_EQ(SceneMagrDouble::Ins(), &second);

    engine::Node::Destroy(other);
    runtime.StepHeadless();
    EXPECT_FALSE(SceneMagrDouble::HasIns());
}

TEST_F(MonoSingletonTest, RuntimeTeardownClearsTheInstance) {
    {
        // The inner scope ends the runtime's life before the last check, without destroying the
        // node explicitly.
        engine::Runtime runtime;
        engine::Node::Create("Managers").AddComponent<SceneMagrDouble>();
        ASSERT_TRUE(SceneMagrDouble::HasIns());
    }
    EXPECT_FALSE(SceneMagrDouble::HasIns());
}

}  // namespace
