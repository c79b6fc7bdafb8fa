// Scrolling a recycling list of 10,000 rows, one frame per step: the content moves 37 units a
// frame (a steady fling that crosses a row edge every few frames), down to row 9,900 and back up
// to row 100, so every frame is a scrolled frame inside the list. The scroll view reports the
// move in its late update and the list re-binds the views that crossed an edge. Reports
// allocations and re-bound rows per scrolled frame.
//   BM_RecyclingListScroll    rows that only take their assignment: the list's own cost
//   BM_LeaderboardRowsScroll  the leaderboard's real rows (sprites, three texts re-laid out)

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AllocationCounter.h"
#include "engine/assets/Assets.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/GameLauncher.h"
#include "screens/leaderboard/LeaderBoardRecyclingListView.h"

namespace {

constexpr int kRows = 10000;
constexpr float kStepPerFrame = 37;

// A row view that only takes its assignment, counting them.
long long g_assignments = 0;
class BareRow final : public RecyclingListViewItem<RankData> {
public:
    void NotifyCurrentAssignment(RecyclingListView<RankData>* v, int row, const RankData& data) override {
        RecyclingListViewItem<RankData>::NotifyCurrentAssignment(v, row, data);
        ++g_assignments;
    }
};

std::string ListJson(const std::string& rowTemplate) {
    return R"({"name": "List", "rect": {"sizeDelta": [860, 1100]},
      "components": [{"type": "LeaderBoardRecyclingListView", "scrollRect": "Scroll",
                      "childObjPrefab": "Scroll/Viewport/Content/Item", "childTemplate": ")" + rowTemplate + R"("}],
      "children": [{"name": "Scroll", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
                        "inertia": false, "movementType": "Unrestricted"}],
        "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 0]},
          "components": [{"type": "RectMask"}],
          "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
            "children": [{"template": ")" + rowTemplate + R"(", "name": "Item",
                          "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5], "sizeDelta": [820, 110]}}]}]}]}]})";
}

// A list of kRows rows in its own Runtime, over the shipped assets and a temporary profile.
class ListScene {
public:
    ListScene(benchmark::State& state, const std::string& rowTemplate) {
        _dir = std::filesystem::temp_directory_path() /
               ("rr-list-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(_dir / "assets" / "Bench");
        std::ofstream(_dir / "assets" / "Bench" / "BareRow.json")
            << R"({"name": "BareRow", "rect": {"sizeDelta": [820, 110]}, "components": [{"type": "BenchBareRow"}]})";
        engine::Assets::SetRoots({_dir / "assets", RR_ASSET_DIR, RR_GENERATED_ASSET_DIR});
        std::string error;
        if (!engine::Prefs::Open(_dir / "prefs.sqlite", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::ImageDecoder::Set(std::make_unique<engine::SdlImageDecoder>());
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        GameLauncher::RegisterGameComponents(registry);
        registry.RegisterType<BareRow>("BenchBareRow");
        _runtime = std::make_unique<engine::Runtime>();
        engine::Tweens::Install(*_runtime);

        for (int i = 0; i < kRows; ++i) _rows.push_back({i + 1, "p" + std::to_string(i + 1), "玩家" + std::to_string(i + 1), kRows - i});
        engine::Node* root = engine::Templates::InstantiateJson(nlohmann::json::parse(ListJson(rowTemplate)), "bench list", nullptr, &error);
        if (!root) {
            state.SkipWithError(error.c_str());
            return;
        }
        _list = root->GetComponent<LeaderBoardRecyclingListView>();
        _list->SetData(&_rows);
        _runtime->StepHeadless(3);
        // One pass over the whole list first, so every lazily grown buffer has its final size.
        for (int i = 0; i < 2000; ++i) Scroll();
    }

    ~ListScene() {
        _runtime.reset();
        engine::ImageDecoder::Set(nullptr);
        engine::GlobalState::ResetAll();
        engine::Prefs::Close();
        engine::Assets::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    bool Ready() const { return _list != nullptr; }

    // One frame with the content moved on by kStepPerFrame, turning at rows 100 and 9,900.
    void Scroll() {
        engine::Node* content = _list->ScrollRect()->Content();
        engine::Vector2 position = content->Rect().AnchoredPosition();
        const float rowHeight = _list->RowHeight();
        if (position.y > rowHeight * (kRows - 100)) _direction = -1;
        if (position.y < rowHeight * 100) _direction = 1;
        position.y += _direction * kStepPerFrame;
        content->Rect().SetAnchoredPosition(position);
        _runtime->StepHeadless();
    }


private:
    std::filesystem::path _dir;
    std::unique_ptr<engine::Runtime> _runtime;
    std::vector<RankData> _rows;
    LeaderBoardRecyclingListView* _list = nullptr;
    float _direction = 1;
};

void Measure(benchmark::State& state, const std::string& rowTemplate) {
    ListScene scene(state, rowTemplate);
    if (!scene.Ready()) return;
    const long long before = bench::allocations.load();
    const long long assigned = g_assignments;
    for (auto _ : state) scene.Scroll();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
    if (g_assignments > assigned) state.counters["rebinds/frame"] = static_cast<double>(g_assignments - assigned) / frames;
    state.counters["rows"] = kRows;
}

void BM_RecyclingListScroll(benchmark::State& state) { Measure(state, "Bench/BareRow"); }
void BM_LeaderboardRowsScroll(benchmark::State& state) { Measure(state, "Prefabs/LeaderBoardItem"); }

BENCHMARK(BM_RecyclingListScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaderboardRowsScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
