/*
 * Shows the rune platform as a grid of cell views and animates the spin's choice on it. The grid
 * is built and laid out once, when the battle leaves BattleInit, and handed to RuneMonoPlatform,
 * through which later rune changes and the jumping light find their cells. Selecting a rune lets
 * cells light up as places for it, and inserting one clears them. The maps of views and
 * backgrounds share one cell number, x plus width times y.
 */
#include "screens/battle/BattleMainRunePlatformLayer.h"

#include <algorithm>
#include <string>

#include "core/battle/BattleStateEnum.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/Node.h"
#include "screens/common/LoadedTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"
#include "screens/common/ViewWidgets.h"
#include "screens/rune/RuneAnimUtils.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

using Orvel::Event::EventManager;

namespace {

// Jump counts for JumpProcesser: five when there are at least two cells to jump between, two when
// there is one or none.
constexpr int kJumpsOverSeveral = 5;
constexpr int kJumpsOverOne = 2;

// Row by row: with a width of 5, cell {2, 1} is number 7. InitGrid counts with its size.x instead,
// so MatriWidth has to equal that width for both to name the same cell.
int CellNumber(RuneCell cell) { return cell.x + RuneMonoPlatform::MatriWidth * cell.y; }

}  // namespace

void BattleMainRunePlatformLayer::OnEnable() {
    if (_listening) return;
    EventManager::AddListener<BattleStateChangedEve>(this, &BattleMainRunePlatformLayer::OnBattleStateChanged);
    EventManager::AddListener<AddOrReplaceRuneEve>(this, &BattleMainRunePlatformLayer::OnAddOrReplaceRune);
    EventManager::AddListener<SelectedRuneEve>(this, &BattleMainRunePlatformLayer::OnSelectedRune);
    EventManager::AddListener<RuneBeforeInsertToPlatformEve>(this, &BattleMainRunePlatformLayer::OnRuneBeforeInsert);
    EventManager::AddListener<InsertedRuneToPlatformEve>(this, &BattleMainRunePlatformLayer::OnInsertedRune);
    _listening = true;
}

void BattleMainRunePlatformLayer::OnDisable() {
    if (!_listening) return;
    EventManager::RemoveListener<BattleStateChangedEve>(this, &BattleMainRunePlatformLayer::OnBattleStateChanged);
    EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &BattleMainRunePlatformLayer::OnAddOrReplaceRune);
    EventManager::RemoveListener<SelectedRuneEve>(this, &BattleMainRunePlatformLayer::OnSelectedRune);
    EventManager::RemoveListener<RuneBeforeInsertToPlatformEve>(this, &BattleMainRunePlatformLayer::OnRuneBeforeInsert);
    EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &BattleMainRunePlatformLayer::OnInsertedRune);
    _listening = false;
}

// Creates each cell under "Grid" and its background under "GridBG" with the same number;
// InitGridSize places them afterwards. The cell template must have been set before this runs.
void BattleMainRunePlatformLayer::InitGrid(RuneCell size) {
    if (_built) return;
    engine::Node* grid = ViewWidgets::Find(GetNode(), "Grid");
    engine::Node* gridBG = ViewWidgets::Find(GetNode(), "GridBG");
    if (grid == nullptr || gridBG == nullptr || !_cellTemplate) return;
    const RunePlatform* platform = RunePlatform::Current();
    std::map<int, RuneMono*> map;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int number = x + size.x * y;
            std::string error;
            engine::Node* cell = _cellTemplate->Instantiate(grid, &error);
            RuneMono* view = cell != nullptr ? cell->GetComponent<RuneMono>() : nullptr;
            if (view == nullptr) {
                Logger::Error("符文格子创建失败: " + error);
                // Stops the whole build: RuneMonoPlatform gets no partial map and _built stays
                // false.
                return;
            }
            cell->SetName("Cell" + std::to_string(number));
            engine::Node& bg = engine::Node::Create("CellBg" + std::to_string(number), gridBG);
            engine::Image& picture = bg.AddComponent<engine::Image>();
            picture.SetSprite(engine::SpriteCache::GetSprite(kRuneBgSprite));
            picture.SetType(engine::Image::Type::Sliced);
            // The background is only a picture and must not catch taps.
            picture.raycastTarget = false;
            view->SetTemplate(_cellTemplate);
            view->SetQualitySprites(_qualitySprites);
            view->SetPos({x, y});
            view->SetBgObj(&bg);
            // Picks up runes already on the platform; without a platform the cell starts empty.
            view->SetRune(platform != nullptr ? platform->SharedItem({x, y}) : nullptr);
            _views[number] = view;
            _backgrounds[number] = &bg;
            map[number] = view;
        }
    }
    if (RuneMonoPlatform* views = RuneMonoPlatform::Current()) views->Init(map);
    _built = true;
}

void BattleMainRunePlatformLayer::InitGridSize(RuneCell size) {
    const engine::Vector2 area = GetNode().Rect().Size();
    // What is left after two margins and the gaps between cells is shared out evenly. With a
    // margin of 10, a spacing of 5 and five columns, a width of 520 gives (520 - 20 - 20) / 5 =
    // 96.
    const engine::Vector2 cellSize{(area.x - 2 * kMargin - kSpacing * (size.x - 1)) / size.x,
                                   (area.y - 2 * kMargin - kSpacing * (size.y - 1)) / size.y};
    auto place = [&](engine::Node& node, int x, int y) {
        engine::RectTransform& rect = node.Rect();
        // Anchored to the parent's top left corner with the pivot in the middle, so the position
        // is the cell's centre and y runs negative downwards. In the example above column 1 is
        // centred at 10 + 101 + 48 = 159. A cell and its background line up only if "Grid" and
        // "GridBG" share that corner.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta(cellSize);
        rect.SetAnchoredPosition({kMargin + x * (cellSize.x + kSpacing) + cellSize.x / 2,
                                  -(kMargin + y * (cellSize.y + kSpacing) + cellSize.y / 2)});
    };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int number = x + size.x * y;
            if (RuneMono* view = _views[number].Get()) place(view->GetNode(), x, y);
            if (engine::Node* bg = _backgrounds[number].Get()) place(*bg, x, y);
        }
    }
}

// Cells whose view is gone are skipped, so the returned pointers are live at the time of the call;
// do not keep them.
std::vector<RuneMono*> BattleMainRunePlatformLayer::StressedViews() const {
    std::vector<RuneMono*> lit;
    for (const auto& [number, view] : _views) {
        if (RuneMono* live = view.Get(); live != nullptr && live->IsStressState()) lit.push_back(live);
    }
    return lit;
}

// Both parameters are taken by value because the coroutine outlives the call that starts it. The
// earlier picks are only compared by address, not read.
engine::Routine BattleMainRunePlatformLayer::JumpProcesser(std::shared_ptr<BaseRune> rune, std::vector<const BaseRune*> earlierPicks) {
    // The cells of the spin's candidates, by the candidates' cells: a rune placed a moment ago
    // counts before its drop has been shown, as it does for the battle's own timing.
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    std::vector<RuneMono*> candidates;
    if (views != nullptr) {
        for (const std::shared_ptr<BaseRune>& candidate : GameRandomizer::GetCanLottoRuneList()) {
            const bool picked = std::find(earlierPicks.begin(), earlierPicks.end(), candidate.get()) != earlierPicks.end();
            RuneMono* view = views->Item(candidate->Pos());
            // Leaves out runes already picked in this spin, and lists a cell once even if several
            // candidates lie on it.
            if (!picked && view != nullptr && std::find(candidates.begin(), candidates.end(), view) == candidates.end())
                candidates.push_back(view);
        }
    }
    co_await RuneAnimUtils::JumpRandom(candidates, candidates.size() > 1 ? kJumpsOverSeveral : kJumpsOverOne, true);
    // The battle may have ended while the light jumped.
    views = RuneMonoPlatform::Current();
    // The platform is fetched again rather than reused from before the wait. Without a view the
    // sound and the final wait still happen, so the routine's length does not depend on it.
    if (RuneMono* view = views != nullptr && rune ? views->Item(rune->Pos()) : nullptr)
        view->OnLottoJumpAnim(RuneAnimUtils::kJumpTime, true);
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::RuneLottoSelected);
    co_await engine::Wait::Seconds(RuneAnimUtils::kJumpTime);
}

void BattleMainRunePlatformLayer::OnBattleStateChanged(const BattleStateChangedEve* e) {
    // InitGrid has to come first, since InitGridSize places only the nodes it recorded.
    if (e->From() == BattleStateEnum::BattleInit && !_built) {
        InitGrid(RunePlatform::MatriSize);
        InitGridSize(RunePlatform::MatriSize);
    }
    // The light left on the chosen cells stays through the round and is taken off here.
    if (e->To() == BattleStateEnum::RoleRoundEnd) {
        if (const RuneMonoPlatform* views = RuneMonoPlatform::Current()) {
            for (RuneMono* view : views->OwnedRuneMonoList()) view->ClearJumpSelectState();
        }
    }
}

void BattleMainRunePlatformLayer::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // Either rune can give the cell: the new one if there is one, otherwise the old one. With only
    // an old rune, shown is null and its cell is emptied.
    const BaseRune* named = e->Rune() != nullptr ? e->Rune() : e->OldRune();
    RuneMonoPlatform* views = RuneMonoPlatform::Current();
    if (named == nullptr || views == nullptr) return;
    std::shared_ptr<BaseRune> shown = e->Rune() != nullptr ? e->Rune()->weak_from_this().lock() : nullptr;
    views->SetRuneByIndex(CellNumber(named->Pos()), std::move(shown));
}

// Every cell is asked and settles for itself whether it lights; StressedViews then tells which
// did.
void BattleMainRunePlatformLayer::OnSelectedRune(const SelectedRuneEve*) {
    for (const auto& [number, view] : _views) {
        if (RuneMono* live = view.Get()) live->TryStress();
    }
}

// Runs both before and after an insertion, so it must stay harmless on cells that are already
// clear.
void BattleMainRunePlatformLayer::ClearAllStress() {
    for (const auto& [number, view] : _views) {
        if (RuneMono* live = view.Get()) live->ClearStressState();
    }
}

void BattleMainRunePlatformLayer::OnRuneBeforeInsert(const RuneBeforeInsertToPlatformEve*) { ClearAllStress(); }

void BattleMainRunePlatformLayer::OnInsertedRune(const InsertedRuneToPlatformEve*) { ClearAllStress(); }
