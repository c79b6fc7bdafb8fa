/*
 * Drives the two-phase layout of a node tree. A subtree is flattened into a list with parents
 * ahead of their children; walking it backwards computes sizes and walking it forwards applies
 * them, once per axis. The size queries then combine what the components of one node ask for, and
 * serve as the source for fitters and groups that need a single number.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

// Leaving at an inactive node drops its whole subtree, so nothing below it is measured or placed.
void CollectPreOrder(Node& node, std::vector<Node*>& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    out.push_back(&node);
    for (int i = 0; i < node.ChildCount(); ++i) CollectPreOrder(node.Child(i), out);
}

template <class T>
T* LiveAs(Component& component) {
    auto* cast = dynamic_cast<T*>(&component);
    return cast && component.IsActiveAndEnabled() ? cast : nullptr;
}

enum class SizeKind { Min, Preferred, Flexible };

// Picks one value among the node's live elements. If one asks for 80 at priority 0 and another for
// 50 at priority 1, the result is 50; at equal priority the larger value, 80, wins.
float LayoutValue(const Node& node, int axis, SizeKind kind) {
    float value = -1;
    int priority = -1;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        const auto* element = LiveAs<ILayoutElement>(node.ComponentAt(i));
        if (!element) continue;
        const float v = kind == SizeKind::Min ? element->MinSize(axis) : kind == SizeKind::Preferred ? element->PreferredSize(axis)
                                                                                                     : element->FlexibleSize(axis);
        // Unset values are skipped before priorities are compared, so a high-priority element
        // without a value lets a lower one through.
        if (v < 0) continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value < 0 ? 0 : value;
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(Runtime& runtime) : _runtime(runtime) {
    _system = _runtime.AddSystem(FramePhase::Layout, [this] { RebuildAll(); });
}

// The registered callback captures this, so it has to go before the object does.
LayoutRebuilder::~LayoutRebuilder() { _runtime.RemoveSystem(_system); }

void LayoutRebuilder::Install() {
    if (Runtime* runtime = Runtime::Current()) runtime->Attachment<LayoutRebuilder>();
}

void LayoutRebuilder::RebuildAll() {
    for (std::size_t i = 0; i < _runtime.Roots().size(); ++i) RebuildSubtree(*_runtime.Roots()[i], _scratch);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node& root) {
    // A separate list, because a rebuild forced from inside the per-frame pass would otherwise
    // clear the list that pass is walking.
    std::vector<Node*> scratch;
    RebuildSubtree(root, scratch);
}

void LayoutRebuilder::RebuildSubtree(Node& root, std::vector<Node*>& nodes) {
    nodes.clear();
    CollectPreOrder(root, nodes);
    bool any = false;
    for (Node* node : nodes) {
        for (int i = 0; i < node->ComponentCount() && !any; ++i) {
            Component& component = node->ComponentAt(i);
            any = LiveAs<LayoutGroup>(component) || LiveAs<ContentSizeFitter>(component);
        }
        if (any) break;
    }
    // Without a live group or fitter there is nothing to apply sizes, so the measuring is skipped.
    if (!any) return;
    // The horizontal axis is finished for the whole subtree before the vertical one is measured,
    // so heights can depend on final widths.
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes children first, then placement parents first.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            Node& node = **it;
            for (int i = 0; i < node.ComponentCount(); ++i) {
                if (auto* element = LiveAs<ILayoutElement>(node.ComponentAt(i))) element->CalculateLayoutInput(axis);
            }
        }
        for (Node* node : nodes) {
            // Fitters run ahead of the groups on the same node, because a group places its
            // children inside the rectangle the fitter has just sized.
            for (int i = 0; i < node->ComponentCount(); ++i) {
                if (auto* fitter = LiveAs<ContentSizeFitter>(node->ComponentAt(i))) fitter->SetLayout(axis);
            }
            for (int i = 0; i < node->ComponentCount(); ++i) {
                if (auto* group = LiveAs<LayoutGroup>(node->ComponentAt(i))) group->SetLayout(axis);
            }
        }
    }
}

float LayoutRebuilder::GetMinSize(const Node& node, int axis) { return LayoutValue(node, axis, SizeKind::Min); }
float LayoutRebuilder::GetPreferredSize(const Node& node, int axis) {
    // A preferred size is at least the minimum: minimum 100 with preferred 60 gives 100.
    return std::max(LayoutValue(node, axis, SizeKind::Min), LayoutValue(node, axis, SizeKind::Preferred));
}
float LayoutRebuilder::GetFlexibleSize(const Node& node, int axis) { return LayoutValue(node, axis, SizeKind::Flexible); }

}  // namespace engine
