/*
 * Folds the values of the groups on a node and its ancestors into one answer. The three static
 * queries share a single upward walk, ForEachGroup, and start from 1 or true, which is also the
 * result where no group counts.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Calls visit for each enabled group that counts for `node`, nearest first.
template <class F>
void ForEachGroup(const Node& node, F&& visit) {
    for (const Node* current = &node; current; current = current->Parent()) {
        bool stop = false;
        for (int i = 0; i < current->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&current->ComponentAt(i));
            if (!group || !group->Enabled()) continue;
            visit(*group);
            // The stop takes effect only after the whole node is visited, so other enabled groups
            // on the same node still count whatever their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const Node& node) {
    float alpha = 1;
    // A group at 0.5 under another at 0.5 gives 0.25.
    ForEachGroup(node, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableOf(const Node& node) {
    bool interactable = true;
    ForEachGroup(node, [&interactable](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::ReadProperties(PropertyReader& reader) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
    // well.
    if (reader.Read("alpha", alpha) && !(alpha >= 0 && alpha <= 1)) reader.Fail("alpha", "a number in [0, 1]");
    reader.Read("interactable", interactable);
    reader.Read("blocksRaycasts", blocksRaycasts);
    reader.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
