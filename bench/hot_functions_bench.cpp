/*
 * Times reading, unit conversion and formatting separately under Google Benchmark. Input is built
 * before the timed loop from fixed seeds or literals, so every run works on the same data, and
 * throughput is reported per item. The two reading benchmarks hand their text and its entry count
 * to one shared loop; the others take the function under test as a template argument and run it
 * over a common set of sample floats.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "number/conversion.hpp"
#include "number/display.hpp"
#include "stream/input_stream.hpp"
#include "stream/stream_reading.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace {

// Entries like the whole-program benchmark's: integers up to 1000 and three-decimal diameters.
std::string ordinary_entries(int count) {
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            text += std::to_string(random() % 1000 + 1);
        } else {
            const auto thousandths = static_cast<unsigned>(100 + random() % 29901);
            // Adding 1000 and cutting the first digit keeps the fraction's leading zeros: 5007
            // gives "5", "." and "1007" without its 1, so 5.007.
            text += std::to_string(thousandths / 1000) + "." +
                    std::to_string(1000 + thousandths % 1000).substr(1);
        }
        text += '\n';
    }
    return text;
}

// `count` must match the number of entries in `text`, since it sets both the reads per pass and
// the items reported. Reading uses the stream up, so each pass builds a new source and stream,
// inside the timing.
void read_and_evaluate(benchmark::State& state, const std::string& text, int count) {
    for (auto _ : state) {
        caliber::testing::StringSource source(text);
        caliber::InputStream in(source);
        float value = 0.0f;
        for (int i = 0; i < count; ++i) {
            caliber::read_value(in, value);
            benchmark::DoNotOptimize(value);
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
    // 1000 rounds of two entries each.
    read_and_evaluate(state, text, 2000);
}
BENCHMARK(BM_ReadHardValues);

// Values from 0 to 29.999 in steps of a thousandth: a draw that leaves 12345 gives 12.345.
std::vector<float> sample_values() {
    std::mt19937 random(11);
    std::vector<float> values;
    for (int i = 0; i < 4096; ++i) values.push_back(static_cast<float>(random() % 30000) / 1000.0f);
    return values;
}

template <float (*convert)(float)>
void BM_Convert(benchmark::State& state) {
    const auto values = sample_values();
    for (auto _ : state) {
        for (const float v : values) benchmark::DoNotOptimize(convert(v));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Convert<caliber::caliber_to_diameter>)->Name("BM_CaliberToDiameter");
BENCHMARK(BM_Convert<caliber::diameter_to_caliber>)->Name("BM_DiameterToCaliber");

template <std::size_t (*format)(float, char*)>
void BM_Format(benchmark::State& state) {
    const auto values = sample_values();
    char out[caliber::DISPLAY_CAPACITY];
    for (auto _ : state) {
        // Every call overwrites the same buffer; the returned length is what is kept from being
        // optimised away.
        for (const float v : values) benchmark::DoNotOptimize(format(v, out));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Format<caliber::format_tenths>)->Name("BM_FormatDiameter");
BENCHMARK(BM_Format<caliber::format_units>)->Name("BM_FormatCaliber");

}  // namespace
