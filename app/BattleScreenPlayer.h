#pragma once
// BattleScreenPlayer: plays the battle on the real battle screen the way a person with a mouse
// does — it delivers pointer presses to the screen's nodes: the spin button, the lit cell the
// built-in player's policy (BattlePolicy) picks for a chosen rune, an item of the item bar
// between spins, and the buttons of the yes/no question. Dialogs whose views it does not know
// (the rune offer, the item offer, the leaderboard steps) are answered through their contents'
// own contracts: a policy pick becomes the platform's selecting rune, the item is taken or left,
// and the content is closed before its completion runs. The tutorial comes first: while one of
// its overlays is up, the player does what it asks.
//
// Step() looks at the screen once and acts at most once; call it between frames. Between two
// acts it waits kThinkFrames frames, so every press lands on a screen that has caught up. It
// draws no random numbers: with a fixed seed the battle replays identically.
//
// Game thread only; the battle screen must be shown (BattleMainUIView).

#include <string>

namespace engine {
class Node;
}

class BattleScreenPlayer {
public:
    static constexpr int kThinkFrames = 12;

    struct Counts {
        int spins = 0;
        int runesPlaced = 0;
        int itemsUsed = 0;
        int itemsTaken = 0;
        int offersAnswered = 0;
        int questionsAnswered = 0;
    };

    // Acts when there is something to do; `allowSpin` false leaves the spin button alone (the
    // screenshot stops after its spins).
    void Step(bool allowSpin = true);
    const Counts& Done() const { return _counts; }

    // A press and release at the centre of the node, delivered by the event system in the next
    // frame; false when the node is missing or inactive.
    static bool Tap(engine::Node* node);
    // The node at `path` below the UI root, or null.
    static engine::Node* UiNode(const std::string& path);

    static constexpr const char* kSpinButton = "BattleMainUIView/BottomLayer/LottoBtn";

private:
    // While a guide overlay is up: the guided control is tapped (the spin button only when
    // spinning is allowed), a talk, picture or highlight overlay is tapped away, and nothing else
    // happens while the guide's mask is up.
    bool FollowGuide(bool allowSpin);
    bool AnswerDialogs();
    bool PlaceChosenRune();
    bool UseItem();
    bool Spin();

    Counts _counts;
    int _wait = 0;
    // The role round in which an item was used (one per round).
    int _itemRound = -1;
};
