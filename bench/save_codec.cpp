// Save codec throughput on a 10 MB menu stream (100,000 light rows), next to a plain memcpy
// of the same bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "progression/save/nrbf_reader.hpp"
#include "progression/save/nrbf_writer.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/record_graph.hpp"

namespace {

using progression::DataToSaveMenu;

const DataToSaveMenu& Menu() {
    static const DataToSaveMenu menu = [] {
        DataToSaveMenu m;
        m.shopGunsData.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            progression::ShopGunsData row;
            row.weaponUpgradeHolder->level = i % 5;
            row.name = "Synthetic weapon row " + std::to_string(i);
            row.name.resize(52, '.');
            row.price = static_cast<float>(i) * 1.5f;
            row.isUnlocked = i % 3 == 0;
            row.upgradePrice = 300.0f + static_cast<float>(i % 7) * 300.0f;
            m.shopGunsData.push_back(std::move(row));
        }
        return m;
    }();
    return menu;
}

const std::vector<std::uint8_t>& Stream() {
    static const std::vector<std::uint8_t> bytes = progression::save::EncodeMenu(Menu());
    return bytes;
}

void Throughput(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Stream().size()));
    state.SetLabel(std::to_string(Stream().size() / 1000) + " kB stream");
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<std::uint8_t> copy(Stream().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), Stream().data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Throughput(state);
}

// Records to bytes: building the object graph and writing the stream.
void BM_WriteMenu(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(progression::save::EncodeMenu(Menu()));
    Throughput(state);
}

// Bytes to records: reading the stream and mapping the graph to records.
void BM_ReadMenu(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(progression::save::DecodeMenu(Stream()));
    Throughput(state);
}

// The stream layer alone, graph to bytes and back.
void BM_WriteStream(benchmark::State& state) {
    const auto graph = progression::save::MenuToGraph(Menu());
    for (auto _ : state) benchmark::DoNotOptimize(progression::save::WriteStream(graph));
    Throughput(state);
}

void BM_ReadStream(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(progression::save::ReadStream(Stream()));
    Throughput(state);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
