#pragma once
// BattleScreenDialogs: the battle's dialogs as the player sees them — each request pushes the
// game's dialog content on the UI stack (the rune offer, the item offer, the last-hit question,
// the name entry, the leaderboard) and the rewarded video plays through the advertisement
// manager. A dialog whose view cannot be loaded counts as not shown (see IBattleDialogs). The
// battle scene owns one for the length of a battle and hands it to BattleManager::SetDialogs.

#include "core/battle/IBattleDialogs.h"

class BattleScreenDialogs final : public IBattleDialogs {
public:
    // Text ids of the last-hit question and its answers.
    static constexpr int kLastHitText = 2000015;
    static constexpr int kLastHitYesText = 2000016;
    static constexpr int kLastHitNoText = 1000003;

    bool ShowRuneOffer(std::string title, std::function<void()> onClosed) override;
    bool ShowRuneChoice(std::string title, std::vector<std::shared_ptr<BaseRune>> runes, std::function<void()> onClosed) override;
    bool ShowPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps* taken)> onClosed) override;
    bool AskLastHit(std::function<void(bool yes)> onAnswer) override;
    bool AskName(int passCount, std::function<void()> onClosed) override;
    bool ShowLeaderboard() override;
    bool IsRewardVideoReady() const override;
    void ShowRewardVideo(std::function<void(bool watched)> onComplete) override;
};
