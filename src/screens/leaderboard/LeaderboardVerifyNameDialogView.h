#pragma once
// LeaderboardVerifyNameDialogView: the name dialog for a new best pass count
// (LeaderboardVerifyNameUIContent). It shows text 2010005 with the pass count, the name input
// filled with the player's stored name, and submits the typed name to the leaderboard:
//   - a name of fewer than 2 or more than 5 characters (UTF-16 units) shows tip 2010006 and sends
//     nothing;
//   - the server's "0" stores the name and the pass count in the profile, calls OnClose(true) and
//     closes the dialog; "101" / "102" show tips 2010007 / 2010008 and the dialog stays; any
//     other answer logs "请求失败,errno:" + the value;
//   - a failed request (logged by WebHelper) leaves the dialog open.
// The close button and the back key call OnClose(false) and close it; the enter key submits.
// Template "View/DialogView/LeaderboardVerifyNameDialogView":
//   Panel/CloseButton     Button      → OnClose
//   Panel/Content         Text        contentText
//   Panel/NameInput       InputField  nameInput
//   Panel/SubmitButton    Button      → OnSubmit

#include <string>

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class LeaderboardVerifyNameDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    static constexpr int kContentText = 2010005;
    static constexpr int kBadLengthTip = 2010006;
    static constexpr int kNameTakenTip = 2010007;
    static constexpr int kNameRefusedTip = 2010008;
    static constexpr int kMinNameLength = 2;
    static constexpr int kMaxNameLength = 5;

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickBack() override;
    bool OnDeviceClickEnter() override;

    void OnSubmit();
    // The server's answer to the submission of `name` for `content`.
    void OnConfirm(const Orvel::UIFramework::UIContentPtr& content, const std::string& name, const std::string& errNo);
    void OnClose();

    engine::Weak<engine::Text> contentText;
    engine::Weak<engine::InputField> nameInput;

protected:
    void Awake() override;
};
