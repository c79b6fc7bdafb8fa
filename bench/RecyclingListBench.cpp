// Scrolling a recycling list of 10,000 rows, one frame per step: the content moves 37 units a
// frame (a steady fling, crossing a row edge every few frames and wrapping back to the top at
// the end), the scroll view reports the move in its late update and the list re-binds the views
// that crossed an edge. Reports allocations per scrolled frame.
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
#include "core/archive/PlayerData.h"
#include "engine/assets/Assets.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scene/GameLauncher.h"
#include "screens/leaderboard/LeaderBoardRecyclingListView.h"

namespace {

constexpr int kRows = 10000;
constexpr float kStepPerFrame = 37;

// A row view that only takes its assignment.
class BareRow final : public RecyclingListViewItem<RankData> {};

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
        PlayerData::ResetForTests();
        engine::Prefs::Close();
        engine::Assets::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    bool Ready() const { return _list != nullptr; }

    // One frame with the content moved on by kStepPerFrame, back to the top after the end.
    void Scroll() {
        engine::Node* content = _list->ScrollRect()->Content();
        engine::Vector2 position = content->Rect().AnchoredPosition();
        position.y += kStepPerFrame;
        if (position.y > content->Rect().Size().y) position.y = 0;
        content->Rect().SetAnchoredPosition(position);
        _runtime->StepHeadless();
    }


private:
    std::filesystem::path _dir;
    std::unique_ptr<engine::Runtime> _runtime;
    std::vector<RankData> _rows;
    LeaderBoardRecyclingListView* _list = nullptr;
};

void Measure(benchmark::State& state, const std::string& rowTemplate) {
    ListScene scene(state, rowTemplate);
    if (!scene.Ready()) return;
    const long long before = bench::allocations.load();
    for (auto _ : state) scene.Scroll();
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["rows"] = kRows;
}

void BM_RecyclingListScroll(benchmark::State& state) { Measure(state, "Bench/BareRow"); }
void BM_LeaderboardRowsScroll(benchmark::State& state) { Measure(state, "Prefabs/LeaderBoardItem"); }

BENCHMARK(BM_RecyclingListScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaderboardRowsScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
