#pragma once
// BattleMainRunePlatformLayer: the machine layer of the battle screen — the 4 × 4 cell views
// over their cell backgrounds. When the battle first leaves its initial state it builds the 16
// cell views (from the cell template the screen hands over) and their backgrounds, lays both grids out inside
// its own rectangle (a 10-unit margin and 10 units between cells) and fills
// RuneMonoPlatform::Current(). Afterwards it keeps the views in step with the machine
// (AddOrReplaceRuneEve), lights the cells where a chosen rune may go (SelectedRuneEve), clears
// the lights when it is placed, and clears the spin lights when the role's round ends. It also
// runs the jumping light of one pick of the spin presentation.
//
// Parts: "GridBG" (parent of the cell backgrounds) and "Grid" (parent of the cell views).
// Listens while enabled; engine object, game thread only.

#include <map>
#include <memory>
#include <vector>

#include "core/rune/RuneCell.h"
#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
namespace View {
class SpriteByQuality;
}
class AddOrReplaceRuneEve;
class BaseRune;
class BattleStateChangedEve;
class InsertedRuneToPlatformEve;
class LoadedTemplate;
class RuneBeforeInsertToPlatformEve;
class RuneMono;
class SelectedRuneEve;

class BattleMainRunePlatformLayer : public engine::Component {
public:
    static constexpr const char* kRuneBgSprite = "Sprites/UISkinAltas/RuneCell_Empty";
    static constexpr float kMargin = 10;
    static constexpr float kSpacing = 10;

    void SetQualitySprites(std::shared_ptr<const View::SpriteByQuality> sprites) { _qualitySprites = std::move(sprites); }
    // The template the cell views (and their animation copies) are built from.
    void SetCellTemplate(std::shared_ptr<const LoadedTemplate> cell) { _cellTemplate = std::move(cell); }

    // Builds the cell views and their backgrounds for a `size` grid and indexes them (once).
    void InitGrid(RuneCell size);
    // Places both grids' cells inside the layer's rectangle.
    void InitGridSize(RuneCell size);
    bool IsGridBuilt() const { return _built; }

    // The jumping light for one pick of a spin: over the cells of the spin candidates that are
    // not among the earlier picks of this spin (5 jumps, 2 with a single candidate, none
    // without), then the pick's cell stays lit (sound 2003) for 0.2 s.
    engine::Routine JumpProcesser(std::shared_ptr<BaseRune> rune, std::vector<const BaseRune*> earlierPicks);

    // The cells that light up for the chosen rune, in cell-number order.
    std::vector<RuneMono*> StressedViews() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);
    void OnSelectedRune(const SelectedRuneEve* e);
    void OnRuneBeforeInsert(const RuneBeforeInsertToPlatformEve* e);
    void OnInsertedRune(const InsertedRuneToPlatformEve* e);
    void ClearAllStress();

    std::shared_ptr<const View::SpriteByQuality> _qualitySprites;
    std::shared_ptr<const LoadedTemplate> _cellTemplate;
    std::map<int, engine::Weak<RuneMono>> _views;
    std::map<int, engine::Weak<engine::Node>> _backgrounds;
    bool _built = false;
    bool _listening = false;
};
