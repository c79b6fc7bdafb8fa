#pragma once
// SelectAddRuneByRoundEffect (type 8): every ConfRound role rounds (RoundCountingEffect) the
// player picks p[3] times one of up to three offered runes (p[0] id type, p[1] id; runes excluded
// from the SELECT generation are not offered) and places it. The offers go through the battle's
// dialogs (IBattleDialogs::ShowRuneChoice, title text 2000014 with the owner's name and the
// selection count); the effect stays the running effect until the last pick has been placed, so
// the placed runes' own appear effects run after it. The interval restarts after the last pick.
// Configured DISAPPEAR it acts when its rune leaves (not when merge-replaced); configured USE,
// when its tool rune is used.
//
// Needs an owning rune unless configured USE; an item owner shows its trigger pulse instead.
// Params: p[0], p[1] offers; p[2] interval; p[3] selections per action.

#include <memory>
#include <vector>

#include "core/effect/round/RoundCountingEffect.h"

class InsertedRuneToPlatformEve;

class SelectAddRuneByRoundEffect final : public RoundCountingEffect {
public:
    static constexpr int kTitleText = 2000014;
    static constexpr int kOfferCount = 3;

    explicit SelectAddRuneByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~SelectAddRuneByRoundEffect() override;

    void OnRemoveFromPlatform() override;
    void OnUsed() override;
    void Dispose() override;

    // Selections made in the running action.
    int SelectCount() const { return _selectCount; }

protected:
    void TryAct() override;

private:
    engine::Routine SelectionSequence(std::shared_ptr<BaseEffect> keepAlive, std::vector<std::shared_ptr<BaseRune>> offers);
    void OnSelectionClosed();
    void OnInsertedRuneToPlatform(const InsertedRuneToPlatformEve* e);
    void ListenInserted(bool listen);
    std::string OwnerName() const;

    int _selectCount = 0;
    bool _listeningInserted = false;
};
