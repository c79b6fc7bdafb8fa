/*
 * Turns each dialog request of the battle into a routine on the simulated player. The calls return
 * at once with true, and the answer arrives later through the callback that was passed along.
 * Because the routines belong to the player, starting its next battle stops those still waiting.
 * The rewarded video bypasses the player and goes through the advertisement manager.
 */
#include "app/simulator/SimulatedDialogs.h"

#include "app/simulator/SimulatedPlayer.h"
#include "services/ad/ADManager.h"

bool SimulatedDialogs::ShowRuneOffer(std::string, std::function<void()> onClosed) {
    _player.StartRoutine(_player.AnswerRuneOffer(std::move(onClosed)));
    return true;
}

bool SimulatedDialogs::ShowRuneChoice(std::string, std::vector<std::shared_ptr<BaseRune>> runes, std::function<void()> onClosed) {
    _player.StartRoutine(_player.AnswerRuneChoice(std::move(runes), std::move(onClosed)));
    return true;
}

bool SimulatedDialogs::ShowPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps*)> onClosed) {
    _player.StartRoutine(_player.AnswerPropsOffer(std::move(props), std::move(onClosed)));
    return true;
}

bool SimulatedDialogs::AskLastHit(std::function<void(bool)> onAnswer) {
    _player.StartRoutine(_player.AnswerYesNo(std::move(onAnswer)));
    return true;
}

bool SimulatedDialogs::AskName(int, std::function<void()> onClosed) {
    _player.StartRoutine(_player.AnswerName(std::move(onClosed)));
    return true;
}

bool SimulatedDialogs::ShowLeaderboard() {
    _player.StartRoutine(_player.CloseLeaderboard());
    return true;
}

bool SimulatedDialogs::IsRewardVideoReady() const { return ADManager::Ins().IsRewardADLoaded(); }

void SimulatedDialogs::ShowRewardVideo(std::function<void(bool)> onComplete) {
    ADManager& ads = ADManager::Ins();
    // Attached before the video starts, so that a completion reported immediately still reaches
    // the callback.
    ads.OnRewardVideoComplete.Attach(this, std::move(onComplete));
    ads.ShowRewardAD();
}
