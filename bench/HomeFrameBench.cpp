// One frame of a home-screen-sized UI: the frame loop's update and mesh rebuild, the draw list
// built from the scene and drawn by the software renderer into a 540 × 960 picture (the default
// window). The UI stands in for the home screen: 60 graphics (full-screen background, panels,
// buttons, 24 icon images of one atlas) and about 400 glyphs in 14 text labels. Reports
// graphics, glyph quads, batches and allocations per frame.
//   BM_HomeFrameStatic   nothing changes: what an idle home screen costs
//   BM_HomeFrameAllDirty every graphic rebuilds its mesh each frame (the worst case)
//   BM_DrawListBuild     only the draw-list build of the static screen

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace {

using namespace engine;

struct HomeUi {
    std::vector<Graphic*> graphics;
};

Node& Box(Node& parent, Vector2 position, Vector2 size) {
    Node& node = Node::Create("Box", &parent);
    node.Rect().SetAnchoredPosition(position);
    node.Rect().SetSizeDelta(size);
    return node;
}

Text& Label(HomeUi& ui, Node& parent, Vector2 position, Vector2 size, int fontSize, const std::string& text) {
    Text& label = Box(parent, position, size).AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetText(text);
    ui.graphics.push_back(&label);
    return label;
}

HomeUi BuildHomeUi() {
    HomeUi ui;
    Node& screen = Node::Create("HomeMainUIView");
    screen.AddComponent<Canvas>();
    Node& background = Node::Create("Background", &screen);
    background.Rect().SetAnchors({0, 0}, {1, 1});
    background.Rect().SetSizeDelta({0, 0});
    ui.graphics.push_back(&background.AddComponent<Graphic>());

    std::vector<std::uint8_t> pixels(128 * 128 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37);
    const TexturePtr atlas = Texture::FromPixels(128, 128, std::move(pixels));
    const std::shared_ptr<const Sprite> icon = Sprite::Create("Icon", atlas);

    Label(ui, screen, {0, 700}, {900, 160}, 96, "符文转轮");
    Label(ui, screen, {0, 580}, {900, 60}, 36, "Rune Reel — 第 12 关 最高记录 345");
    for (int i = 0; i < 24; ++i) {
        Node& cell = Box(screen, {-375.0f + 150.0f * (i % 6), 380.0f - 150.0f * (i / 6)}, {130, 130});
        ui.graphics.push_back(&cell.AddComponent<Graphic>());
        Image& image = Box(cell, {0, 0}, {110, 110}).AddComponent<Image>();
        image.SetSprite(icon);
        ui.graphics.push_back(&image);
    }
    const char* buttons[] = {"开始战斗 Start", "继续 Continue", "排行榜 Ranking", "设置 Settings"};
    for (int i = 0; i < 4; ++i) {
        Node& button = Box(screen, {0, -300.0f - 140.0f * i}, {600, 110});
        ui.graphics.push_back(&button.AddComponent<Graphic>());
        Label(ui, button, {0, 0}, {560, 100}, 48, buttons[i]);
    }
    for (int i = 0; i < 8; ++i) {
        Label(ui, screen, {0, -860.0f + 24.0f * i}, {1000, 24}, 20,
              "提示: 每次转动随机选出三个符文, 组合触发技能。Tip: three runes per spin " + std::to_string(i));
    }
    return ui;
}

int QuadCount(const DrawList& list) { return static_cast<int>(list.Vertices().size() / 4); }

struct Fixture {
    Runtime runtime;
    std::unique_ptr<SdlRenderer> renderer;
    HomeUi ui;

    explicit Fixture(benchmark::State& state) {
        std::string error;
        renderer = SdlRenderer::Offscreen(540, 960, error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        FontLibrary::SetRasterScale(renderer->Viewport().Scale());
        ui = BuildHomeUi();
    }
};

void ReportFrame(benchmark::State& state, const Fixture& fixture, const DrawList& list, long long allocations) {
    state.counters["graphics"] = static_cast<double>(fixture.ui.graphics.size());
    state.counters["quads"] = QuadCount(list);
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void RunFrames(benchmark::State& state, bool allDirty) {
    Fixture fixture(state);
    if (!fixture.renderer) return;
    RenderSystem render(fixture.runtime, *fixture.renderer);
    fixture.runtime.StepHeadless(3);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (allDirty) {
            for (Graphic* graphic : fixture.ui.graphics) graphic->SetVerticesDirty();
        }
        fixture.runtime.StepHeadless();
    }
    ReportFrame(state, fixture, render.LastList(), bench::allocations.load() - before);
}

void BM_HomeFrameStatic(benchmark::State& state) { RunFrames(state, false); }
void BM_HomeFrameAllDirty(benchmark::State& state) { RunFrames(state, true); }

void BM_DrawListBuild(benchmark::State& state) {
    Fixture fixture(state);
    if (!fixture.renderer) return;
    fixture.runtime.StepHeadless(3);
    DrawListBuilder builder;
    DrawList list;
    builder.Build(fixture.runtime, list);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        builder.Build(fixture.runtime, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    ReportFrame(state, fixture, list, bench::allocations.load() - before);
}

BENCHMARK(BM_HomeFrameStatic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameAllDirty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
