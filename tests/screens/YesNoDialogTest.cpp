/*
 * Pushes the plain, titled and timed yes/no dialogs through the UI manager and answers them by
 * button, by device key or by letting the countdown run out. Record collects bare answers in
 * order, while Question with a label collects labelled ones, which tells apart dialogs that share
 * one view. An answered dialog stays on the stack until its exit clip or the hand-over to the next
 * question is done, so the tests wait before they check what is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/UIManager.h"
#include "screens/ScreenTestKit.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/dialog/CommonYesNoHasTitleUIContent.h"
#include "screens/dialog/CommonYesNoTimeOutUIContent.h"

namespace {

using Orvel::UIFramework::UIManager;

class YesNoDialogTest : public gametest::ScreenTest {
protected:
    // Pushes and lets the enter clip finish (the dialog ignores presses while it plays).
    template <class T>
    void Open(std::shared_ptr<T> content) {
        ASSERT_NE(UIManager::Push(content), nullptr) << (errors.empty() ? "" : errors.back());
        Seconds(0.4f);
    }
    static std::size_t Open() { return UIManager::Ins().Stack().size(); }

    std::vector<bool> answers;
    // The callback keeps a pointer to the fixture, so it must not be called after the test has
    // ended.
    std::function<void(bool)> Record() {
        return [this](bool yes) { answers.push_back(yes); };
    }

    // Answers as "label:yes" / "label:no", for several dialogs of one class.
    std::vector<std::string> labelled;
    // The label is both the text shown and the prefix of the answer: Question("B") shows B, and a
    // yes records B:yes. The overload without an argument reads the text currently on the view.
    std::shared_ptr<CommonYesNoUIContent> Question(const std::string& label) {
        return std::make_shared<CommonYesNoUIContent>(
            label, [this, label](bool yes) { labelled.push_back(label + (yes ? ":yes" : ":no")); }, 1000001, 1000002);
    }
    static constexpr const char* kYes = "CommonYesNoDialogView/Panel/Buttons/YesButton";
    static constexpr const char* kNo = "CommonYesNoDialogView/Panel/Buttons/NoButton";
    static std::string Question() { return TextAt("CommonYesNoDialogView/Panel/Content"); }
    static bool DialogShown() { return ActiveAt("CommonYesNoDialogView"); }
};

TEST_F(YesNoDialogTest, AMessageWithoutNoTextHasOneButtonAndBothButtonAndBackCloseIt) {
    // The 0 in place of a text id for no leaves out the second button, and the null callback shows
    // that a dialog closes without anyone to answer to.
    Open(std::make_shared<CommonYesNoUIContent>("测试消息", nullptr, 1000001, 0));
    const std::string view = "CommonYesNoDialogView/Panel/";
    EXPECT_EQ(TextAt(view + "Content"), "测试消息");
    EXPECT_EQ(TextAt(view + "Buttons/YesButton/Content/Text"), "确定");
    EXPECT_FALSE(ActiveAt(view + "Buttons/NoButton"));
    EXPECT_FALSE(ActiveAt(view + "Buttons/YesButton/Content/Icon"));
    ASSERT_TRUE(Press(view + "Buttons/YesButton"));
    EXPECT_EQ(Open(), 1u);  // closing: the exit clip runs
    Seconds(0.3f);
    EXPECT_EQ(Open(), 0u);

    Open(std::make_shared<CommonYesNoUIContent>("测试消息", nullptr, 1000001, 0));
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Seconds(0.3f);
    EXPECT_EQ(Open(), 0u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(YesNoDialogTest, TheVideoIconShowsExactlyForAnAdvertisementAnswer) {
    for (bool ad : {true, false}) {
        // This constructor takes the button texts themselves instead of text ids, and its last
        // argument controls the video icon on the yes button.
        Open(std::make_shared<CommonYesNoUIContent>("看视频?", Record(), "看视频", std::optional<std::string>("不了"), ad));
        EXPECT_EQ(ActiveAt("CommonYesNoDialogView/Panel/Buttons/YesButton/Content/Icon"), ad);
        EXPECT_TRUE(ActiveAt("CommonYesNoDialogView/Panel/Buttons/NoButton"));
        EXPECT_EQ(TextAt("CommonYesNoDialogView/Panel/Buttons/NoButton/Text"), "不了");
        ASSERT_TRUE(Press("CommonYesNoDialogView/Panel/Buttons/NoButton"));
        Seconds(0.3f);
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(YesNoDialogTest, EnterAnswersYesAndBackAnswersNoOnEveryVariant) {
    Open(std::make_shared<CommonYesNoUIContent>("a", Record(), 1000001, 1000002));
    EXPECT_TRUE(UIManager::OnDeviceClickEnter());
    Seconds(0.3f);
    Open(std::make_shared<CommonYesNoHasTitleUIContent>("标题", "b", Record(), 1000014, 1000003));
    EXPECT_EQ(TextAt("CommonYesNoHasTitleDialogView/Panel/Title/Text"), "标题");
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Seconds(0.3f);
    Open(std::make_shared<CommonYesNoTimeOutUIContent>("c", Record(), 1000001, 0, 10));
    EXPECT_TRUE(UIManager::OnDeviceClickBack());  // also without a no button
    // A closing dialog ignores further answers.
    EXPECT_TRUE(UIManager::OnDeviceClickEnter());
    Seconds(0.3f);
    // Four key presses give three answers: yes from the first Enter, then no from each Back. The
    // last Enter meets a dialog that is already closing and adds nothing.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Open(), 0u);
}

TEST_F(YesNoDialogTest, TheTimeOutDialogCountsThreeTwoOneAndAnswersNo) {
    auto content = std::make_shared<CommonYesNoTimeOutUIContent>("倒计时", Record(), 1000001, 1000003, 3);
    // Pushed directly, since Open would spend 0.4 s of the countdown before the first number is
    // read.
    ASSERT_NE(UIManager::Push(content), nullptr);
    const std::string number = "CommonYesNoTimeOutDialogView/Panel/TimeOut";
    std::vector<std::string> shown{TextAt(number)};
    // The limit of 200 frames ends the loop even if the countdown gives no answer.
    for (int frame = 0; frame < 200 && answers.empty(); ++frame) {
        Frames();
        // A number is recorded when it differs from the last one, so the many frames showing 3
        // become one entry, and a skipped number would leave a gap in the list.
        if (TextAt(number) != shown.back()) shown.push_back(TextAt(number));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Runs well past the countdown of 3, so a timer still going after its answer would add a
    // second one.
    Seconds(5);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Open(), 0u);
}

TEST_F(YesNoDialogTest, YesDuringTheCountdownAnswersOnceAndStopsIt) {
    Open(std::make_shared<CommonYesNoTimeOutUIContent>("倒计时", Record(), 1000001, 1000003, 3));
    // Open has already used 0.4 s, so 1.1 s have passed here and the countdown from 3 shows 2.
    Seconds(0.7f);
    EXPECT_EQ(TextAt("CommonYesNoTimeOutDialogView/Panel/TimeOut"), "2");
    ASSERT_TRUE(Press("CommonYesNoTimeOutDialogView/Panel/Buttons/YesButton"));
    Seconds(5);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(YesNoDialogTest, AClosedTimeOutDialogNeverAnswersLater) {
    Open(std::make_shared<CommonYesNoTimeOutUIContent>("倒计时", Record(), 1000001, 1000003, 2));
    UIManager::PopAll({});  // a scene change closes every view
    // The countdown of 2 had run for 0.4 s when the view was closed; 4 s more passes its end, so a
    // surviving timer would have answered by now.
    Seconds(4);
    EXPECT_TRUE(answers.empty());
}

TEST_F(YesNoDialogTest, ACallbackThatPushesADialogPushesItAboveTheClosingOne) {
    // Declared outside the callback so that the dialog it pushes can be compared with the stack
    // below.
    std::shared_ptr<CommonYesNoHasTitleUIContent> second;
    auto first = std::make_shared<CommonYesNoUIContent>("first", [&](bool) {
        second = std::make_shared<CommonYesNoHasTitleUIContent>("t", "second", nullptr, 1000001, 0);
        UIManager::Push(second);
    }, 1000001, 0);
    Open(first);
    ASSERT_TRUE(Press("CommonYesNoDialogView/Panel/Buttons/YesButton"));
    Seconds(0.4f);
    ASSERT_EQ(Open(), 1u);
    // The first dialog finishes closing while the second lies above it. Simply removing the top of
    // the stack at that moment would have taken the second one instead.
    EXPECT_EQ(UIManager::Ins().Stack().back(), second);
}

// The battle asks its questions with one dialog class: a second question waits beneath the
// first and takes over its view two frames after the first was answered.
TEST_F(YesNoDialogTest, AnAnsweredDialogIgnoresPressesAndKeysDuringTheHandOver) {
    Open(Question("A"));
    UIManager::Push(Question("B"));
    ASSERT_EQ(Open(), 2u);
    ASSERT_TRUE(Press(kYes));
    // Within the two frames the view still shows A's question; A was answered (the dialog still
    // takes the keys, so nothing behind it sees them).
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    EXPECT_TRUE(UIManager::OnDeviceClickEnter());
    // The results of these two presses are left unchecked: what counts is that no further answer
    // is recorded.
    Press(kYes);
    Press(kNo);
    EXPECT_EQ(labelled, std::vector<std::string>{"A:yes"});

    Seconds(0.4f);
    EXPECT_EQ(Question(), "B");
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Seconds(0.4f);
    EXPECT_EQ(labelled, (std::vector<std::string>{"A:yes", "B:no"}));
    EXPECT_EQ(Open(), 0u);
    EXPECT_FALSE(DialogShown());
}

TEST_F(YesNoDialogTest, AnAnswerFromInsideTheAnswersCallbackIsIgnored) {
    bool reentered = false;
    Open(std::make_shared<CommonYesNoUIContent>("q", [&](bool yes) {
        answers.push_back(yes);
        // The exchange returns the old value, false on the first call, which goes on to press Back
        // from inside the answer. A nested call would find true and return after recording a
        // second answer, so a failure shows up in the list and not as endless recursion.
        if (std::exchange(reentered, true)) return;
        UIManager::OnDeviceClickBack();
    }, 1000001, 1000002));
    ASSERT_TRUE(Press(kYes));
    Seconds(0.4f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Open(), 0u);
}

TEST_F(YesNoDialogTest, AThirdQuestionPushedDuringTheHandOverIsAskedInTurnAndTheDialogCloses) {
    Open(Question("A"));
    UIManager::Push(Question("B"));
    ASSERT_TRUE(Press(kYes));
    // C arrives when A is answered but B has not yet taken over the view, so it must neither
    // replace B nor be lost.
    UIManager::Push(Question("C"));  // inside the two frames
    Seconds(0.4f);
    EXPECT_EQ(Question(), "B");
    ASSERT_TRUE(Press(kYes));
    Seconds(0.4f);
    EXPECT_EQ(Question(), "C");
    ASSERT_TRUE(Press(kNo));
    Seconds(0.4f);
    EXPECT_EQ(labelled, (std::vector<std::string>{"A:yes", "B:yes", "C:no"}));
    EXPECT_EQ(Open(), 0u);
    // The shared view has to be hidden as well; an empty stack alone would not show that.
    EXPECT_FALSE(DialogShown());
    // Nothing is left to answer.
    Press(kYes);
    // Unlike during a hand-over, no dialog is left to take the key, so Back reports that it was
    // not handled.
    EXPECT_FALSE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(labelled.size(), 3u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
