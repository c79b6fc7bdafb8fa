// Configuration table lookups: Item(id) on a built index (the constant-time path every rune and
// text lookup takes), and the first use of a table, which pays for building its index.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/ConfigData/Conf_Language.h"
#include "config/ConfigData/Conf_Rune.h"

using namespace ConfigData;

namespace {

std::vector<Conf_Rune_Struct> MakeRunes(int count) {
    std::vector<Conf_Rune_Struct> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int id = 1000 + i;
        rows.emplace_back(id, Conf_RuneType_Enum::ORE, Conf_RuneColorType_Enum::WHITE,
                          Conf_Qualitytype_Enum::QUALITY_WHITE, 0, std::vector<int>{}, 1 + i % 10, 0, 0,
                          std::vector<int>{i % 17}, 100, std::vector<Conf_RuneLottoType_Enum>{}, 3100000 + id,
                          3200000 + id, 0, "rune_" + std::to_string(id));
    }
    return rows;
}

std::vector<Conf_Language_Struct> MakeTexts(int count) {
    std::vector<Conf_Language_Struct> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.emplace_back(1000000 + i * 7, "第" + std::to_string(i) + "条文本：{0}",
                          "Text " + std::to_string(i) + ": {0}");
    }
    return rows;
}

// Item(id) over every id of the table in a scattered order, index already built.
template <class Table, class Rows>
void LookupLoop(benchmark::State& state, const Table& table, const Rows& rows) {
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) ids.push_back(rows[(i * 7919) % rows.size()].id());
    table.Item(ids.front());  // builds the index outside the timed loop
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Item(ids[next]));
        next = next + 1 == ids.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RuneItemLookup(benchmark::State& state) {
    const auto rows = MakeRunes(static_cast<int>(state.range(0)));
    const Conf_Rune table(rows);
    LookupLoop(state, table, rows);
}
BENCHMARK(BM_RuneItemLookup)->Arg(20)->Arg(200)->Arg(2000);

void BM_LanguageItemLookup(benchmark::State& state) {
    const auto rows = MakeTexts(static_cast<int>(state.range(0)));
    const Conf_Language table(rows);
    LookupLoop(state, table, rows);
}
BENCHMARK(BM_LanguageItemLookup)->Arg(200)->Arg(2000)->Arg(20000);

// A missing id (callers test for nullptr): the miss path of the same map.
void BM_LanguageItemMiss(benchmark::State& state) {
    const auto rows = MakeTexts(2000);
    const Conf_Language table(rows);
    table.Item(0);
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Item(id));
        id += 7;  // texts use multiples of 7 past 1000000; these ids stay below
        if (id > 999999) id = 1;
    }
}
BENCHMARK(BM_LanguageItemMiss);

// First use: a freshly built table's first Item(id) builds its id → row index.
void BM_LanguageFirstUseIndexBuild(benchmark::State& state) {
    const auto rows = MakeTexts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Conf_Language>(rows);
        state.ResumeTiming();
        benchmark::DoNotOptimize(table->Item(rows.back().id()));
        state.PauseTiming();  // the table's destruction is not part of the first use
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LanguageFirstUseIndexBuild)->Arg(200)->Arg(2000)->Arg(20000);

void BM_RuneFirstUseIndexBuild(benchmark::State& state) {
    const auto rows = MakeRunes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Conf_Rune>(rows);
        state.ResumeTiming();
        benchmark::DoNotOptimize(table->Item(rows.back().id()));
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RuneFirstUseIndexBuild)->Arg(20)->Arg(200)->Arg(2000);

}  // namespace
