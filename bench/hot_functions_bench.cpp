#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "../tests/test_support.hpp"
#include "conversion.hpp"
#include "decimal_to_float.hpp"
#include "display.hpp"
#include "entry_reading.hpp"
#include "input_stream.hpp"

namespace {

// Entries like the whole-program benchmark's: integers up to 1000 and three-decimal diameters.
std::string ordinary_entries(int count) {
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            text += std::to_string(random() % 1000 + 1);
        } else {
            const unsigned thousandths = 100 + random() % 29901;
            text += std::to_string(thousandths / 1000) + "." +
                    std::to_string(1000 + thousandths % 1000).substr(1);
        }
        text += '\n';
    }
    return text;
}

void read_and_evaluate(benchmark::State& state, const std::string& text, int count) {
    for (auto _ : state) {
        caliber::testing::StringSource source(text);
        caliber::InputStream in(source);
        caliber::DecimalEntry entry;
        for (int i = 0; i < count; ++i) {
            caliber::read_value(in, entry);
            benchmark::DoNotOptimize(caliber::decimal_to_float(entry));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadOrdinaryValues(benchmark::State& state) {
    static const std::string text = ordinary_entries(10000);
    read_and_evaluate(state, text, 10000);
}
BENCHMARK(BM_ReadOrdinaryValues);

void BM_ReadHardValues(benchmark::State& state) {
    // Near a tie or long: these take the exact path.
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 1000; ++i)
            t += "2.1019476964872256e-45\n1.00000000000000000000000000001\n";
        return t;
    }();
    read_and_evaluate(state, text, 2000);
}
BENCHMARK(BM_ReadHardValues);

std::vector<float> sample_values() {
    std::mt19937 random(11);
    std::vector<float> values;
    for (int i = 0; i < 4096; ++i) values.push_back(static_cast<float>(random() % 30000) / 1000.0f);
    return values;
}

void BM_CaliberToDiameter(benchmark::State& state) {
    const auto values = sample_values();
    for (auto _ : state) {
        for (const float v : values) benchmark::DoNotOptimize(caliber::caliber_to_diameter(v));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_CaliberToDiameter);

void BM_DiameterToCaliber(benchmark::State& state) {
    const auto values = sample_values();
    for (auto _ : state) {
        for (const float v : values) benchmark::DoNotOptimize(caliber::diameter_to_caliber(v));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_DiameterToCaliber);

void BM_FormatDiameter(benchmark::State& state) {
    const auto values = sample_values();
    char out[caliber::DISPLAY_CAPACITY];
    for (auto _ : state) {
        for (const float v : values) benchmark::DoNotOptimize(caliber::format_diameter(v, out));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FormatDiameter);

void BM_FormatCaliber(benchmark::State& state) {
    auto values = sample_values();
    for (float& v : values) v *= 40.0f;
    char out[caliber::DISPLAY_CAPACITY];
    for (auto _ : state) {
        for (const float v : values) benchmark::DoNotOptimize(caliber::format_caliber(v, out));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FormatCaliber);

}  // namespace
