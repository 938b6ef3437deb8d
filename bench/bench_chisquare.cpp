// The evenness of one number drawn from 1..45, ten million times: the draw
// generator's (output mod 45) + 1 against the system generator's unbiased
// draw. Each benchmark reports the chi-square statistic of the counts (44
// degrees of freedom: about 44 for an even draw, above 60.5 in only 5% and
// above 68.7 in only 1% of even runs) and how much more often 1..8 came up
// than 9..45 (32768 = 45 * 728 + 8, so the generator's modulo favours 1..8 by
// 1 in 728). The figures are printed, not checked.
#include "model/LcgNumbers.h"
#include "model/SystemNumbers.h"

#include <array>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int Range = 45;
constexpr int Draws = 10'000'000;
// The draw's own seed, milliseconds since midnight UTC, below this.
constexpr std::uint32_t SeedsPerDay = 86'400'000;

void countDraws(benchmark::State& state, const std::function<std::int32_t(int)>& draw)
{
    std::array<std::int64_t, Range + 1> counts{};
    for (auto _ : state) {
        counts.fill(0);
        for (int i = 0; i < Draws; ++i)
            ++counts[draw(i)];
    }
    const double expected = double(Draws) / Range;
    double chiSquare = 0;
    double low = 0;
    double rest = 0;
    for (int n = 1; n <= Range; ++n) {
        const double d = double(counts[n]) - expected;
        chiSquare += d * d / expected;
        (n <= 8 ? low : rest) += double(counts[n]);
    }
    state.counters["chi_square"] = chiSquare;
    // Per mille: (mean count of 1..8) / (mean count of 9..45) - 1.
    state.counters["low_excess_permille"] = ((low / 8) / (rest / (Range - 8)) - 1) * 1000;
}

// One long run of the generator from one seed.
void DrawGeneratorStream(benchmark::State& state)
{
    LcgNumbers numbers(45296789);
    countDraws(state, [&](int) { return numbers.number(Range); });
}

// The first number after each of ten million seeds spread over the day, as
// the draw takes it: seeded anew from the clock at every draw.
void DrawGeneratorTimeOfDaySeeds(benchmark::State& state)
{
    countDraws(state, [](int i) {
        LcgNumbers numbers(std::uint32_t(std::uint64_t(i) * SeedsPerDay / Draws));
        return numbers.number(Range);
    });
}

void SystemGenerator(benchmark::State& state)
{
    SystemNumbers numbers;
    countDraws(state, [&](int) { return numbers.number(Range); });
}

} // namespace

BENCHMARK(DrawGeneratorStream)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawGeneratorTimeOfDaySeeds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SystemGenerator)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
