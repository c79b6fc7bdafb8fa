#pragma once
// SelectRuneHideShowLayer: folding the rune selection dialog away to look at the machine, and
// bringing it back. The fold and unfold are clips of the dialog's animation player; the two hint
// arrows point at the fold and unfold buttons until the player has used each once (the flags
// "SelectRune_ClickHide" and "SelectRune_ClickShow" in the persistent store). Owned by
// SelectRuneDialogView.

#include <string>

#include "engine/core/Weak.h"

namespace engine {
class Animation;
class Node;
}  // namespace engine

class SelectRuneHideShowLayer {
public:
    static constexpr const char* kClickHideKey = "SelectRune_ClickHide";
    static constexpr const char* kClickShowKey = "SelectRune_ClickShow";

    SelectRuneHideShowLayer(engine::Animation* anim, engine::Node* hideGuideArrow, engine::Node* showGuideArrow,
                            std::string hideAnimName, std::string showAnimName);

    // The dialog opens unfolded (its enter clip puts the unfolded pose back).
    void Reset();
    // Folds a shown dialog away or brings a folded one back; remembers that the button was used.
    void HideOrShow();
    // Shows each hint arrow while its button has never been used (none while a guide runs).
    void ResetGuideArrow();

    bool IsHidden() const { return _hide; }

private:
    engine::Weak<engine::Animation> Anim;
    engine::Weak<engine::Node> hideGuideArrow;
    engine::Weak<engine::Node> showGuideArrow;
    std::string hideAnimName;
    std::string showAnimName;
    bool _hide = false;
};
