#pragma once
// CanvasGroup: fades and blocks a whole subtree at once. A component on any node; its values act
// on the node and everything below it, combined with the groups above:
//   alpha           multiplies the alpha of every graphic below (product over the groups)
//   interactable    false: the controls below ignore input (all groups must allow it)
//   blocksRaycasts  false: the graphics below are not hit by the pointer (all groups must allow it)
//   ignoreParentGroups  true: the groups above this node do not count for the subtree
// Disabled CanvasGroup components have no effect. The effective values are computed on demand
// (a walk up the ancestors); nothing is cached.
//
// Template properties: "alpha" (number in [0, 1]), "interactable", "blocksRaycasts",
// "ignoreParentGroups" (bools).

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for `node`: its own groups and those of its ancestors.
    static float AlphaOf(const Node& node);
    static bool InteractableOf(const Node& node);
    static bool BlocksRaycastsOf(const Node& node);

    // The combined values at this group's node.
    float EffectiveAlpha() const { return AlphaOf(GetNode()); }
    bool EffectiveInteractable() const { return InteractableOf(GetNode()); }
    bool EffectiveBlocksRaycasts() const { return BlocksRaycastsOf(GetNode()); }

    void ReadProperties(PropertyReader& reader);
};

}  // namespace engine
