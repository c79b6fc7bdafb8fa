/*
 * Pins down how AnimationClip::FromJson turns JSON into a clip, with no runtime or scene involved.
 * Good input is checked for its stored fields, for the defaults that fill omitted ones, and for
 * the values its curves give at chosen times. Bad input must yield a failed result whose error
 * starts with the clip's source and leads to the exact field.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// `source` stands in for the asset path: it supplies the name of a clip that has none and the
// prefix of its errors. No file is read.
AssetResult<AnimationClip> Parse(const std::string& text, std::string_view source = "Anim/Test/Clip") {
    return AnimationClip::FromJson(nlohmann::json::parse(text), source);
}

// The events are listed as 0.8 then 0.4 on purpose, so the checks below fail if the parser keeps
// the order of the JSON.
TEST(AnimationClipTest, ReadsCurvesEventsAndSettings) {
    const auto clip = Parse(R"({
        "name": "Attack", "length": 1.0, "wrapMode": "Loop",
        "curves": [{"path": "Body/Arm", "property": "localRotation",
                    "keys": [{"time": 0, "value": 0, "ease": "InQuad"}, {"time": 0.5, "value": -20, "interpolation": "constant"},
                             {"time": 1, "value": 10}]}],
        "events": [{"time": 0.8, "functionName": "OnAnimEvent", "stringParameter": "AttackEnd"},
                   {"time": 0.4, "functionName": "OnAnimEvent", "intParameter": 7, "stringParameter": "Attack"}]})");
    ASSERT_TRUE(clip.ok()) << clip.error;
    const AnimationClip& c = clip.value;
    EXPECT_EQ(c.Name(), "Attack");
    EXPECT_FLOAT_EQ(c.Length(), 1);
    EXPECT_EQ(c.GetWrapMode(), WrapMode::Loop);
    ASSERT_EQ(c.Curves().size(), 1u);
    EXPECT_EQ(c.Curves()[0].path, "Body/Arm");
    EXPECT_EQ(c.Curves()[0].property, AnimProperty::LocalRotation);
    ASSERT_EQ(c.Events().size(), 2u);  // sorted by time
    EXPECT_EQ(c.Events()[0].stringParameter, "Attack");
    EXPECT_EQ(c.Events()[0].intParameter, 7);
    EXPECT_EQ(c.Events()[1].stringParameter, "AttackEnd");
    // AttackEnd leaves out intParameter, which then reads as 0 and does not inherit the 7 of the
    // other event.
    EXPECT_EQ(c.Events()[1].intParameter, 0);
}

// The key ends at 0.25 and the event at 0.75, so the later of the two, 0.75, becomes the length.
// An event without a curve key near it must therefore still be reachable during playback.
TEST(AnimationClipTest, DefaultsNameFromThePathAndLengthFromTheLatestKeyOrEvent) {
    const auto clip = Parse(R"({"curves": [{"property": "alpha", "keys": [{"time": 0.25, "value": 1}]}],
                                "events": [{"time": 0.75}]})",
                            "Anim/Dialog/Display");
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.value.Name(), "Display");
    EXPECT_FLOAT_EQ(clip.value.Length(), 0.75f);
    EXPECT_EQ(clip.value.GetWrapMode(), WrapMode::Once);
    EXPECT_EQ(clip.value.Curves()[0].path, "");
}

struct CurveSample {
    float time;
    float expected;
};

// Ease and interpolation belong to the key that opens a segment. At 2.5 the segment from 20 to 40
// is half done, InQuad makes that 0.5 * 0.5 = 0.25, and the value is 20 + 20 * 0.25 = 25. The
// constant key at 3 holds 40 up to, but not including, time 4. Times before the first key or after
// the last give that key's value.
TEST(AnimationClipTest, CurveInterpolatesHoldsAndClampsAtTheEnds) {
    const auto clip = Parse(R"({"curves": [{"property": "anchoredPosition.x", "keys": [
        {"time": 1, "value": 10}, {"time": 2, "value": 20, "ease": "InQuad"}, {"time": 3, "value": 40, "interpolation": "constant"},
        {"time": 4, "value": 0}]}]})");
    ASSERT_TRUE(clip.ok()) << clip.error;
    const AnimationCurve& curve = clip.value.Curves()[0];
    const CurveSample samples[] = {
        {0, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {2.5f, 25}, {3, 40}, {3.9f, 40}, {4, 0}, {9, 0},
    };
    for (const CurveSample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-4f) << "t=" << s.time;
}

// The keys do not ask for constant interpolation, yet on/off values must not blend: a linear curve
// would give 0.99 at time 0.99 instead of 0.
TEST(AnimationClipTest, ActiveCurvesAlwaysHold) {
    const auto clip = Parse(R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})");
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_FLOAT_EQ(clip.value.Curves()[0].Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(clip.value.Curves()[0].Evaluate(1), 1);
}

struct BadClip {
    const char* json;
    const char* message;  // expected part of the error
};

// Covers wrong types, bad ranges, unknown names and missing fields. Misspelt fields such as
// "lenght" must be refused too, since ignoring them would silently leave the default in place.
TEST(AnimationClipTest, MalformedClipsAreRefusedWithPathAndField) {
    // Each entry has one mistake, so the expected message cannot be hidden behind an earlier one.
    // List positions in the messages count from 0.
    const BadClip cases[] = {
        {R"([])", "Anim/Test/Clip: expected an object"},
        {R"({"lenght": 1})", "Anim/Test/Clip: lenght: unknown field"},
        {R"({"length": "1"})", "length: expected a number"},
        {R"({"length": -1})", "length: must not be negative"},
        {R"({"wrapMode": "loop"})", "wrapMode: expected \"Once\" or \"Loop\""},
        {R"({"name": ""})", "name: must not be empty"},
        {R"({"curves": {}})", "curves: expected an array"},
        {R"({"curves": [{"keys": [{"time": 0, "value": 0}]}]})", "curves[0].property: missing"},
        {R"({"curves": [{"property": "position.x", "keys": [{"time": 0, "value": 0}]}]})",
         "curves[0].property: unknown property 'position.x'"},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "curves[0].keys: a curve needs at least one key"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": 0}]}]})", "curves[0].keys[0].value: missing"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]})",
         "curves[0].keys[1].time: keys must be in time order"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": 0, "value": 0, "ease": "outQuad"}]}]})",
         "curves[0].keys[0].ease: unknown easing 'outQuad'"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": 0, "value": 0, "interpolation": "step"}]}]})",
         "curves[0].keys[0].interpolation"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": -1, "value": 0}]}]})",
         "curves[0].keys[0].time: must not be negative"},
        {R"({"events": [{"functionName": "x"}]})", "events[0].time: missing"},
        {R"({"events": [{"time": 0, "intParameter": 1.5}]})", "events[0].intParameter: expected an integer"},
        {R"({"length": 1, "events": [{"time": 0}, {"time": 1.5}]})", "events[1].time: must lie within [0, length]"},
        {R"({"events": [{"time": 0, "stringParamter": "Attack"}]})", "events[0].stringParamter: unknown field"},
    };
    for (const BadClip& c : cases) {
        const auto clip = Parse(c.json);
        EXPECT_FALSE(clip.ok()) << c.json;
        EXPECT_NE(clip.error.find(c.message), std::string::npos) << "error: " << clip.error << "\nwanted: " << c.message;
        // rfind with position 0 can match nowhere but at the start, so this checks that the source
        // is a prefix and not merely mentioned.
        EXPECT_EQ(clip.error.rfind("Anim/Test/Clip: ", 0), 0u) << clip.error;
    }
}

}  // namespace
}  // namespace engine
