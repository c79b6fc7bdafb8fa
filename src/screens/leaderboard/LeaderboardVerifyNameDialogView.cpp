/*
 * Takes a typed name through a local length check, a server request and the handling of its
 * answer. OnSubmit sends the name with the pass count from the content, and the answer comes back
 * later through OnConfirm. Since the dialog may have been closed by then, the answer is tied to
 * the content that was submitted, not to the one on display. The popping flag of that content
 * keeps a dialog from being closed and reported twice.
 */
#include "screens/leaderboard/LeaderboardVerifyNameDialogView.h"

#include <memory>

#include "config/LanguageMagr.h"
#include "core/archive/PlayerData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/LeaderboardTipUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "services/leaderboard/RankDataServer.h"

using Orvel::UIFramework::UIManager;

void LeaderboardVerifyNameDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    contentText = ViewWidgets::FindText(root, "Panel/Content");
    nameInput = ViewWidgets::FindComponent<engine::InputField>(root, "Panel/NameInput");
    ViewWidgets::BindClick(root, "Panel/CloseButton", [this] { OnClose(); });
    ViewWidgets::BindClick(root, "Panel/SubmitButton", [this] { OnSubmit(); });
}

void LeaderboardVerifyNameDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::Display(uiContent);
    const auto* content = ContentAs<LeaderboardVerifyNameUIContent>();
    if (!content) return;
    if (engine::Text* text = contentText.Get()) text->SetText(LanguageMagr::Id2Text(kContentText, content->PassCount));
    // Filled without raising the input's change notification, as this is not typing by the player;
    // a player with no stored name gets an empty field.
    if (engine::InputField* input = nameInput.Get()) input->SetTextWithoutNotify(PlayerData::Ins().Name().value_or(""));
}

bool LeaderboardVerifyNameDialogView::OnDeviceClickBack() {
    OnClose();
    return true;
}

bool LeaderboardVerifyNameDialogView::OnDeviceClickEnter() {
    OnSubmit();
    return true;
}

void LeaderboardVerifyNameDialogView::OnSubmit() {
    const auto* content = ContentAs<LeaderboardVerifyNameUIContent>();
    engine::InputField* input = nameInput.Get();
    if (!content || !input || UIContent->popping) return;
    const std::string name = input->GetText();
    // The length is counted in UTF-16 units, not bytes: three Chinese characters are 9 bytes in
    // UTF-8 but count as 3, while one emoji beyond the basic plane counts as 2 and so meets the
    // minimum alone.
    const int length = engine::Utf8::Utf16Length(name);
    if (length < kMinNameLength || length > kMaxNameLength) {
        UIManager::Push(std::make_shared<LeaderboardTipUIContent>(kBadLengthTip));
        return;
    }
    // The answer may come after this view is gone, so the callback holds a weak handle and checks
    // it. The content pointer and the name are captured by value: the content stays alive, and
    // later edits in the input do not alter the name that gets stored.
    engine::Weak<LeaderboardVerifyNameDialogView> self(this);
    const Orvel::UIFramework::UIContentPtr submitted = UIContent;
    RankDataServer::RequestBeatGames(name, content->PassCount, [self, submitted, name](RankDataServer::ResponseBeatGamesData answer) {
        if (LeaderboardVerifyNameDialogView* view = self.Get()) view->OnConfirm(submitted, name, answer.errno_);
    });
}

void LeaderboardVerifyNameDialogView::OnConfirm(const Orvel::UIFramework::UIContentPtr& content, const std::string& name,
                                                const std::string& errNo) {
    auto* request = dynamic_cast<LeaderboardVerifyNameUIContent*>(content.get());
    // Content of another type is ignored before anything is stored.
    if (!request) return;
    if (errNo == "0") {
        // The server keeps the record whatever became of the dialog meanwhile; so does the profile.
        PlayerData& player = PlayerData::Ins();
        player.SetName(name);
        player.SetMaxPassCount(request->PassCount);
        // The profile is already updated here; what follows concerns just the dialog. If the
        // player closed it while waiting, OnClose(false) has already been called, and returning
        // avoids a second, contradictory call.
        if (content->popping) return;
        if (request->OnClose) request->OnClose(true);
        UIManager::Ins().DisableSelf(content);
    } else if (errNo == "101") {
        UIManager::Push(std::make_shared<LeaderboardTipUIContent>(kNameTakenTip));
    } else if (errNo == "102") {
        UIManager::Push(std::make_shared<LeaderboardTipUIContent>(kNameRefusedTip));
    } else {
        Logger::Error("请求失败,errno:" + errNo);
    }
}

void LeaderboardVerifyNameDialogView::OnClose() {
    auto* content = ContentAs<LeaderboardVerifyNameUIContent>();
    if (!content || content->popping) return;
    // Held before the callback runs, because the callback may change what this view shows; the pop
    // below then still names the content that was being closed.
    const Orvel::UIFramework::UIContentPtr closing = UIContent;
    if (content->OnClose) content->OnClose(false);
    UIManager::Ins().DisableSelf(closing);
}
