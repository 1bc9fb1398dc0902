// The report's outputs for price 10, cost 7 and fixed costs 100: building the
// report with its PDF (one page, and two with the planning page), the chart
// as SVG and as PNG at the dialog's chart size (410 x 244, and at twice the
// pixels), a copy to the clipboard, and the CSV.
#include <benchmark/benchmark.h>

#include "app/ReportCommands.h"
#include "report/BreakEvenReport.h"
#include "report/ReportFiles.h"

namespace {

const ReportInputs kInputs{"10", "7", "100", "10"};
const CSize kChartSize(410, 244);

// Without (0) and with (1) the page "Planung" (a plan of 40 pieces and a
// target profit of 1.200): the difference is what the second page costs.
void BM_ReportPdf(benchmark::State& state) {
    ReportInputs inputs = kInputs;
    if (state.range(0)) {
        inputs.planQuantity = "40";
        inputs.targetProfit = "1.200";
    }
    for (auto _ : state) {
        const BreakEvenReport report = MakeBreakEvenReport(inputs, 1'700'000'000);
        benchmark::DoNotOptimize(ReportPdf(report));
    }
}
BENCHMARK(BM_ReportPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChartSvg(benchmark::State& state) {
    const BreakEvenReport report = MakeBreakEvenReport(kInputs, 1'700'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(ChartSvg(report, kChartSize));
}
BENCHMARK(BM_ChartSvg)->Unit(benchmark::kMillisecond);

void BM_ChartPng(benchmark::State& state) {
    const BreakEvenReport report = MakeBreakEvenReport(kInputs, 1'700'000'000);
    const double scale = static_cast<double>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ChartPng(report, kChartSize, scale));
}
BENCHMARK(BM_ChartPng)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A whole copy: the report, the PNG and the text, handed to the clipboard.
void BM_Copy(benchmark::State& state) {
    for (auto _ : state) {
        const BreakEvenReport report = MakeBreakEvenReport(kInputs, 1'700'000'000);
        benchmark::DoNotOptimize(CopyReport(nullptr, report, kChartSize));
    }
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);

void BM_ReportCsv(benchmark::State& state) {
    const BreakEvenReport report = MakeBreakEvenReport(kInputs, 1'700'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(ReportCsv(report));
}
BENCHMARK(BM_ReportCsv)->Unit(benchmark::kMicrosecond);

}  // namespace
