#pragma once
// IBattleDialogs: the questions and offers the battle puts to the player, and the rewarded video
// it may play. The battle core calls down through this interface only; the battle screen
// implements it with the game's dialogs (their contents pushed on the UI stack, the video through
// the advertisement manager), the simulator and the core's tests implement it directly.
//
// Contract of every Show/Ask: true when the dialog is shown, and then its completion is called
// exactly once when the player is done with it; false when it could not be shown, and then the
// completion is never called and the battle goes on as if the player had closed it without
// choosing. ShowRewardVideo always completes exactly once, with false when no video could be
// played. Completions run on the game thread, possibly after the battle is gone: they must check.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseProps;
class BaseRune;

class IBattleDialogs {
public:
    virtual ~IBattleDialogs() = default;

    // The rune offer (three runes made by the dialog itself, refreshable). A pick becomes the
    // machine's selecting rune (RunePlatform::SetSelectingRune), a skip clears it; `onClosed`
    // runs after the dialog has gone, and the battle reads the result from the machine.
    virtual bool ShowRuneOffer(std::string title, std::function<void()> onClosed) = 0;
    // An effect's own rune offer: exactly `runes`, no refresh. The pick and `onClosed` as above.
    virtual bool ShowRuneChoice(std::string title, std::vector<std::shared_ptr<BaseRune>> runes, std::function<void()> onClosed) = 0;
    // The item offer after a kill: `onClosed` gets the item when it was collected, null when it
    // was refused.
    virtual bool ShowPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps* taken)> onClosed) = 0;
    // The last-hit question ("watch a video for one more round?"): `onAnswer` gets yes or no.
    virtual bool AskLastHit(std::function<void(bool yes)> onAnswer) = 0;
    // The name entry after a new personal best of `passCount` kills; it records the best on the
    // leaderboard.
    virtual bool AskName(int passCount, std::function<void()> onClosed) = 0;
    // The leaderboard at the battle's end (nothing waits for it).
    virtual bool ShowLeaderboard() = 0;

    // A rewarded video can be played now.
    virtual bool IsRewardVideoReady() const = 0;
    // Plays the rewarded video; `onComplete(true)` when it was watched to the end.
    virtual void ShowRewardVideo(std::function<void(bool watched)> onComplete) = 0;
};
