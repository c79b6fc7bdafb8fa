#pragma once
// LayoutRebuilder: runs the layout pass — layout groups and content size fitters — over the
// scene in FramePhase::Layout every frame (a Runtime attachment installed by the first layout
// component), and on demand for one subtree.
//
// The pass over a subtree: for the horizontal axis, every layout element's input is computed
// children first (CalculateLayoutInput), then fitters and groups apply it parents first
// (SetLayout); then the same for the vertical axis. Only active, enabled components take part.
//
// LayoutUtility-style queries give the size a node asks for on an axis: the value of its layout
// elements with the highest priority that has an opinion (>= 0), else 0 (flexible: 0).

#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Node;

class LayoutRebuilder : public RuntimeAttachment {
public:
    explicit LayoutRebuilder(Runtime& runtime);
    ~LayoutRebuilder() override;

    // Installs the per-frame pass on the current Runtime (idempotent). Layout components call it
    // when enabled.
    static void Install();

    // Lays out `root` and everything below it now.
    static void ForceRebuildLayoutImmediate(Node& root);
    // The per-frame pass over every root of the Runtime.
    void RebuildAll();

    static float GetMinSize(const Node& node, int axis);
    static float GetPreferredSize(const Node& node, int axis);
    static float GetFlexibleSize(const Node& node, int axis);

private:
    static void RebuildSubtree(Node& root, std::vector<Node*>& scratch);

    Runtime& _runtime;
    int _system = 0;
    std::vector<Node*> _scratch;
};

}  // namespace engine
