/*
 * Checks where the rune details panel is placed, first as plain arithmetic and then on the opened
 * dialog. Show turns config ids into runes and pushes them as one content, from which the view
 * fills one item for each rune. The flag given to Show picks the placement: above the finger when
 * true, beside it when false. PointAt sets the finger that both placements start from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/dialogs/DialogTestKit.h"
#include "screens/runedetails/DetailsPanelPosition.h"
#include "screens/runedetails/RuneDetailsDialogView.h"
#include "screens/runedetails/RuneDetailsItem.h"

namespace {

using Orvel::UIFramework::UIManager;

// All positions are centres in canvas units, with y growing upwards from the bottom edge.
TEST(DetailsPanelPosition, AbovePutsThePanelOverTheFingerAndBesideAwayFromIt) {
    const engine::Vector2 panel{600, 400};
    const engine::Vector2 canvas{1080, 1920};
    struct Case {
        engine::Vector2 pointer;
        bool above;
        engine::Vector2 centre;
    };
    // The panel's centre must stay within x 300 to 780 and y 200 to 1720, half a panel from each
    // edge. In the third case 1800 + 200 + 118 = 2118 is cut to 1720, and 1060 to 780. Beside the
    // finger, only the half of the canvas it is in decides x, while y follows the finger.
    const std::vector<Case> cases{
        {{540, 600}, true, {540, 600 + 200 + 118}},
        {{50, 600}, true, {300, 918}},         // kept inside on the left
        {{1060, 1800}, true, {780, 1720}},     // and at the top right
        {{900, 1000}, false, {300, 1000}},     // right half: left edge
        {{200, 1000}, false, {780, 1000}},     // left half: right edge
        {{200, 20}, false, {780, 200}},        // kept inside at the bottom
    };
    for (const Case& c : cases) {
        const engine::Vector2 centre = c.above ? DetailsPanelPosition::AboveFinger(c.pointer, panel, canvas)
                                               : DetailsPanelPosition::BesideFinger(c.pointer, panel, canvas);
        EXPECT_EQ(centre, c.centre) << c.pointer.x << "," << c.pointer.y;
    }
}

class RuneDetailsDialogTest : public gametest::DialogTest {
protected:
    // Returns the content because the panel ignores the back key and can be closed only by popping
    // that content.
    std::shared_ptr<RuneDetailsUIContent> Show(bool showToUp, std::initializer_list<int> ids) {
        std::vector<std::shared_ptr<BaseRune>> runes;
        for (int id : ids) runes.push_back(std::make_shared<BaseRune>(id));
        auto content = std::make_shared<RuneDetailsUIContent>(showToUp, std::move(runes));
        Open(content);
        return content;
    }
    static std::string Item(int i) { return "RuneDetailsDialogView/Root/" + std::string(i == 0 ? "Item" : "RuneDetailsItem"); }
};

TEST_F(RuneDetailsDialogTest, OneItemPerRuneWithItsTextsAndBlocks) {
    // The finger stays here for the whole test: y 900 sets the height of the first panel, and x
    // 800, right of the middle at 540, sends the second one to the left edge.
    PointAt({800, 900});
    const auto content = Show(true, {1105, 1109});
    auto* view = Ui<RuneDetailsDialogView>("RuneDetailsDialogView");
    ASSERT_NE(view, nullptr);
    // Fatal, because the items are indexed right below.
    ASSERT_EQ(view->Items().size(), 2u);
    RuneDetailsItem* dagger = view->Items()[0].Get();
    RuneDetailsItem* mouse = view->Items()[1].Get();
    EXPECT_EQ(dagger->Rune()->ConfId(), 1105);
    engine::Node& daggerNode = dagger->GetNode();
    EXPECT_EQ(daggerNode.Find("Head/NameBg/Name")->GetComponent<engine::Text>()->GetText(), "匕首");
    EXPECT_EQ(daggerNode.Find("Head/TypeName")->GetComponent<engine::Text>()->GetText(), "武器");
    EXPECT_EQ(daggerNode.Find("Head/Damage")->GetComponent<engine::Text>()->GetText(), "伤害：4");
    EXPECT_TRUE(daggerNode.Find("Skill")->ActiveSelf());
    // A rune named in a skill text is shown by its name in bold and coloured markup.
    EXPECT_NE(daggerNode.Find("Skill/Des")->GetComponent<engine::Text>()->GetText().find("<b><color=#FF3333>石头</color></b>"),
              std::string::npos);
    // Rune 1109 has neither a skill nor a merge text.
    EXPECT_FALSE(mouse->GetNode().Find("Skill")->ActiveSelf());
    EXPECT_FALSE(mouse->GetNode().Find("Combine")->ActiveSelf());
    // The panel is as tall as its items and stands above the finger.
    engine::Node* panel = UiNode("RuneDetailsDialogView/Root");
    const float height = panel->Rect().Size().y;
    // Strictly greater: the panel is taller than its two items put together.
    EXPECT_GT(height, daggerNode.Rect().Size().y + mouse->GetNode().Rect().Size().y);
    // A panel 500 high, for example, would have its centre at 900 + 250 + 118 = 1268.
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().y, 900 + height / 2 + 118);
    EXPECT_FALSE(UIManager::OnDeviceClickBack());

    // Fewer runes next time: the extra item is hidden, not destroyed.
    UIManager::Pop(content);
    Seconds(0.2f);
    Show(false, {1501});
    // The view found at the first opening is used again, so its item list keeps both entries and
    // index 1 stays valid with a single rune.
    EXPECT_TRUE(view->Items()[0].Get()->GetNode().ActiveSelf());
    EXPECT_FALSE(view->Items()[1].Get()->GetNode().ActiveSelf());
    EXPECT_EQ(view->Items()[0].Get()->Rune()->ConfId(), 1501);
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().x, panel->Rect().Size().x / 2);  // right half: left edge
    EXPECT_TRUE(DialogErrors().empty()) << DialogErrors().front();
}

}  // namespace
