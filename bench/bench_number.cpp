// Writing the program's numbers: the fixed-point conversion and the German
// form the windows, the report and the planning window show.
#include <cmath>
#include <limits>

#include <benchmark/benchmark.h>

#include "platform/core/FixedPoint.h"
#include "util/NumberFormat.h"

namespace {

// What a keystroke typically writes: prices, quantities, ratios, and the
// far ends a user can type or a division can give.
const double kTypical[] = {12.0,
                           7.0,
                           1000.0,
                           333.33333333333331,
                           0.41666666666666669,
                           1234567.89,
                           -250.125,
                           99.995,
                           1.115,
                           2400.0,
                           1e-7,
                           1e15,
                           1e300,
                           -0.0,
                           0.125,
                           -19999.999999999996,
                           5e-324,
                           123456789012.34};

void BM_FixedPointText(benchmark::State& state) {
    for (auto _ : state)
        for (const double value : kTypical) benchmark::DoNotOptimize(platform::FixedPointText(value, 2));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kTypical)));
}
BENCHMARK(BM_FixedPointText);

void BM_GermanNumber(benchmark::State& state) {
    for (auto _ : state)
        for (const double value : kTypical) benchmark::DoNotOptimize(GermanNumber(value, 2));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kTypical)));
}
BENCHMARK(BM_GermanNumber);

void BM_GroupThousands(benchmark::State& state) {
    for (auto _ : state) {
        CString text("-1234567890,25");
        GroupThousands(text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GroupThousands);

}  // namespace
