#pragma once
// SelectRuneContentLayer: the offered runes of the selection dialog — the item cards
// (SelectRuneItem, three) in one toggle group, so exactly one card is chosen. Owned by
// SelectRuneDialogView, which builds it from its template when it is created.

#include <memory>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {
class Node;
class ToggleGroup;
}  // namespace engine
class BaseRune;
class SelectRuneItem;

class SelectRuneContentLayer {
public:
    // `items` is the node holding the ToggleGroup and the item cards as its children.
    explicit SelectRuneContentLayer(engine::Node* items);

    // Shows the offer: card i shows rune i, the other cards are hidden, the first card is chosen.
    // An offer larger than the cards logs "待选择符文数量错误!" and shows nothing new.
    void OnViewDisplay(const std::vector<std::shared_ptr<BaseRune>>& runes);
    // The rune of the first chosen card; null when none is chosen.
    std::shared_ptr<BaseRune> SelectedRune() const;
    // Chooses card `index` (0-based) when it is shown; false otherwise.
    bool Choose(int index);

    const std::vector<engine::Weak<SelectRuneItem>>& Items() const { return itemArray; }

private:
    engine::Weak<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Weak<SelectRuneItem>> itemArray;
};
