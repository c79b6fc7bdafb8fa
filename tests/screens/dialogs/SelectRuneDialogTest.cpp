/*
 * Drives the dialog in which the player picks one of up to three runes, using presses, number
 * keys, Enter and the back key. OpenOffer pushes either a random offer, which can be refreshed by
 * watching a video, or a fixed list, which cannot. The outcome is read from the platform's
 * selecting rune, from the count of closing callbacks and from the view's refresh count. Video
 * tests install their scripted provider before the refresh button is pressed. The suite at the end
 * runs the whole rune table through the cards and the details panel to check that the texts fit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "config/ConfGameConstDataCache.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "core/archive/PPW.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "screens/dialogs/DialogTestKit.h"
#include "screens/runedetails/RuneDetailsDialogView.h"
#include "screens/runedetails/RuneDetailsItem.h"
#include "screens/selectrune/SelectRuneDialogView.h"
#include "widgets/LongClickToggle.h"

namespace {

using Orvel::UIFramework::UIManager;
using RuneList = std::vector<std::shared_ptr<BaseRune>>;

const std::string kView = "SelectRuneDialogView/";
const std::string kRefresh = kView + "Panel/Buttons/RefreshButton";

class SelectRuneDialogTest : public gametest::DialogTest {
protected:
    // Opens a random offer (no list) or the given one.
    void OpenOffer(std::optional<RuneList> runes = std::nullopt) {
        content = std::make_shared<SelectRuneUIContent>(LanguageMagr::Id2Text(2000000), std::move(runes), [this] { ++closed; });
        Open(content);
    }
    SelectRuneDialogView* View() { return Ui<SelectRuneDialogView>("SelectRuneDialogView"); }
    static std::string Card(int i) { return kView + "Panel/Items/Item" + std::to_string(i); }
    // Identifies the offered runes by Uid when an offer is compared before and after a refresh;
    // config ids could come out the same in two random draws.
    std::vector<int> OfferUids() {
        std::vector<int> uids;
        for (const auto& rune : View()->Offer()) uids.push_back(rune->Uid());
        return uids;
    }
    static BaseRune* Selecting() { return RunePlatform::Current()->SelectingRune(); }
    static RuneList Runes(std::initializer_list<int> ids) {
        RuneList runes;
        for (int id : ids) runes.push_back(std::make_shared<BaseRune>(id));
        return runes;
    }

    // The refreshes one watched video earns, as configured.
    static int Earned() { return ConfGameConstDataCache::ValueInt(ConfigData::Conf_GameConst_Enum::VideoRewardRefreshCount); }
    static std::string ByVideoLabel() { return "看视频刷新" + std::to_string(Earned()) + "次"; }

    // Kept because a test that closes the dialog itself has to pop this very content.
    std::shared_ptr<SelectRuneUIContent> content;
    // How often the content's callback ran: once after a pick or a confirmed skip, and still 0
    // after the question was answered with no.
    int closed = 0;
};

TEST_F(SelectRuneDialogTest, ARandomOfferShowsThreeRunesTheFirstChosenAndARefreshForAVideo) {
    OpenOffer();
    EXPECT_EQ(TextAt(kView + "Panel/Title/Text"), "选择一枚符文");
    ASSERT_EQ(View()->Offer().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ActiveAt(Card(i)));
        EXPECT_EQ(TextAt(Card(i) + "/Info/Name"), View()->Offer()[static_cast<std::size_t>(i)]->Name());
        // Only the first card is on, so the player can confirm at once without choosing.
        EXPECT_EQ(Ui<LongClickToggle>(Card(i))->IsOn(), i == 0);
    }
    EXPECT_TRUE(ActiveAt(kRefresh));
    EXPECT_TRUE(ActiveAt(kRefresh + "/Content/Icon"));
    EXPECT_EQ(TextAt(kRefresh + "/Content/Text"), ByVideoLabel());
    // -1 means that no video has been watched for this offer yet. It differs from 0, which means
    // that the earned refreshes are used up and hides the button.
    EXPECT_EQ(View()->RefreshCount(), -1);
    EXPECT_TRUE(SentEvent("PAGE_DISPLAY", "selectRune"));
    EXPECT_TRUE(DialogErrors().empty()) << DialogErrors().front();
}

TEST_F(SelectRuneDialogTest, SelectMakesTheChosenRuneTheSelectingRuneAndCloses) {
    OpenOffer();
    // A shared copy, so the rune outlives the dialog and its address can be compared afterwards.
    const auto third = View()->Offer()[2];
    Ui<LongClickToggle>(Card(2))->InternalToggle();
    EXPECT_EQ(View()->ChosenRune(), third);
    ASSERT_TRUE(Press(kView + "Panel/Buttons/SelectButton"));
    // The choice and the callback take effect on the press, before the closing clip has run.
    EXPECT_EQ(Selecting(), third.get());
    EXPECT_EQ(closed, 1);
    Seconds(0.3f);
    EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(SelectRuneDialogTest, NumberKeysChooseACardAndEnterPicksIt) {
    OpenOffer(Runes({1101, 1202}));
    // Keys count from 1 and cards from 0: Digit2 chooses the second card, rune 1202.
    EXPECT_TRUE(Orvel::UIFramework::UIManager::OnShortcutKey(engine::ShortcutKey::Digit2));
    EXPECT_FALSE(Orvel::UIFramework::UIManager::OnShortcutKey(engine::ShortcutKey::Digit3));  // only two cards are shown
    EXPECT_EQ(View()->ChosenRune()->ConfId(), 1202);
    EXPECT_TRUE(UIManager::OnDeviceClickEnter());
    ASSERT_NE(Selecting(), nullptr);
    EXPECT_EQ(Selecting()->ConfId(), 1202);
    EXPECT_EQ(closed, 1);
}

TEST_F(SelectRuneDialogTest, SkipAsksFirstAndOnYesClearsTheSelectingRune) {
    // Set beforehand, so that nullptr at the end shows that skipping cleared it and not that it
    // was empty all along.
    RunePlatform::Current()->SetSelectingRune(std::make_shared<BaseRune>(1101));
    OpenOffer();
    ASSERT_TRUE(Press(kView + "Panel/Buttons/CloseButton"));
    Seconds(0.4f);
    Answer("确定放弃这次选择吗？", false);
    // Answering no leaves the offer open and reports nothing to its owner.
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ActiveAt("SelectRuneDialogView"));

    // The back key asks the same question.
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Seconds(0.4f);
    Answer("确定放弃这次选择吗？", true);
    EXPECT_EQ(Selecting(), nullptr);
    EXPECT_EQ(closed, 1);
    Seconds(0.3f);
    EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(SelectRuneDialogTest, AWatchedVideoEarnsTheConfiguredRefreshesAndTheButtonGoesWhenTheyAreUsed) {
    gametest::ScriptedVideoProvider& videos = UseVideos(gametest::VideoOutcome::Watched);
    OpenOffer();
    // With no refresh earned yet, the button asks about the video and leaves the offer alone.
    ASSERT_TRUE(Press(kRefresh));
    Seconds(0.4f);
    Answer("观看一段视频，即可获得刷新候选符文的机会。要观看吗？", true);
    EXPECT_EQ(videos.Shown(), 1);
    EXPECT_TRUE(SentEvent("CELL_CLICK", "selectRune_Refresh"));
    // With 0 configured the loop below would not run and the test would check very little.
    ASSERT_GT(Earned(), 0);
    EXPECT_EQ(View()->RefreshCount(), Earned());
    EXPECT_EQ(TextAt(kRefresh + "/Content/Text"), "刷新（剩余" + std::to_string(Earned()) + "次）");
    EXPECT_FALSE(ActiveAt(kRefresh + "/Content/Icon"));

    // With 3 earned, for example, the presses leave 2, 1 and 0. Each one replaces the offer at
    // once and puts the choice back on the first card.
    for (int left = Earned() - 1; left >= 0; --left) {
        const std::vector<int> before = OfferUids();
        ASSERT_TRUE(Press(kRefresh));
        EXPECT_NE(OfferUids(), before);
        EXPECT_EQ(View()->RefreshCount(), left);
        EXPECT_TRUE(Ui<LongClickToggle>(Card(0))->IsOn());
    }
    // At 0 the button disappears and does not go back to offering a video, so an offer allows one
    // video at most.
    EXPECT_FALSE(ActiveAt(kRefresh));
    EXPECT_EQ(videos.Shown(), 1);  // no question, no video for an earned refresh
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(SelectRuneDialogTest, AnAbandonedVideoOrANoAnswerEarnsNothing) {
    gametest::ScriptedVideoProvider& videos = UseVideos(gametest::VideoOutcome::Abandoned);
    OpenOffer();
    const std::vector<int> offer = OfferUids();
    ASSERT_TRUE(Press(kRefresh));
    Seconds(0.4f);
    Answer("观看一段视频，即可获得刷新候选符文的机会。要观看吗？", false);
    // The no is given before the video, so none was shown; the second round answers yes and breaks
    // the video off instead.
    EXPECT_EQ(videos.Shown(), 0);
    ASSERT_TRUE(Press(kRefresh));
    Seconds(0.4f);
    Answer("观看一段视频，即可获得刷新候选符文的机会。要观看吗？", true);
    EXPECT_EQ(videos.Shown(), 1);
    // Still -1 and not 0: an abandoned video does not use up the chance, and the button goes on
    // offering one.
    EXPECT_EQ(View()->RefreshCount(), -1);
    EXPECT_TRUE(ActiveAt(kRefresh + "/Content/Icon"));
    EXPECT_EQ(TextAt(kRefresh + "/Content/Text"), ByVideoLabel());
    // Neither the refused nor the abandoned video may change the runes on offer.
    EXPECT_EQ(OfferUids(), offer);
}

TEST_F(SelectRuneDialogTest, WithoutAVideoTheRefreshOnlySaysSo) {
    // This provider does not answer the load request, so no video is ready when the button is
    // pressed.
    UseVideos(gametest::VideoOutcome::Missing);
    OpenOffer();
    ASSERT_TRUE(Press(kRefresh));
    Seconds(0.4f);
    // The notice appears in the same dialog view that otherwise asks whether to watch.
    EXPECT_EQ(TextAt("CommonYesNoDialogView/Panel/Content"), "视频还没有准备好，请稍后再试。");
    EXPECT_EQ(View()->RefreshCount(), -1);
}

TEST_F(SelectRuneDialogTest, AnEffectsOfferShowsExactlyItsRunesWithoutRefresh) {
    OpenOffer(Runes({1501}));
    EXPECT_TRUE(ActiveAt(Card(0)));
    EXPECT_FALSE(ActiveAt(Card(1)));
    EXPECT_FALSE(ActiveAt(Card(2)));
    EXPECT_EQ(TextAt(Card(0) + "/Info/Name"), "巨龙");
    EXPECT_FALSE(ActiveAt(kRefresh));
    EXPECT_FALSE(SentEvent("PAGE_DISPLAY", "selectRune"));
    // Called directly because the button is hidden: the view itself must also refuse to replace a
    // fixed offer.
    View()->RefreshRune();
    EXPECT_EQ(View()->Offer().front()->ConfId(), 1501);
}

TEST_F(SelectRuneDialogTest, AnOfferLargerThanTheCardsIsAnErrorAndShowsNothingNew) {
    // Four runes for three cards. The dialog still opens, but with an error logged and no card
    // chosen.
    OpenOffer(Runes({1101, 1102, 1103, 1104}));
    EXPECT_TRUE(HasError("待选择符文数量错误!"));
    // Select with no card chosen does nothing: the dialog stays.
    ASSERT_TRUE(Press(kView + "Panel/Buttons/SelectButton"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Selecting(), nullptr);
}

TEST_F(SelectRuneDialogTest, FoldingStoresItsFlagAndTheHintArrowsShowUntilEachButtonWasUsed) {
    OpenOffer();
    const std::string foldArrow = kView + "Panel/FoldButton/Arrow";
    const std::string showArrow = kView + "ShowButton/Arrow";
    // Each arrow points at its own button and depends on a stored flag that is set when that
    // button is first used.
    EXPECT_TRUE(ActiveAt(foldArrow));
    EXPECT_FALSE(ActiveAt(kView + "ShowButton"));

    ASSERT_TRUE(Press(kView + "Panel/FoldButton"));
    EXPECT_TRUE(View()->IsFolded());
    EXPECT_TRUE(PPW::GetBool("SelectRune_ClickHide"));
    EXPECT_FALSE(PPW::GetBool("SelectRune_ClickShow"));
    // The show button appears only after the panel has slid away.
    Seconds(0.4f);
    EXPECT_TRUE(ActiveAt(kView + "ShowButton"));
    EXPECT_TRUE(ActiveAt(showArrow));
    // Folding moves the panel far below its resting place at y 20.
    EXPECT_LT(UiNode(kView + "Panel")->Rect().AnchoredPosition().y, -1000);

    ASSERT_TRUE(Press(kView + "ShowButton"));
    EXPECT_FALSE(View()->IsFolded());
    EXPECT_TRUE(PPW::GetBool("SelectRune_ClickShow"));
    Seconds(0.4f);
    EXPECT_FALSE(ActiveAt(kView + "ShowButton"));
    EXPECT_FALSE(ActiveAt(foldArrow));  // used once: no more hint

    // Folded when it closes, the next opening starts unfolded, and the hints stay away.
    ASSERT_TRUE(Press(kView + "Panel/FoldButton"));
    Seconds(0.4f);
    // Popped while still folded, to see whether that state leaks into the next opening.
    UIManager::Pop(content);
    Seconds(0.3f);
    OpenOffer();
    EXPECT_FALSE(View()->IsFolded());
    // Back at its resting height straight away, while the stored flags keep the arrow hidden.
    EXPECT_FLOAT_EQ(UiNode(kView + "Panel")->Rect().AnchoredPosition().y, 20);
    EXPECT_FALSE(ActiveAt(kView + "ShowButton"));
    EXPECT_FALSE(ActiveAt(foldArrow));
}

TEST_F(SelectRuneDialogTest, HoldingACardShowsTheRunesItsDescriptionsLinkBesideTheFinger) {
    // The dagger's texts name the stone (twice), the sword and another recipe's pair; rune 1109's
    // name nothing.
    OpenOffer(Runes({1105, 1109}));
    // In the left half of the canvas, whose middle is at x 540.
    PointAt({300, 900});
    auto* dagger = Ui<LongClickToggle>(Card(0));
    dagger->onLongClick.Invoke();
    Frames();
    auto* details = Ui<RuneDetailsDialogView>("RuneDetailsDialogView");
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(ActiveAt("RuneDetailsDialogView/Root"));
    auto* shown = details->ContentAs<RuneDetailsUIContent>();
    ASSERT_NE(shown, nullptr);
    // Beside the finger and not above it, unlike the panels opened from a name in a description.
    EXPECT_FALSE(shown->ShowToUp);
    std::vector<int> ids;
    for (const auto& rune : shown->RuneArray) ids.push_back(rune->ConfId());
    // In the order of first mention and each rune once: the stone, the sword, then the two of the
    // other recipe.
    EXPECT_EQ(ids, (std::vector<int>{1101, 1402, 1209, 1306}));
    // The finger is in the left half: the panel stands against the right edge.
    engine::Node* panel = UiNode("RuneDetailsDialogView/Root");
    EXPECT_FLOAT_EQ(panel->Rect().AnchoredPosition().x, 1080 - panel->Rect().Size().x / 2);

    dagger->onLongClickUp.Invoke();
    Seconds(0.3f);
    EXPECT_FALSE(ActiveAt("RuneDetailsDialogView"));

    // With no linked rune there is nothing to show, so holding this card opens no panel and only
    // the offer stays on the stack.
    Ui<LongClickToggle>(Card(1))->onLongClick.Invoke();
    Frames();
    EXPECT_FALSE(ActiveAt("RuneDetailsDialogView"));
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(SelectRuneDialogTest, EnglishLabelsFitTheirButtons) {
    LanguageMagr::SetLanguage(TextLanguage::English);
    OpenOffer();
    // Switched back right after opening: the open dialog keeps its English texts, and a failing
    // ASSERT below cannot leave English set.
    LanguageMagr::SetLanguage(TextLanguage::Chinese);
    EXPECT_EQ(TextAt(kRefresh + "/Content/Text"), "Watch a video: " + std::to_string(Earned()) + " refreshes");
    for (const std::string& path : {kRefresh + "/Content/Text", kView + "Panel/Title/Text", Card(0) + "/Info/Skill",
                                    Card(0) + "/Info/Combine", Card(0) + "/Info/Name"}) {
        auto* text = Ui<engine::Text>(path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_TRUE(text->Layout().fits) << path << ": " << text->GetText();
    }
}

}  // namespace

namespace {

// Every rune of the shipped table, in both languages, fits the offer's cards and the details
// panel: no name or description is cut or overflows its box.
class RuneTextsFitTest : public SelectRuneDialogTest, public ::testing::WithParamInterface<TextLanguage> {
protected:
    // The path is relative to root, so the same helper serves the cards and the items of the
    // details panel. A failed ASSERT leaves only this helper.
    static void ExpectFits(engine::Node& root, const std::string& path, const std::string& rune) {
        engine::Node* node = root.Find(path);
        ASSERT_NE(node, nullptr) << path;
        // A rune without a skill or merge text has that block hidden, and a hidden text has
        // nothing to fit.
        if (!node->ActiveInHierarchy()) return;
        auto* text = node->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << path;
        EXPECT_TRUE(text->Layout().fits) << rune << " " << path << ": " << text->GetText();
    }
};

TEST_P(RuneTextsFitTest, EveryRuneFitsItsCardAndItsDetails) {
    LanguageMagr::SetLanguage(GetParam());
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    ASSERT_NE(table, nullptr);
    RuneList all;
    for (const auto& row : table->DataList()) all.push_back(std::make_shared<BaseRune>(row.id()));
    // Steps by three, the number of cards, because a larger offer is refused. Seven runes would
    // make batches of 3, 3 and 1, with min keeping the last one inside the list.
    for (std::size_t first = 0; first < all.size(); first += 3) {
        RuneList three(all.begin() + static_cast<long>(first), all.begin() + static_cast<long>(std::min(first + 3, all.size())));
        OpenOffer(three);
        for (std::size_t i = 0; i < three.size(); ++i) {
            engine::Node* card = UiNode(Card(static_cast<int>(i)));
            ASSERT_NE(card, nullptr);
            for (const char* part : {"Info/Name", "Info/Skill", "Info/Combine", "Damage"}) ExpectFits(*card, part, three[i]->Name());
        }
        // The offer has to be gone before the details panel opens with the same three runes.
        UIManager::Pop(content);
        Seconds(0.3f);
        auto details = std::make_shared<RuneDetailsUIContent>(true, three);
        Open(details);
        auto* view = Ui<RuneDetailsDialogView>("RuneDetailsDialogView");
        ASSERT_NE(view, nullptr);
        // Counts the runes and not the items: the view keeps items from earlier batches, so a
        // shorter last batch leaves hidden ones behind.
        for (std::size_t i = 0; i < three.size(); ++i) {
            engine::Node& item = view->Items()[i].Get()->GetNode();
            for (const char* part : {"Head/NameBg/Name", "Head/TypeName", "Head/Damage", "Skill/Des", "Combine/Des"}) {
                ExpectFits(item, part, three[i]->Name());
            }
        }
        UIManager::Pop(details);
        Seconds(0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RuneTextsFitTest, ::testing::Values(TextLanguage::Chinese, TextLanguage::English),
                         [](const ::testing::TestParamInfo<TextLanguage>& info) {
                             // Ends the test names in zh or en, so a failure shows its language.
                             return std::string(info.param == TextLanguage::Chinese ? "zh" : "en");
                         });

}  // namespace
