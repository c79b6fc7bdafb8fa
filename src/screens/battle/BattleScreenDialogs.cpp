/*
 * Turns the battle's requests for a dialog into content objects pushed to the UI manager, and
 * passes reward video requests to the ad manager. The pushing methods return at once with whether
 * the push succeeded; the player's answer arrives later through the callback.
 */
#include "screens/battle/BattleScreenDialogs.h"

#include <optional>
#include <utility>

#include "config/LanguageMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "services/ad/ADManager.h"

namespace {

using Orvel::UIFramework::UIManager;

// Builds the content in place from the forwarded arguments; a null result from the manager counts
// as failure.
template <class T, class... Args>
bool Push(Args&&... args) {
    return UIManager::Push(std::make_shared<T>(std::forward<Args>(args)...)) != nullptr;
}

}  // namespace

// Passes no rune list at all, which the content can tell apart from the list, even an empty one,
// given by ShowRuneChoice.
bool BattleScreenDialogs::ShowRuneOffer(std::string title, std::function<void()> onClosed) {
    return Push<SelectRuneUIContent>(std::move(title), std::nullopt, std::move(onClosed));
}

bool BattleScreenDialogs::ShowRuneChoice(std::string title, std::vector<std::shared_ptr<BaseRune>> runes,
                                         std::function<void()> onClosed) {
    return Push<SelectRuneUIContent>(std::move(title), std::move(runes), std::move(onClosed));
}

bool BattleScreenDialogs::ShowPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps*)> onClosed) {
    return Push<ObtainPropsUIContent>(std::move(props), std::move(onClosed));
}

bool BattleScreenDialogs::AskLastHit(std::function<void(bool)> onAnswer) {
    return Push<CommonYesNoUIContent>(LanguageMagr::Id2Text(kLastHitText), std::move(onAnswer), kLastHitYesText, kLastHitNoText, true);
}

bool BattleScreenDialogs::AskName(int passCount, std::function<void()> onClosed) {
    // The dialog reports a bool that is dropped here, and an empty callback is allowed.
    return Push<LeaderboardVerifyNameUIContent>(passCount, [onClosed = std::move(onClosed)](bool) {
        if (onClosed) onClosed();
    });
}

bool BattleScreenDialogs::ShowLeaderboard() { return Push<LeaderboardUIContent>(true); }

bool BattleScreenDialogs::IsRewardVideoReady() const { return ADManager::Ins().IsRewardADLoaded(); }

void BattleScreenDialogs::ShowRewardVideo(std::function<void(bool)> onComplete) {
    ADManager& ads = ADManager::Ins();
    // Attached before the ad is shown, so a completion reported right away is not missed.
    ads.OnRewardVideoComplete.Attach(this, std::move(onComplete));
    ads.ShowRewardAD();
}
