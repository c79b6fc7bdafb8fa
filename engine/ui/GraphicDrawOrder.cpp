/*
 * Walks the scene depth first and appends a record for each drawable graphic, carrying the current
 * layer down from parent to child. The walk numbers layers and graphics as it meets them. Those
 * numbers then break ties in the sort, so the result is fully determined although std::sort is not
 * stable.
 */
#include "engine/ui/GraphicDrawOrder.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// One Walk serves all roots, so layerIndex keeps rising from root to root and stays unique.
struct Walk {
    std::vector<DrawnGraphic>& out;
    int layerCount = 0;

    void Visit(Node& node, Canvas* layer, int layerIndex, int sortingOrder) {
        // Returning here drops the whole subtree, not just this node.
        if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
        for (int i = 0; i < node.ComponentCount(); ++i) {
            auto* canvas = dynamic_cast<Canvas*>(&node.ComponentAt(i));
            if (!canvas || !canvas->IsActiveAndEnabled()) continue;
            if (!layer || canvas->overrideSorting) {
                layer = canvas;
                layerIndex = layerCount++;
                sortingOrder = canvas->EffectiveSortingOrder();
            }
            // The first enabled canvas on a node decides; later ones are ignored.
            break;
        }
        if (layer) {
            for (int i = 0; i < node.ComponentCount(); ++i) {
                auto* graphic = dynamic_cast<Graphic*>(&node.ComponentAt(i));
                if (!graphic || !graphic->IsActiveAndEnabled() || graphic->IsDestroyed()) continue;
                DrawnGraphic drawn;
                drawn.graphic = graphic;
                drawn.layer = layer;
                drawn.sortingOrder = sortingOrder;
                drawn.layerIndex = layerIndex;
                drawn.sequence = static_cast<int>(out.size());
                out.push_back(drawn);
            }
        }
        for (int i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), layer, layerIndex, sortingOrder);
    }
};

}  // namespace

void GraphicDrawOrder::Collect(const Runtime& runtime, std::vector<DrawnGraphic>& out) {
    out.clear();
    Walk walk{out};
    for (Node* root : runtime.Roots()) walk.Visit(*root, nullptr, -1, 0);
    std::sort(out.begin(), out.end(), [](const DrawnGraphic& a, const DrawnGraphic& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.layerIndex != b.layerIndex) return a.layerIndex < b.layerIndex;
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
