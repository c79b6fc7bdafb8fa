#pragma once
// BattleMainBottomLayer: the bottom layer of the battle screen — the spin button, or, while a
// chosen rune waits to be placed, the panel that shows that rune with its descriptions and tells
// where to tap. The spin button works only in the role's round and only while no chosen rune
// waits; a press gives its sound at once and the button goes dim until the next round.
//
// Parts:
//   LottoBtn                         Button   the spin button (LottoBtn())
//   InsertRuneContainer              node     the panel of the rune to place; a LongClickButton
//                                             on it shows the rune's details while pressed
//   InsertRuneContainer/Title        Text     2000004, or 2000004 + 1 on a full machine
//   InsertRuneContainer/Content      Text     the rune's skill and merge descriptions
//   InsertRuneContainer/Rune         node     holds a display-only cell view of the rune (built
//                                             from the cell template the screen hands over)
// Listens while enabled; engine object, game thread only.

#include <memory>

#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
namespace View {
class SpriteByQuality;
}
class BattleStateChangedEve;
class InsertedRuneToPlatformEve;
class LoadedTemplate;
class RuneDetailsUIContent;
class RuneMono;
class SelectedRuneEve;

class BattleMainBottomLayer : public engine::Component {
public:
    static constexpr int kPlaceTitleText = 2000004;

    engine::Button* LottoBtn() const { return lottoBtn.Get(); }
    bool IsRunePanelShown() const;
    // Builds the panel's cell from the cell template (once).
    void Build(const std::shared_ptr<const LoadedTemplate>& cell, const std::shared_ptr<const View::SpriteByQuality>& frames);

    // The spin handler: only while the button is interactable — sound 2001, the button goes
    // dim, the battle spins.
    void OnLottoClick();
    // Shows the chosen rune's details while the panel is pressed.
    void OnTextLongClick(bool isUp);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnSelectedRune(const SelectedRuneEve* e);
    void OnInsertedRune(const InsertedRuneToPlatformEve* e);
    void ShowSpinButton(bool interactable);

    engine::Weak<engine::Button> lottoBtn;
    engine::Weak<engine::Node> insertRuneContainerObj;
    engine::Weak<engine::Text> titleText;
    engine::Weak<engine::Text> contentText;
    engine::Weak<RuneMono> insertRune;
    std::shared_ptr<RuneDetailsUIContent> _details;
    bool _listening = false;
};
