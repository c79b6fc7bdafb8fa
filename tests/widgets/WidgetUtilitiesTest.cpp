// The small widgets: the two-key map, FindItem, the quality sprite table, the rectangle-following
// scales, the atlas image's check and the widget component registry.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiComponents.h"
#include "engine/widgets/UiTestSupport.h"
#include "support/LogCapture.h"
#include "widgets/AtlasData.h"
#include "widgets/AtlasImage.h"
#include "widgets/Dictionary.h"
#include "widgets/IListExition.h"
#include "widgets/ImageTextCtrlMono.h"
#include "widgets/LongClickButton.h"
#include "widgets/ScaleWithRect.h"
#include "widgets/SpriteByQuality.h"
#include "widgets/TextSpacing.h"
#include "widgets/WidgetComponents.h"

namespace {

using ConfigData::Conf_Qualitytype_Enum;

TEST(DictionaryTest, TwoKeysReplaceAppendListAndRemove) {
    Dictionary<int, int, std::string> map;
    map.SetItem(7, 5, "a");
    map.SetItem(7, 3, "b");
    map.SetItem(8, 3, "c");
    // The pair (7, 3) already exists, so its value changes in place. It keeps its position between
    // the entries for 5 and 8, which the ordered lists below rely on.
    map.SetItem(7, 3, "B");
    EXPECT_EQ(map.Count(), 3) << "(7, 3) was replaced, not appended";
    EXPECT_EQ(map.Item(7, 3), "B");
    EXPECT_EQ(map.ItemsByKey1(7), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(map.ItemsByKey2(3), (std::vector<std::string>{"B", "c"}));
    // A missing pair gives an empty string here, not an exception, so the value alone does not
    // tell a missing entry from an empty one.
    EXPECT_EQ(map.Item(9, 9), "");
    EXPECT_TRUE(map.ContainsKey1(8));
    EXPECT_FALSE(map.ContainsKey2(9));

    map.SetItem(9, 1, "d");
    // Removes by the first key alone: both entries of 7 go, while (8, 3) stays although it shares
    // its second key with one of them.
    map.RemoveAll(7);
    EXPECT_EQ(map.ItemsByKey2(3), (std::vector<std::string>{"c"}));
    EXPECT_EQ(map.ItemsByKey1(9), (std::vector<std::string>{"d"}));
    EXPECT_FALSE(map.ContainsKey1(7));

    // An entry that holds none counts as absent.
    Dictionary<std::string, std::string, const int*> anchors;
    const int target = 1;
    anchors.SetItem("View", "goBtn", &target);
    // The entry is stored with both of its keys, but its null value makes ContainsKey answer
    // false.
    anchors.SetItem("View", "gone", nullptr);
    EXPECT_TRUE(anchors.ContainsKey("View", "goBtn"));
    EXPECT_FALSE(anchors.ContainsKey("View", "gone"));
    EXPECT_FALSE(anchors.ContainsKey("Other", "goBtn"));
}

TEST(IListExitionTest, FindItemGivesTheFirstMatchOrNone) {
    const std::vector<int> numbers{3, 8, 10, 12};
    EXPECT_EQ(IListExition::FindItem(numbers, [](int n) { return n % 2 == 0; }), 8);
    // Without a match the result is the type's zero value: 0 for numbers, null for pointers. In a
    // list of numbers, a result of 0 could therefore also be a real element.
    EXPECT_EQ(IListExition::FindItem(numbers, [](int n) { return n > 100; }), 0);
    int a = 1, b = 2;
    const std::vector<int*> pointers{&a, &b};
    EXPECT_EQ(IListExition::FindItem(pointers, [](int* p) { return *p == 2; }), &b);
    EXPECT_EQ(IListExition::FindItem(pointers, [](int* p) { return *p == 3; }), nullptr);
}

TEST(SpriteByQualityTest, EachQualityHasItsPictureAndOthersAreOutOfRange) {
    View::SpriteByQuality table;
    auto texture = engine::Texture::Create(8, 8);
    table._white = engine::Sprite::Create("white", texture);
    table._bule = engine::Sprite::Create("blue", texture);
    table._orange = engine::Sprite::Create("orange", texture);
    EXPECT_EQ(table[Conf_Qualitytype_Enum::QUALITY_WHITE]->Name(), "white");
    EXPECT_EQ(table[Conf_Qualitytype_Enum::QUALITY_BULE]->Name(), "blue");
    EXPECT_EQ(table[Conf_Qualitytype_Enum::QUALITY_ORANGE]->Name(), "orange");
    // Green is a valid quality whose picture was not set, so the lookup gives null; only values
    // outside the enum's range throw.
    EXPECT_EQ(table[Conf_Qualitytype_Enum::QUALITY_GREEN], nullptr);
    try {
        (void)table[static_cast<Conf_Qualitytype_Enum>(9)];
        // Reached only if the lookup returns. The try block is used because the test also checks
        // the exception's message, which EXPECT_THROW would not give access to.
        FAIL() << "expected out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "qualityType");
    }
}

TEST(AtlasDataTest, ParsesFramesInOrderAndReportsBadFields) {
    Modules::SheetAtlas::AtlasData data;
    std::string error;
    ASSERT_TRUE(Modules::SheetAtlas::AtlasData::Parse(
        R"({"frames": {"z": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}, "rotated": false},
                       "a": {"frame": {"x": 5, "y": 6, "w": 7, "h": 8}, "trimmed": true}},
            "meta": {"app": "gen", "image": "A.png", "size": {"w": 64, "h": 32}, "scale": 2}})",
        data, error))
        << error;
    ASSERT_EQ(data.frames.size(), 2u);
    // Frames keep the order of the document; a container sorted by name would put "a" first.
    EXPECT_EQ(data.frames[0].first, "z");
    EXPECT_FLOAT_EQ(data.Frame("a")->frame.at("w"), 7);
    EXPECT_TRUE(data.Frame("a")->trimmed);
    EXPECT_EQ(data.meta.image, "A.png");
    EXPECT_FLOAT_EQ(data.meta.size.at("h"), 32);
    EXPECT_FLOAT_EQ(data.meta.scale, 2);
    // The coordinate is a string, not a number. Parsing fails, and the error has to name the frame
    // so that a bad sheet can be traced.
    EXPECT_FALSE(Modules::SheetAtlas::AtlasData::Parse(R"({"frames": {"a": {"frame": {"x": "1"}}}})", data, error));
    EXPECT_NE(error.find("frame 'a'"), std::string::npos) << error;
    // Text that is not JSON is also reported by returning false; a parse exception must not reach
    // the caller.
    EXPECT_FALSE(Modules::SheetAtlas::AtlasData::Parse("not json", data, error));
}

class WidgetNodesTest : public engine::testing::UiTest {};

TEST_F(WidgetNodesTest, ScalesFollowTheirRectangles) {
    if (!FontsInstalled()) GTEST_SKIP() << "Noto Sans CJK is not installed";
    engine::Node& number = Place("Number", {0, 0, 200, 100});
    ImageTextCtrlMono& text = number.AddComponent<ImageTextCtrlMono>();
    // The reference size is set before SetScale, which applies the result at once. The rectangle
    // of 200 by 100 is twice this size on both axes, so 0.8 becomes 1.6.
    text.size = {100, 50};
    text.SetScale({0.8f, 0.8f, 1});
    EXPECT_EQ(number.Rect().LocalScale(), (engine::Vector3{1.6f, 1.6f, 1}));
    // The scale asked for is kept apart from the scale applied, so later resizes start from 0.8
    // again and do not multiply up.
    EXPECT_EQ(text.OriginScale(), (engine::Vector2{0.8f, 0.8f}));
    number.Rect().SetSizeDelta({100, 25});
    runtime.StepHeadless();
    // The ratios are now 100 / 100 = 1 and 25 / 50 = 0.5, each applied to its own axis: 0.8 and
    // 0.4. The change takes effect in the frame just run.
    EXPECT_EQ(number.Rect().LocalScale(), (engine::Vector3{0.8f, 0.4f, 1}));

    engine::Node& frame = Place("Frame", {0, 0, 300, 200});
    engine::Node& picture = Place("Picture", frame, {0, 0, 100, 100});
    ScaleWithRect& fit = frame.AddComponent<ScaleWithRect>();
    fit.SetTarget(&picture);
    // The ratios are 300 / 100 = 3 and 200 / 100 = 2. The smaller one is used on all three axes,
    // so the picture fits inside the frame without being distorted.
    EXPECT_EQ(picture.Rect().LocalScale(), (engine::Vector3{2, 2, 2}));
    frame.Rect().SetSizeDelta({50, 400});
    runtime.StepHeadless();
    // Now the width limits: 50 / 100 = 0.5 against 400 / 100 = 4.
    EXPECT_EQ(picture.Rect().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(WidgetNodesTest, AtlasImageNeedsAnImage) {
    LogCapture capture;
    // No frame is run before the error is read, so the check for an Image happens while the
    // component is being added.
    Place("Bare", {0, 0, 10, 10}).AddComponent<Modules::SheetAtlas::AtlasImage>();
    const auto errors = capture.OfLevel(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "缺少Image组件!");
    engine::Node& withImage = Place("WithImage", {0, 0, 10, 10});
    // The Image has to be added first, since the AtlasImage looks for it when it is added itself.
    engine::Image& image = withImage.AddComponent<engine::Image>();
    auto& atlasImage = withImage.AddComponent<Modules::SheetAtlas::AtlasImage>();
    EXPECT_EQ(atlasImage.Image(), &image);
    // The capture is still the same one, so a count of 1 means the second node logged no new
    // error.
    EXPECT_EQ(capture.OfLevel(engine::LogLevel::Error).size(), 1u);
}

TEST_F(WidgetNodesTest, TemplatesBuildTheWidgetsWithTheirProperties) {
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    engine::RegisterUiComponents(registry);
    RegisterWidgetComponents(registry);
    const nlohmann::json tree = nlohmann::json::parse(R"({"name": "Cell", "components": [
        {"type": "Image", "color": "#FF0000"},
        {"type": "LongClickButton", "longClickTime": 0.5, "transition": "None"}],
      "children": [{"name": "Label", "components": [
        {"type": "Text", "text": "12", "fontSize": 30, "alignment": "MiddleCenter"},
        {"type": "TextSpacing", "textSpacing": 2}]}]})");
    std::string error;
    engine::Node* cell = engine::Templates::InstantiateJson(tree, "View/Test/Cell", &canvasNode, &error, registry);
    ASSERT_NE(cell, nullptr) << error;
    EXPECT_FLOAT_EQ(cell->GetComponent<LongClickButton>()->LongClickTime(), 0.5f);
    // The template names no target graphic; the button takes the Image on its own node.
    EXPECT_EQ(cell->GetComponent<LongClickButton>()->TargetGraphic(), cell->GetComponent<engine::Image>());
    EXPECT_EQ(cell->Find("Label")->GetComponent<engine::Text>()->Alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(cell->Find("Label")->GetComponent<TextSpacing>()->Spacing(), 2);

    // "Middle" is not one of the anchor names. A bad property fails the whole template with null,
    // and the error has to name the property.
    const nlohmann::json bad = nlohmann::json::parse(R"({"components": [{"type": "Text", "alignment": "Middle"}]})");
    EXPECT_EQ(engine::Templates::InstantiateJson(bad, "View/Test/Bad", &canvasNode, &error, registry), nullptr);
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
    // These strings are what templates write as "type", so renaming a registration breaks the
    // templates that use it even though the C++ code still compiles.
    for (const char* name : {"Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "InputField", "ScrollRect", "RectMask",
                             "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "LayoutElement",
                             "LongClickButton", "LongClickToggle", "ImageTextCtrlMono", "ScaleWithRect", "AtlasImage", "TextSpacing",
                             "AlignAtBothEnd"}) {
        EXPECT_TRUE(registry.Contains(name)) << name;
    }
}

}  // namespace
