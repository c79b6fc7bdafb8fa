/*
 * Checks that holding a rune name inside a text opens the details of that rune and that letting go
 * closes them. The text is built on a bare node, without a dialog around it.
 */
#include <gtest/gtest.h>

#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/dialogs/DialogTestKit.h"
#include "screens/runedetails/RuneDetailsDialogView.h"
#include "screens/runedetails/RuneLinkDetails.h"
#include "widgets/ClickableText.h"
#include "widgets/CustomRuleText.h"
#include "widgets/LongClickButton.h"

namespace {

class RuneLinkDetailsTest : public gametest::DialogTest {};

TEST_F(RuneLinkDetailsTest, HoldingARuneNameShowsThatRuneUntilReleased) {
    engine::Node& node = engine::Node::Create("Description");
    node.Rect().SetSizeDelta({600, 200});
    auto& text = node.AddComponent<CustomRuleText>();
    auto& links = node.AddComponent<ClickableText>();
    RuneLinkDetails details;
    // The flag passed here comes back as ShowToUp in the opened content, checked below.
    details.Bind(links, true);
    text.SetText("可以与#Rune_1105#合成#Rune_1402#");
    Frames(2);
    // Links count from 0 in text order, so this is the second name, rune 1402. Taking the second
    // shows that each link opens its own rune, not simply the first.
    engine::Node* sword = node.Find("ClickableItem/1");
    ASSERT_NE(sword, nullptr);
    auto* button = sword->GetComponent<LongClickButton>();
    button->onLongClick.Invoke();
    Seconds(0.3f);
    auto* view = Ui<RuneDetailsDialogView>("RuneDetailsDialogView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ActiveAt("RuneDetailsDialogView"));
    auto* shown = view->ContentAs<RuneDetailsUIContent>();
    ASSERT_EQ(shown->RuneArray.size(), 1u);
    EXPECT_EQ(shown->RuneArray[0]->ConfId(), 1402);
    EXPECT_TRUE(shown->ShowToUp);
    button->onLongClickUp.Invoke();
    Seconds(0.3f);
    EXPECT_FALSE(ActiveAt("RuneDetailsDialogView"));
    EXPECT_EQ(OpenCount(), 0u);
}

}  // namespace
