// The guide's flows, triggers and overlays with step tables of their own, on the real game at
// the home screen: the item offer dialog (ObtainPropsUIContent) is the screen the steps watch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "core/archive/PPW.h"
#include "core/battle/props/BaseProps.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideFlow.h"
#include "guide/GuideMagr.h"
#include "guide/GuideUtils.h"
#include "guide/steps/BaseStep.h"
#include "guide/steps/GuideStepFactory.h"
#include "guide/steps/HighlightAreaStep.h"
#include "guide/triggers/BaseTrigger.h"
#include "screens/HostedGame.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "screens/selectrune/SelectRuneItem.h"
#include "core/rune/RunePlatform.h"
#include "widgets/LongClickToggle.h"
#include "widgets/AspectRatioFitter.h"

namespace gametest {
namespace {

using ConfigData::Conf_Guide_Guide;
using ConfigData::Conf_Guide_Guide_Struct;
using ConfigData::Conf_Guide_GuideType_Enum;
using ConfigData::Conf_Guide_TriggerType_Enum;
using ConfigData::Conf_View_Enum;
using Orvel::UIFramework::UIManager;
using Kind = Conf_Guide_GuideType_Enum;
using Trigger = Conf_Guide_TriggerType_Enum;

// Waited out before a tap that should count. The entrance (0.25 s) and the idle time (0.5 s) make
// 0.75 s, so 1 s leaves a quarter of a second to spare.
constexpr float kPastIdle = 1.0f;

// One guide step as the tests write it. Rows are filled by position, so the field order is part of
// each test's table: setting a late field such as `view` means spelling out the ones before it.
// The defaults describe a step on the item offer dialog that starts at once.
struct Row {
    int id;
    Kind kind;
    Trigger trigger = Trigger::Immediate;
    // Read according to the trigger. For ViewDisplay, 0 also fires on a view that is already open,
    // while 1 waits for its next display. For DispatchEvent, 2 is the value that answers to
    // RuneCanMergeEve.
    std::vector<int> triggerArgs = {};
    float delay = 0;
    // With Def the step lasts until its overlay is tapped away; with Immediate the flow moves on
    // as soon as the step has run, even if its overlay is still on screen.
    Trigger close = Trigger::Def;
    // Name of the control within `view`, the same name a screen gives to GuideUtils::RegisterObj.
    std::string uiObj = "";
    // On a Button step, true keeps the tap from running the button's own action. On a
    // ClickedDisableState step, true takes the action away and false gives it back.
    bool disableOriginClick = false;
    // For HighlightArea: box placement, offset, whether the target is lifted, then the values for
    // the text. {0, 20, 0, 1, 7} means above, 20 away, not lifted, with two text values.
    std::vector<int> args = {};
    std::vector<std::string> stringArgs = {};
    Conf_View_Enum view = Conf_View_Enum::ObtainProps;
    int content = 5020001;
};

// The record takes its values in another order than Row (view, uiObj and the click flag come right
// after the kind), so a new field has to be placed by hand in both.
Conf_Guide_Guide_Struct Make(const Row& r) {
    return Conf_Guide_Guide_Struct(r.id, r.kind, r.view, r.uiObj, r.disableOriginClick, r.content, r.args, r.stringArgs, r.trigger,
                                   r.triggerArgs, r.delay, r.close);
}

// A flow's closing row.
Row Finish(int id) { return {id, Kind::GuideFlowFinish, Trigger::Immediate, {}, 0, Trigger::Immediate}; }

// Runs the guide on a table written by the test. The order matters: OpenWith empties the profile,
// swaps the table and stores the finished flows, and StartAtHome then arms what is left, so stored
// state has to be written between the two. In these tables ids from 20001 belong to ObtainProps,
// from 30001 to RuneCanMerge and from 40001 to RuneCanUsed. By default the other flows are stored
// as finished, which leaves ObtainProps to run alone.
class GuideStepsTest : public HostedGameTest {
protected:
    // Opens a fresh profile whose guide is `rows`; the flows in `finished` are stored as done.
    void OpenWith(const std::vector<Row>& rows, const std::vector<GuideFlowType>& finished = {GuideFlowType::BattleGuide,
                                                                                              GuideFlowType::RuneCanMerge,
                                                                                              GuideFlowType::RuneCanUsed}) {
        // A failed ASSERT leaves this helper but not the test that called it; the test is marked
        // as failed and carries on.
        ASSERT_TRUE(Open());
        // Loops of cases reopen the same profile: each case starts from an empty one.
        PPW::DeleteAll();
        std::vector<Conf_Guide_Guide_Struct> records;
        for (const Row& row : rows) records.push_back(Make(row));
        ConfigData::TablestoreSingle<Conf_Guide_Guide>::SetForTests(std::make_unique<Conf_Guide_Guide>(std::move(records)));
        // Has to follow DeleteAll, which would wipe these flags, and precede the start, when the
        // flows are armed.
        for (GuideFlowType flow : finished) PPW::SetBool(GuideMagr::FinishKey(flow), true);
    }
    void StartAtHome() {
        Start();
        ASSERT_TRUE(Until([this] { return HomeShown(); }, 60 * 30));
    }

    // Pushes the dialog that the ViewDisplay steps wait for. The two frames let the view appear
    // and its trigger fire, so tests can look at the overlay right after the call. The content is
    // returned for tests that pop it again.
    std::shared_ptr<ObtainPropsUIContent> ShowItemOffer() {
        auto offer = std::make_shared<ObtainPropsUIContent>(std::make_shared<BaseProps>(111), nullptr);
        UIManager::Push(offer);
        Frames(2);
        return offer;
    }

    // A closing view is still found until its exit has played, which is why tests wait about half
    // a second before expecting false.
    static bool Shown(const char* contentClass) { return UIManager::Ins().FindDisplayUIViewByClassName(contentClass) != nullptr; }
    // Null for a flow that was not armed or has already finished.
    static const GuideFlow* Flow(GuideFlowType type) { return GuideMagr::Ins().Flow(type); }
    // Gives 0 when there is no flow or no current step, so a comparison with an id fails cleanly
    // instead of reading through null.
    static int StepOf(GuideFlowType type) {
        const GuideFlow* flow = Flow(type);
        return flow != nullptr && flow->Step() != nullptr ? flow->Step()->Data().id() : 0;
    }
};

// Calls Open instead of OpenWith, so the ids expected here are the first steps of the game's own
// table, not of a table made by the test.
TEST_F(GuideStepsTest, AFinishedFlowIsNotArmedAtStart) {
    ASSERT_TRUE(Open());
    PPW::SetBool("BattleGuide_Finish", true);
    StartAtHome();
    EXPECT_EQ(Flow(GuideFlowType::BattleGuide), nullptr);
    EXPECT_EQ(StepOf(GuideFlowType::ObtainProps), 20001);
    EXPECT_EQ(StepOf(GuideFlowType::RuneCanMerge), 30001);
    EXPECT_EQ(StepOf(GuideFlowType::RuneCanUsed), 40001);
    EXPECT_FALSE(GuideMagr::Ins().Guiding());
}

// Both steps watch the same dialog, which stays open between them. With 0, step 20002 shows its
// bubble at once and stops listening; with 1, it stays hidden and listens until the dialog has
// been closed and shown again.
TEST_F(GuideStepsTest, AViewTriggerOnAnOpenViewFiresAtOnceOnlyWithArgumentZero) {
    for (int argument : {0, 1}) {
        SCOPED_TRACE(argument);
        OpenWith({{20001, Kind::Talk, Trigger::ViewDisplay, {0}}, {20002, Kind::Talk, Trigger::ViewDisplay, {argument}}, Finish(20003)});
        StartAtHome();
        const auto offer = ShowItemOffer();
        ASSERT_TRUE(Until([] { return Shown("GuideTalkUIContent"); }));
        Seconds(kPastIdle);
        Tap("GuideTalkBlockView/Mask");
        Seconds(kPastIdle);
        // The offer is still open when step 20002 is entered.
        ASSERT_EQ(StepOf(GuideFlowType::ObtainProps), 20002);
        EXPECT_EQ(Shown("GuideTalkUIContent"), argument == 0);
        // A step may have no trigger left once it has fired, so null counts as not listening.
        EXPECT_EQ(Flow(GuideFlowType::ObtainProps)->Step()->Trigger() != nullptr &&
                      Flow(GuideFlowType::ObtainProps)->Step()->Trigger()->Listening(),
                  argument == 1);
        if (argument == 1) {
            // Closing the view must not count as displaying it; the push that follows is what
            // fires the trigger.
            UIManager::Pop(offer);
            Seconds(0.5f);
            EXPECT_FALSE(Shown("GuideTalkUIContent"));
            ShowItemOffer();
            EXPECT_TRUE(Until([] { return Shown("GuideTalkUIContent"); }));
        }
        // front() on an empty list is no danger here: gtest evaluates the streamed message when
        // the check has failed, and then the list has an entry.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        Close();
    }
}

// The delay is 1.5 s. At 1.3 s the mask must still cover the screen; 0.3 s later, at 1.6 s, the
// bubble must have taken its place.
TEST_F(GuideStepsTest, TheDelayShowsTheMaskForItsTime) {
    OpenWith({{20001, Kind::Talk, Trigger::ViewDisplay, {0}, 1.5f}, Finish(20002)});
    StartAtHome();
    ShowItemOffer();
    EXPECT_TRUE(Shown("GuideMaskUIContent"));
    Seconds(1.3f);
    EXPECT_TRUE(Shown("GuideMaskUIContent"));
    EXPECT_FALSE(Shown("GuideTalkUIContent"));
    Seconds(0.3f);
    EXPECT_FALSE(Shown("GuideMaskUIContent"));
    EXPECT_TRUE(Shown("GuideTalkUIContent"));
}

// Step 20001 ends as soon as its bubble is up, and the closing row runs right behind it. The flow
// is therefore stored as finished while the bubble is still on screen.
TEST_F(GuideStepsTest, AnImmediateCloseMovesOnWhileTheOverlayStays) {
    OpenWith({{20001, Kind::Talk, Trigger::ViewDisplay, {0}, 0, Trigger::Immediate}, Finish(20002)});
    StartAtHome();
    ShowItemOffer();
    EXPECT_TRUE(Shown("GuideTalkUIContent"));
    EXPECT_TRUE(PPW::GetBool("ObtainProps_Finish"));
    EXPECT_FALSE(GuideMagr::Ins().Guiding());
    // Tapping it away later ends no step of any flow.
    Seconds(kPastIdle);
    Tap("GuideTalkBlockView/Mask");
    Seconds(0.5f);
    EXPECT_FALSE(Shown("GuideTalkUIContent"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Two flows are armed. While ObtainProps guides, the trigger of RuneCanMerge is switched off, and
// it is switched on again when the guiding ends.
TEST_F(GuideStepsTest, AWaitingFlowStopsListeningWhileAnotherGuidesAndAFinishedOneStaysFinished) {
    OpenWith({{20001, Kind::Talk, Trigger::ViewDisplay, {0}}, Finish(20002),
              {30001, Kind::Talk, Trigger::DispatchEvent, {2}, 0, Trigger::Def, "", false, {}, {}, Conf_View_Enum::BattleMain, 5030001},
              Finish(30002)},
             {GuideFlowType::BattleGuide, GuideFlowType::RuneCanUsed});
    StartAtHome();
    // A plain pointer into the waiting step, which keeps nothing alive. It is last read before the
    // event that lets this flow run on to its end.
    const BaseTrigger* merge = Flow(GuideFlowType::RuneCanMerge)->Step()->Trigger();
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->Listening());

    ShowItemOffer();
    EXPECT_EQ(GuideMagr::Ins().GuidingFlow(), Flow(GuideFlowType::ObtainProps));
    EXPECT_FALSE(merge->Listening());
    // An event that comes while another flow guides is dropped, not kept for later: once the first
    // flow has ended, the merge trigger is merely listening again.
    Orvel::Event::EventManager::Dispatch(RuneCanMergeEve(nullptr));
    EXPECT_EQ(GuideMagr::Ins().GuidingFlow(), Flow(GuideFlowType::ObtainProps));

    Seconds(kPastIdle);
    Tap("GuideTalkBlockView/Mask");
    ASSERT_TRUE(Until([] { return !GuideMagr::Ins().Guiding(); }));
    EXPECT_TRUE(merge->Listening());

    // The merge flow runs to its end; the event later starts nothing.
    Orvel::Event::EventManager::Dispatch(RuneCanMergeEve(nullptr));
    ASSERT_TRUE(Until([] { return Shown("GuideTalkUIContent"); }));
    Seconds(kPastIdle);
    Tap("GuideTalkBlockView/Mask");
    ASSERT_TRUE(Until([] { return !GuideMagr::Ins().Guiding(); }));
    EXPECT_TRUE(PPW::GetBool("RuneCanMerge_Finish"));
    // Lets the last bubble play its exit, so the checks after the event see what the event itself
    // caused.
    Seconds(0.5f);
    Orvel::Event::EventManager::Dispatch(RuneCanMergeEve(nullptr));
    Frames(2);
    EXPECT_FALSE(GuideMagr::Ins().Guiding());
    EXPECT_FALSE(Shown("GuideMaskUIContent"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GuideStepsTest, ATalkTapWithinTheIdleTimeIsIgnored) {
    OpenWith({{20001, Kind::Talk, Trigger::ViewDisplay, {0}}, Finish(20002)});
    StartAtHome();
    ShowItemOffer();
    ASSERT_TRUE(Until([] { return Shown("GuideTalkUIContent"); }));
    Seconds(0.3f);  // the entrance has ended; the idle time has not
    Tap("GuideTalkBlockView/Mask");
    // Gives a wrongly accepted tap time to close the bubble; without the wait the check below
    // could pass too early.
    Seconds(0.3f);
    EXPECT_TRUE(Shown("GuideTalkUIContent"));
    EXPECT_EQ(StepOf(GuideFlowType::ObtainProps), 20001);
    Seconds(kPastIdle);
    Tap("GuideTalkBlockView/Mask");
    ASSERT_TRUE(Until([] { return !GuideMagr::Ins().Guiding(); }));
    EXPECT_TRUE(PPW::GetBool("ObtainProps_Finish"));
}

// Runs the same step twice, with the button's own action kept and then suppressed. Either way the
// tap ends the step and finishes the flow; the difference is whether the question dialog opens.
TEST_F(GuideStepsTest, AGuidedButtonRunsItsOwnActionUnlessTheStepDisablesIt) {
    for (bool disableOriginClick : {false, true}) {
        SCOPED_TRACE(disableOriginClick);
        OpenWith({{20001, Kind::Button, Trigger::ViewDisplay, {0}, 0, Trigger::Def, "closeBtn", disableOriginClick}, Finish(20002)});
        StartAtHome();
        ShowItemOffer();
        ASSERT_TRUE(Until([] { return Shown("GuideButtonUIContent"); }));
        // The blocker swallows taps beside the button; the button itself waits out the idle time.
        Tap("ObtainPropsDialogView/Panel/Buttons/CollectButton");
        // This is the guided button itself, tapped too early: neither the step nor the button's
        // action may react.
        Tap("ObtainPropsDialogView/Panel/Buttons/CloseButton");
        Frames(2);
        EXPECT_TRUE(Shown("ObtainPropsUIContent"));
        EXPECT_TRUE(Shown("GuideButtonUIContent"));
        EXPECT_FALSE(Shown("CommonYesNoUIContent"));
        Seconds(kPastIdle);
        // The guided button carries a Canvas of its own with overrideSorting, which lifts it above
        // the blocker so that taps can reach it.
        const engine::Canvas* lift = UiNode("ObtainPropsDialogView/Panel/Buttons/CloseButton")->GetComponent<engine::Canvas>();
        ASSERT_NE(lift, nullptr);
        EXPECT_TRUE(lift->overrideSorting);
        Tap("ObtainPropsDialogView/Panel/Buttons/CloseButton");
        Seconds(0.5f);
        EXPECT_FALSE(Shown("GuideButtonUIContent"));
        EXPECT_TRUE(PPW::GetBool("ObtainProps_Finish"));
        // The close button's own action is the question whether to leave the item.
        EXPECT_EQ(Shown("CommonYesNoUIContent"), !disableOriginClick);
        // Its lift and its idle lock are gone with the overlay.
        const engine::Node* closeButton = UiNode("ObtainPropsDialogView/Panel/Buttons/CloseButton");
        EXPECT_EQ(closeButton->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_EQ(closeButton->GetComponent<engine::CanvasGroup>(), nullptr);
        // With the action suppressed, the first tap opened nothing. A second tap after the guide
        // has gone must open the question, which shows that the suppression ended with the step.
        if (disableOriginClick) {
            Tap("ObtainPropsDialogView/Panel/Buttons/CloseButton");
            Seconds(0.5f);
            EXPECT_TRUE(Shown("CommonYesNoUIContent")) << "the button did not get its action back";
        }
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        Close();
    }
}

// Step 20001 fires on the offer, takes the button's action away and closes at once, so the flow
// already waits in 20002 when the dialog is up. The button then answers with a bubble until the
// event runs 20002, whose false flag restores the action.
TEST_F(GuideStepsTest, AClickDisabledButtonShowsABubbleUntilTheStepThatGivesItsActionBack) {
    OpenWith({{20001, Kind::ClickedDisableState, Trigger::ViewDisplay, {0}, 0, Trigger::Immediate, "closeBtn", true},
              {20002, Kind::ClickedDisableState, Trigger::DispatchEvent, {2}, 0, Trigger::Immediate, "closeBtn", false},
              Finish(20003)});
    StartAtHome();
    ShowItemOffer();
    ASSERT_EQ(StepOf(GuideFlowType::ObtainProps), 20002);
    // A flow waiting between these steps leaves the screen uncovered; otherwise the tap below
    // would not reach the button.
    EXPECT_FALSE(Shown("GuideMaskUIContent"));
    Seconds(0.5f);  // the dialog's entrance
    Tap("ObtainPropsDialogView/Panel/Buttons/CloseButton");
    Frames(2);
    EXPECT_FALSE(Shown("CommonYesNoUIContent"));
    ASSERT_TRUE(Shown("GuideTalkUIContent"));
    // The bubble speaks the text of the step that disabled the button, here Row's default content.
    EXPECT_EQ(TextAt("GuideTalkBlockView/Panel/Text"), LanguageMagr::Id2Text(5020001));
    Seconds(kPastIdle);
    Tap("GuideTalkBlockView/Mask");
    Seconds(0.5f);
    EXPECT_FALSE(Shown("GuideTalkUIContent"));
    // A bubble of no step ends no step.
    EXPECT_EQ(StepOf(GuideFlowType::ObtainProps), 20002);

    // Handled within the call: 20002 runs, closes at once and the closing row stores the flow as
    // finished, so the flag can be read with no frame in between.
    Orvel::Event::EventManager::Dispatch(RuneCanMergeEve(nullptr));
    EXPECT_TRUE(PPW::GetBool("ObtainProps_Finish"));
    Tap("ObtainPropsDialogView/Panel/Buttons/CloseButton");
    Frames(2);
    EXPECT_TRUE(Shown("CommonYesNoUIContent"));
    EXPECT_FALSE(Shown("GuideTalkUIContent"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GuideStepsTest, AGuidedToggleIsTheOneControlThatPassesAndGetsItsLongPressBack) {
    OpenWith({{20001, Kind::Toggle, Trigger::ViewDisplay, {0}, 0, Trigger::Def, "card", false, {}, {}, Conf_View_Enum::SelectRune},
              Finish(20002)});
    StartAtHome();
    // This test starts no battle, so it supplies the current platform itself before the offer is
    // built.
    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    // The second card of the offer, offered to the guide as a screen offers its anchors.
    auto offer = std::make_shared<SelectRuneUIContent>("", std::nullopt, nullptr);
    // The view is created before the push so that its card can be registered first. The push fires
    // the ViewDisplay trigger, and the step then has to find "card".
    const auto* view = UIManager::Ins().FindOrCreateUIView(offer);
    ASSERT_NE(view, nullptr);
    engine::Node* card = view->GetNode().Find("Panel/Items/Item1");
    ASSERT_NE(card, nullptr);
    LongClickToggle* toggle = card->GetComponent<SelectRuneItem>()->Toggle();
    ASSERT_NE(toggle, nullptr);
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "card", card);
    UIManager::Push(offer);
    ASSERT_TRUE(Until([] { return Shown("GuideToggleUIContent"); }));
    EXPECT_TRUE(ActiveAt("GuideToggleBlockView/Finger"));
    // While guided, the long press does nothing, and the card beside it takes no tap.
    EXPECT_EQ(toggle->onLongClick.ListenerCount(), 0);
    Seconds(kPastIdle);
    Tap("SelectRuneDialogView/Panel/Items/Item2");
    EXPECT_TRUE(Shown("GuideToggleUIContent"));
    EXPECT_FALSE(UiNode("SelectRuneDialogView/Panel/Items/Item2")->GetComponent<SelectRuneItem>()->Toggle()->IsOn());
    EXPECT_FALSE(toggle->IsOn());
    Tap("SelectRuneDialogView/Panel/Items/Item1");
    Seconds(0.5f);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(Shown("GuideToggleUIContent"));
    EXPECT_TRUE(PPW::GetBool("ObtainProps_Finish"));
    // The card's own long press (the details of the runes it names) is back.
    EXPECT_GE(toggle->onLongClick.ListenerCount(), 1);
    EXPECT_EQ(card->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GuideStepsTest, APictureKeepsItsSpritesAspectRatio) {
    OpenWith({{20001, Kind::PictureDialog, Trigger::ViewDisplay, {0}, 0, Trigger::Def, "", false, {}, {"guide_spin"}}, Finish(20002)});
    StartAtHome();
    ShowItemOffer();
    ASSERT_TRUE(Until([] { return Shown("GuidePictureUIContent"); }));
    engine::Node* picture = UiNode("GuidePictureBlockView/Panel/Picture");
    ASSERT_NE(picture, nullptr);
    // The guide atlas draws its pictures at 800 × 400.
    EXPECT_FLOAT_EQ(picture->GetComponent<AspectRatioFitter>()->AspectRatio(), 2.0f);
    // Checks the laid out size as well, since the fitter could hold the right ratio without having
    // applied it: 800 / 400 = 2.
    EXPECT_FLOAT_EQ(picture->Rect().Size().x / picture->Rect().Size().y, 2.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A stored step is resumed if it belongs to the flow. Otherwise one error naming the key and the
// bad value is logged, and the flow starts at 20001. No offer is shown, so the flow stays where it
// was armed and StepOf reads the starting step.
TEST_F(GuideStepsTest, ADamagedStoredStepIsReportedAndTheFlowStartsAtItsFirstStep) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int startsAt;
        // Null when the stored value is good and nothing may be logged.
        const char* error;
    };
    const std::string key = "ObtainProps_CurrentStep";
    const Case cases[] = {
        {"a step of the flow", [&] { PPW::SetInt(key, 20002); }, 20002, nullptr},
        {"not an int", [&] { PPW::SetString(key, "two"); }, 20001, "ObtainProps_CurrentStep = \"two\""},
        {"a step of no flow", [&] { PPW::SetInt(key, 20009); }, 20001, "ObtainProps_CurrentStep = 20009"},
        {"a step of another flow", [&] { PPW::SetInt(key, 30001); }, 20001, "ObtainProps_CurrentStep = 30001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The errors add up over the cases, so each case looks at those logged after this count.
        const std::size_t before = Errors().size();
        OpenWith({{20001, Kind::Talk, Trigger::ViewDisplay, {1}}, {20002, Kind::Talk, Trigger::ViewDisplay, {1}}, Finish(20003),
                  {30001, Kind::Talk, Trigger::ViewDisplay, {1}}, Finish(30002)},
                 {GuideFlowType::BattleGuide, GuideFlowType::RuneCanUsed});
        // Must come after OpenWith, which empties the profile, and before the start, which reads
        // the stored step.
        c.store();
        StartAtHome();
        EXPECT_EQ(StepOf(GuideFlowType::ObtainProps), c.startsAt);
        // One copy, so that begin and end below belong to the same vector.
        const std::vector<std::string> all = Errors();
        const std::vector<std::string> errors(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        if (c.error != nullptr) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        Close();
    }
}

// Three flows are armed, each with a first row that fails in its own way: a kind that is not
// implemented, a kind outside the enum, and a trigger type that cannot be built. The start must
// still reach the home screen. The Chinese texts are parts of the logged messages, so rewording a
// message means changing it here too.
TEST_F(GuideStepsTest, StepsThatCannotBeBuiltAreLoggedAndStopTheFlow) {
    OpenWith({{20001, Kind::StageFinish}, {30001, static_cast<Kind>(42)}, {40001, Kind::Talk, Trigger::Def}},
             {GuideFlowType::BattleGuide});
    StartAtHome();
    EXPECT_TRUE(log.HasError("StageFinish 暂未实现"));
    // The follow-up message: the step for 20001 came back empty and needs checking.
    EXPECT_TRUE(log.HasError("引导步骤为空,需要检查!,stepID: 20001"));
    EXPECT_TRUE(log.HasError("m_guideType = 42"));
    EXPECT_TRUE(log.HasError("触发类型未实现默认"));
    // The flow object stays, but without a step, so it can never take over the guiding.
    EXPECT_EQ(Flow(GuideFlowType::ObtainProps)->Step(), nullptr);
    EXPECT_FALSE(GuideMagr::Ins().Guiding());
}

// Needs no running game, since the box centre is worked out from the arguments alone. y grows
// upwards. The centre is kept within x 450 to 630 and y 150 to 1770, half a box plus 50 from each
// edge. For the target at 1850 the wanted 1850 + 170 = 2020 becomes 1770: the box slides over the
// target and does not change sides.
TEST(GuideTextBoxTest, TheBoxGoesAboveOrBelowTheTargetAndStaysInsideTheCanvas) {
    struct Case {
        const char* what;
        engine::Vector2 target;
        bool inTop;
        engine::Vector2 expected;
    };
    // Target 200 × 100, box 800 × 200, offset 20, canvas 1080 × 1920.
    const Case cases[] = {
        {"above", {540, 960}, true, {540, 960 + 50 + 100 + 20}},
        {"below", {540, 960}, false, {540, 960 - 50 - 100 - 20}},
        {"above a target at the top edge: 50 from the edge", {540, 1850}, true, {540, 1920 - 50 - 100}},
        {"below a target at the bottom edge", {540, 60}, false, {540, 50 + 100}},
        {"beside the left edge", {100, 960}, true, {50 + 400, 1130}},
        {"beside the right edge", {1000, 960}, false, {1080 - 50 - 400, 790}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vector2 center = GuideUtils::TextBoxCenter(c.target, {200, 100}, {800, 200}, c.inTop, 20, {1080, 1920});
        EXPECT_FLOAT_EQ(center.x, c.expected.x);
        EXPECT_FLOAT_EQ(center.y, c.expected.y);
    }
}

// Builds the steps straight from the factory, without starting the game. In the first row 0 places
// the box on top, 20 is the offset, 0 leaves the target unlifted, and 1 and 7 become text values.
// The unknown 7 turns into a visible marker and logs nothing.
TEST_F(GuideStepsTest, AHighlightStepReadsPlacementLiftAndTextArguments) {
    OpenWith({{20001, Kind::HighlightArea, Trigger::Immediate, {}, 0, Trigger::Def, "closeBtn", false, {0, 20, 0, 1, 7}},
              {20002, Kind::HighlightArea, Trigger::Immediate, {}, 0, Trigger::Def, "closeBtn", false, {1, 0}}});
    const auto flow = std::make_shared<GuideFlow>(GuideFlowType::ObtainProps);
    const auto step = std::dynamic_pointer_cast<HighlightAreaStep>(GuideStepFactory::GetStep(flow, 20001));
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->TextBoxInTop);
    EXPECT_FLOAT_EQ(step->TextBoxOffset, 20);
    EXPECT_FALSE(step->IsHighlightObj);
    // 1 is the refresh count a rewarded video grants (shipped: 2).
    EXPECT_EQ(step->ContentArg, (std::vector<std::string>{"2", "[ArgError: 7]"}));
    EXPECT_TRUE(Errors().empty());
    // Too few arguments still give a step, but log an error with its id. This has to come after
    // the check that no errors were logged.
    ASSERT_NE(GuideStepFactory::GetStep(flow, 20002), nullptr);
    EXPECT_TRUE(log.HasError("参数数量错误,引导ID: 20002"));
}

}  // namespace
}  // namespace gametest
