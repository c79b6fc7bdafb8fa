/*
 * Drives the item offer dialog and the floating item details panel through the real screens. A
 * test wraps a BaseProps in a content whose callback appends to results, opens it, and then
 * presses buttons, sends keys or fires long clicks. What lands in results tells the outcome: the
 * item itself when it was collected, nullptr when it was given up. The parameterised suite at the
 * end opens each row of the item table in both panels and checks that the texts fit their boxes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/ConfigData/Conf_Item.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/PropsDetailsUIContent.h"
#include "screens/dialogs/DialogTestKit.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/propsdialog/ObtainPropsDialogView.h"
#include "screens/runedetails/RuneDetailsDialogView.h"
#include "widgets/LongClickButton.h"
#include "widgets/ImageMixedText.h"

namespace {

using Orvel::UIFramework::UIManager;

const std::string kObtain = "ObtainPropsDialogView/Panel/";

class PropsDialogsTest : public gametest::DialogTest {
protected:
    // Offers the crown (item 111), whose description carries the human type's inline icon.
    void Offer() {
        props = std::make_shared<BaseProps>(111);
        Open(std::make_shared<ObtainPropsUIContent>(props, [this](BaseProps* taken) { results.push_back(taken); }));
    }
    // Keeps the item alive for the whole test, so the raw pointers in results can still be
    // compared with it after the dialog has closed.
    std::shared_ptr<BaseProps> props;
    // One entry for each call of the offer's callback, so its size also shows a missing or a
    // doubled call.
    std::vector<BaseProps*> results;
};

TEST_F(PropsDialogsTest, TheOfferShowsTheItemAndCollectHandsItOver) {
    Offer();
    EXPECT_EQ(TextAt(kObtain + "Title/Text"), "获得道具");
    EXPECT_EQ(TextAt(kObtain + "NameBg/Name"), "王冠");
    // The escaped bytes are U+3000, the ideographic space, in UTF-8. It keeps a gap in the text
    // where the inline icon checked below is drawn.
    EXPECT_EQ(TextAt(kObtain + "Des"), "转轮上的\xE3\x80\x80人类符文攻击力翻倍。");
    EXPECT_TRUE(ActiveAt(kObtain + "Des/ImageMixedItem/0"));
    ASSERT_TRUE(Press(kObtain + "Buttons/CollectButton"));
    // Checked before any time passes: the item is handed over on the press, not when the closing
    // clip ends.
    EXPECT_EQ(results, std::vector<BaseProps*>{props.get()});
    Seconds(0.3f);
    EXPECT_EQ(OpenCount(), 0u);
    // The streamed operand is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(DialogErrors().empty()) << DialogErrors().front();
}

TEST_F(PropsDialogsTest, HoldingARuneNameInTheDescriptionShowsThatRune) {
    // The pickaxe (item 112) names the stone.
    props = std::make_shared<BaseProps>(112);
    Open(std::make_shared<ObtainPropsUIContent>(props, [this](BaseProps* taken) { results.push_back(taken); }));
    auto* link = Ui<LongClickButton>(kObtain + "Des/ClickableItem/0");
    ASSERT_NE(link, nullptr);
    // Fires the long-click event directly, so the test does not have to wait out a hold.
    link->onLongClick.Invoke();
    Seconds(0.2f);
    auto* details = Ui<RuneDetailsDialogView>("RuneDetailsDialogView");
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(ActiveAt("RuneDetailsDialogView"));
    EXPECT_EQ(details->ContentAs<RuneDetailsUIContent>()->RuneArray.front()->ConfId(), 1101);
    // Releasing takes away only the rune panel; the offer under it stays open.
    link->onLongClickUp.Invoke();
    Seconds(0.2f);
    EXPECT_FALSE(ActiveAt("RuneDetailsDialogView"));
    EXPECT_TRUE(ActiveAt("ObtainPropsDialogView"));

    // A dialog that closes while its panel is up takes the panel with it.
    link->onLongClick.Invoke();
    Seconds(0.2f);
    ASSERT_TRUE(ActiveAt("RuneDetailsDialogView"));
    // No release is sent this time, so the empty stack below shows that closing the offer alone
    // removed both.
    ASSERT_TRUE(Press(kObtain + "Buttons/CollectButton"));
    Seconds(0.3f);
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(results, std::vector<BaseProps*>{props.get()});
}

TEST_F(PropsDialogsTest, EnterCollects) {
    Offer();
    EXPECT_TRUE(UIManager::OnDeviceClickEnter());
    EXPECT_EQ(results, std::vector<BaseProps*>{props.get()});
    // A closing dialog does not hand the item over twice.
    EXPECT_TRUE(UIManager::OnDeviceClickEnter());
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(PropsDialogsTest, GivingUpAsksFirstAndNoKeepsTheSameOffer) {
    Offer();
    ASSERT_TRUE(Press(kObtain + "Buttons/CloseButton"));
    // The question has an entry clip of its own and ignores presses until it is over.
    Seconds(0.4f);
    Answer("确定放弃这件道具吗？", false);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ActiveAt("ObtainPropsDialogView"));
    // The same pointer as before: answering no neither replaces the item nor builds a new offer.
    EXPECT_EQ(Ui<ObtainPropsDialogView>("ObtainPropsDialogView")->Props(), props.get());

    // The back key leads to the same question as the close button.
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Seconds(0.4f);
    Answer("确定放弃这件道具吗？", true);
    // Exactly one entry, although the question was asked twice: only the yes reports to the
    // caller.
    EXPECT_EQ(results, std::vector<BaseProps*>{nullptr});
    Seconds(0.3f);
    EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(PropsDialogsTest, TheDetailsPanelFloatsAboveTheFingerInsideTheScreenAndIgnoresBack) {
    auto details = std::make_shared<PropsDetailsUIContent>(std::make_shared<BaseProps>(105));
    // Set before opening, so the first placement is already known.
    PointAt({1000, 300});
    Open(details);
    EXPECT_EQ(TextAt("PropsDetailsDialogView/Root/Head/NameBg/Name"), "战鼓");
    engine::Node* panel = UiNode("PropsDetailsDialogView/Root");
    ASSERT_NE(panel, nullptr);
    const engine::Vector2 size = panel->Rect().Size();
    // The finger at x 1000 is too near the right edge of the 1080 wide canvas, so the panel's
    // centre is held half its width inside it.
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().x, 1080 - size.x / 2);
    // Positions are centres: the panel's lower edge lies 118 above the finger at y 300, and half
    // its height is added to reach the centre.
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().y, 300 + size.y / 2 + 118);

    // Near the top edge it stays inside; it follows the finger every frame.
    PointAt({500, 1900});
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().x, 500);
    // 1900 + 118 is already above the 1920 high canvas, so the top edge is held at the border
    // while x still follows the finger.
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().y, 1920 - size.y / 2);

    // The panel does not take the back key, so it has to be popped by its content.
    EXPECT_FALSE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(OpenCount(), 1u);
    UIManager::Pop(details);
    Seconds(0.2f);
    EXPECT_FALSE(ActiveAt("PropsDetailsDialogView"));
}

}  // namespace

namespace {

// Every item of the shipped table, in both languages, fits the offer and the details panel.
class PropsTextsFitTest : public PropsDialogsTest, public ::testing::WithParamInterface<TextLanguage> {
protected:
    // A failed ASSERT leaves only this helper, so the caller goes on with the remaining texts and
    // items.
    void ExpectFits(const std::string& path, const std::string& item) {
        auto* text = Ui<engine::Text>(path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_TRUE(text->Layout().fits) << item << " " << path << ": " << text->GetText();
    }
};

TEST_P(PropsTextsFitTest, EveryItemFitsTheOfferAndItsDetails) {
    // Chosen before any content is built, so the offer and the details are laid out in this
    // language.
    LanguageMagr::SetLanguage(GetParam());
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Item>::ins();
    ASSERT_NE(table, nullptr);
    for (const auto& row : table->DataList()) {
        auto item = std::make_shared<BaseProps>(row.id());
        // No callback is needed, since this offer is popped and not collected.
        auto offer = std::make_shared<ObtainPropsUIContent>(item, nullptr);
        Open(offer);
        for (const char* part : {"NameBg/Name", "Des", "Title/Text", "Buttons/CloseButton/Text", "Buttons/CollectButton/Text"}) {
            ExpectFits(kObtain + part, item->Name());
        }
        UIManager::Pop(offer);
        // Lets the offer leave before the details of the same item open.
        Seconds(0.3f);
        auto details = std::make_shared<PropsDetailsUIContent>(item);
        Open(details);
        for (const char* part : {"Root/Head/NameBg/Name", "Root/Des"}) ExpectFits(std::string("PropsDetailsDialogView/") + part, item->Name());
        UIManager::Pop(details);
        Seconds(0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PropsTextsFitTest, ::testing::Values(TextLanguage::Chinese, TextLanguage::English),
                         [](const ::testing::TestParamInfo<TextLanguage>& info) {
                             // The suffix becomes part of the test name, where GoogleTest wants
                             // unique names of letters, digits and underscores.
                             return std::string(info.param == TextLanguage::Chinese ? "zh" : "en");
                         });

}  // namespace
