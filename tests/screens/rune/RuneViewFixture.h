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
#include "screens/rune/CellViews.h"

class RuneViewTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        RuneMonoPlatform::SetCurrent(std::make_unique<RuneMonoPlatform>());
    }

    void CreateViews() { grid = celltest::CreateCellViews(); }

    RuneMono* View(RuneCell pos) const { return RuneMonoPlatform::Current()->Item(pos); }


    engine::Node* grid = nullptr;
};
