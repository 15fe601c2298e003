// The game's JSON reader (which counts the nesting while it parses) beside the library's plain
// parse of the same text: every JSON file of the game's assets, and a long record of 400,000
// joystick events (about 16 MB, the most a script may hold), where a reader that walked the
// enclosing list at each object's end would take seconds instead of a fraction of one.

#include "engine/data/json_reader.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& AssetTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(TW_ASSETS_DIR)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out.push_back(text.str());
        }
        return out;
    }();
    return texts;
}

const std::string& LongRecord() {
    static const std::string text = [] {
        std::string out = "{\"seed\": 1, \"events\": [";
        for (int frame = 0; frame < 400000; ++frame) {
            out += frame == 0 ? "\n  " : ",\n  ";
            const double move = static_cast<double>(frame % 2001 - 1000) / 1000;
            out += "{\"frame\": " + std::to_string(frame) + ", \"move\": " + std::to_string(move) +
                   "}";
        }
        return out + "\n]}";
    }();
    return text;
}

void SetBytes(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
}

std::size_t AssetBytes() {
    std::size_t bytes = 0;
    for (const std::string& text : AssetTexts()) bytes += text.size();
    return bytes;
}

void BM_AssetsParsePlain(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : AssetTexts()) {
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
    }
    SetBytes(state, AssetBytes());
}

void BM_AssetsReadJson(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : AssetTexts()) {
            benchmark::DoNotOptimize(engine::ParseJson(text, "asset"));
        }
    }
    SetBytes(state, AssetBytes());
}

void BM_LongRecordParsePlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(LongRecord()));
    SetBytes(state, LongRecord().size());
}

void BM_LongRecordReadJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(LongRecord(), "record"));
    SetBytes(state, LongRecord().size());
}

BENCHMARK(BM_AssetsParsePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssetsReadJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongRecordParsePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongRecordReadJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
