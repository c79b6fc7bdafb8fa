#pragma once
// SimulatedDialogs: the battle's dialogs in a headless simulation. Every offer and question is
// "shown" to the SimulatedPlayer, which answers it after looking at it for ThinkSeconds of game
// time; the rewarded video plays through the advertisement manager, as in the game. Handed to the
// battle with BattleManager::SetDialogs; the player must outlive the battle.

#include "core/battle/IBattleDialogs.h"

class SimulatedPlayer;

class SimulatedDialogs final : public IBattleDialogs {
public:
    explicit SimulatedDialogs(SimulatedPlayer& player) : _player(player) {}

    bool ShowRuneOffer(std::string title, std::function<void()> onClosed) override;
    bool ShowRuneChoice(std::string title, std::vector<std::shared_ptr<BaseRune>> runes, std::function<void()> onClosed) override;
    bool ShowPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps* taken)> onClosed) override;
    bool AskLastHit(std::function<void(bool yes)> onAnswer) override;
    bool AskName(int passCount, std::function<void()> onClosed) override;
    bool ShowLeaderboard() override;
    bool IsRewardVideoReady() const override;
    void ShowRewardVideo(std::function<void(bool watched)> onComplete) override;

private:
    SimulatedPlayer& _player;
};
