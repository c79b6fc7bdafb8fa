#pragma once
// The 16 cell views of a battle screen for a test: children of a new root "Grid", 200 units apart,
// each with the parts the animations move, indexed into RuneMonoPlatform::Current().

#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

namespace celltest {

// Returns the grid; RuneMonoPlatform::Current() must exist.
inline engine::Node* CreateCellViews() {
    engine::Node* grid = &engine::Node::Create("Grid");
    std::map<int, RuneMono*> views;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            engine::Node& cell = engine::Node::Create("Cell" + std::to_string(x + 4 * y), grid);
            cell.Rect().SetAnchoredPosition({x * 200.0f, -y * 200.0f});
            engine::Node::Create("SelectLight", &cell).AddComponent<engine::CanvasGroup>();
            engine::Node::Create("DamageText", &cell);
            RuneMono& mono = cell.AddComponent<RuneMono>();
            mono.SetPos({x, y});
            views[x + 4 * y] = &mono;
        }
    }
    RuneMonoPlatform::Current()->Init(views);
    return grid;
}

}  // namespace celltest
