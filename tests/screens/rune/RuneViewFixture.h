#pragma once
// Rune tests with the 16 cell views of a battle screen: a grid node holding one RuneMono per
// cell (with the "SelectLight" and "DamageText" parts), numbered x + 4 × y and laid out 200 units
// apart, indexed by RuneMonoPlatform::Current(). Without CreateViews the index stays empty, as
// in a headless battle.

#include <map>
#include <string>

#include "core/rune/RuneTestFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

class RuneViewTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        RuneMonoPlatform::SetCurrent(std::make_unique<RuneMonoPlatform>());
    }

    void CreateViews() {
        grid = &engine::Node::Create("Grid");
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
    }

    RuneMono* View(RuneCell pos) const { return RuneMonoPlatform::Current()->Item(pos); }


    engine::Node* grid = nullptr;
};
