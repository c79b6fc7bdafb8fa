/*
 * Maps an offer of runes onto a fixed row of cards and reads the player's choice back from their
 * toggles. The constructor collects the card components from the children of one node;
 * OnViewDisplay then fills and shows as many cards as there are runes, and SelectedRune looks for
 * a shown card whose toggle is on. Cards are held through weak pointers, so each use tests for a
 * card that has gone.
 */
#include "screens/selectrune/SelectRuneContentLayer.h"

#include "engine/scene/Node.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/common/Logger.h"
#include "screens/selectrune/SelectRuneItem.h"
#include "widgets/LongClickToggle.h"

SelectRuneContentLayer::SelectRuneContentLayer(engine::Node* items) {
    if (items == nullptr) return;
    toggleGroup = items->GetComponent<engine::ToggleGroup>();
    for (int i = 0; i < items->ChildCount(); ++i) {
        if (SelectRuneItem* item = items->Child(i).GetComponent<SelectRuneItem>()) itemArray.emplace_back(item);
    }
}

void SelectRuneContentLayer::OnViewDisplay(const std::vector<std::shared_ptr<BaseRune>>& runes) {
    if (runes.size() > itemArray.size()) {
        Logger::Error("待选择符文数量错误!");
        return;
    }
    for (std::size_t i = 0; i < itemArray.size(); ++i) {
        SelectRuneItem* item = itemArray[i].Get();
        if (item == nullptr) continue;
        const bool shown = i < runes.size();
        // Shown first, so the cards' rule texts are processed at once.
        item->GetNode().SetActive(shown);
        if (shown) item->SetRune(runes[i]);
    }
    // Comes after the loop because Choose refuses a card that is not active in the hierarchy; an
    // empty offer hides the cards and leaves nothing to choose.
    if (!runes.empty()) Choose(0);
}

bool SelectRuneContentLayer::Choose(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= itemArray.size()) return false;
    SelectRuneItem* item = itemArray[static_cast<std::size_t>(index)].Get();
    if (item == nullptr || !item->GetNode().ActiveInHierarchy() || item->Toggle() == nullptr) return false;
    item->Toggle()->SetIsOn(true);
    return true;
}

std::shared_ptr<BaseRune> SelectRuneContentLayer::SelectedRune() const {
    for (const engine::Weak<SelectRuneItem>& weak : itemArray) {
        SelectRuneItem* item = weak.Get();
        if (item != nullptr && item->GetNode().ActiveInHierarchy() && item->Toggle() != nullptr && item->Toggle()->IsOn()) {
            return item->SharedRune();
        }
    }
    return nullptr;
}
