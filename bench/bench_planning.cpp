// One keystroke in the main window's price field with the planning window
// open: the chart rebuilt, the planning figures recalculated, and everything
// that changed painted (the new chart, the result rows, the sensitivity table,
// the tornado chart and the comparison's current column); the same with two
// files compared; beside it the same keystroke with the planning window
// closed, and the planning figures alone.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "analysis/PlanningFigures.h"
#include "app/BreakEvenChart.h"
#include "chart/DataChart.h"
#include "planning/ComparisonTable.h"
#include "planning/PlanningDlg.h"
#include "planning/SensitivityTable.h"
#include "planning/TornadoChart.h"
#include "platform/gdi/CBitmapDC.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/QuorvexResources.h"

namespace {

struct Form {
    CWnd dialog, cost, price, fixedCosts, change;
    CPlanningDlg planning{PlanningSource{&price, &cost, &fixedCosts, &change, nullptr}};
    Form() {
        UseQuorvexResources();
        dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 557, 619), nullptr, 0);
        cost.Create("EDIT", "120", WS_CHILD | WS_VISIBLE, CRect(252, 138, 339, 161), &dialog, 1003);
        price.Create("EDIT", "200", WS_CHILD | WS_VISIBLE, CRect(252, 111, 339, 133), &dialog, 1002);
        fixedCosts.Create("EDIT", "2000", WS_CHILD | WS_VISIBLE, CRect(252, 164, 339, 187), &dialog, 1004);
        change.Create("EDIT", "5", WS_CHILD | WS_VISIBLE, CRect(252, 190, 339, 213), &dialog, 1011);
        g_rcChart = CRect(120, 232, 530, 476);
        QApplication::processEvents();
    }
    ~Form() {
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }
    // Two prices in turn, so every keystroke changes every figure.
    void Keystroke(bool withPlanning) {
        price.SetWindowText(++count % 2 ? "201" : "200");
        RecalculateBreakEven(&dialog, BreakEvenFields{&cost, &price, &fixedCosts, &change});
        if (withPlanning) planning.Recalculate();
        QApplication::processEvents();
    }
    int count = 0;
};

void BM_KeystrokeWithPlanningOpen(benchmark::State& state) {
    Form form;
    form.planning.Open(&form.dialog);
    form.planning.m_editPlanQuantity.SetWindowText("40");
    form.planning.m_editTargetProfit.SetWindowText("1200");
    QApplication::processEvents();
    for (auto _ : state) form.Keystroke(true);
}
BENCHMARK(BM_KeystrokeWithPlanningOpen)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeWithTwoFilesCompared(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorvex-bench-comparison";
    std::filesystem::create_directories(folder);
    const char* prices[] = {"180", "250"};
    for (int i = 0; i < 2; ++i)
        std::ofstream(folder / ("Fall" + std::to_string(i) + ".quorvex"))
            << "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Fall\nnotiz=\npreis=" << prices[i]
            << "\nkosten=120\nfixkosten=2.000\npreisaenderung=5\nplanmenge=40\nzielgewinn=\n";
    Form form;
    form.planning.Open(&form.dialog);
    form.planning.m_editPlanQuantity.SetWindowText("40");
    for (int i = 0; i < 2; ++i)
        form.planning.AddComparisonFile((folder / ("Fall" + std::to_string(i) + ".quorvex")).string());
    QApplication::processEvents();
    if (form.planning.ComparisonColumns().size() != 3) state.SkipWithError("the files were not compared");
    for (auto _ : state) form.Keystroke(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeystrokeWithTwoFilesCompared)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeWithoutPlanning(benchmark::State& state) {
    Form form;
    for (auto _ : state) form.Keystroke(false);
}
BENCHMARK(BM_KeystrokeWithoutPlanning)->Unit(benchmark::kMicrosecond);

// The planning window's share without painting: figures, texts and the controls' new texts.
void BM_PlanningRecalculation(benchmark::State& state) {
    Form form;
    form.planning.Open(&form.dialog);
    form.planning.m_editPlanQuantity.SetWindowText("40");
    QApplication::processEvents();
    int count = 0;
    for (auto _ : state) {
        form.price.SetWindowText(++count % 2 ? "201" : "200");
        form.planning.Recalculate();
    }
    QApplication::processEvents();
}
BENCHMARK(BM_PlanningRecalculation)->Unit(benchmark::kMicrosecond);

// The two drawings alone, into a picture of the window's size.
void BM_SensitivityTablePaint(benchmark::State& state) {
    const PlanningFigures figures = ComputePlanning({200, 120, 2000, 40.0, 1200.0});
    CBitmapDC dc(417, 185);
    for (auto _ : state) DrawSensitivityTable(dc, CRect(0, 0, 417, 185), figures, kPlanningFontHeight);
}
BENCHMARK(BM_SensitivityTablePaint)->Unit(benchmark::kMicrosecond);

void BM_TornadoPaint(benchmark::State& state) {
    const PlanningFigures figures = ComputePlanning({200, 120, 2000, 40.0, 1200.0});
    CBitmapDC dc(417, 120);
    for (auto _ : state) DrawTornadoChart(dc, CRect(0, 0, 417, 120), figures.tornado, kPlanningFontHeight);
}
BENCHMARK(BM_TornadoPaint)->Unit(benchmark::kMicrosecond);

void BM_ComparisonTablePaint(benchmark::State& state) {
    const std::vector<ComparisonColumn> columns = {
        ComputeComparisonColumn("Aktuell", ReadCalculationTexts({"200", "120", "2000", "5", "40", "1200"})),
        ComputeComparisonColumn("Datei 1: Fall", ReadCalculationTexts({"180", "120", "2.000", "5", "40", ""})),
        ComputeComparisonColumn("Datei 2: Fall", ReadCalculationTexts({"250", "120", "2.000", "5", "40", ""})),
    };
    CBitmapDC dc(729, 212);
    for (auto _ : state) DrawComparisonTable(dc, CRect(0, 0, 729, 212), columns, kPlanningFontHeight);
}
BENCHMARK(BM_ComparisonTablePaint)->Unit(benchmark::kMicrosecond);

void BM_PlanningFigures(benchmark::State& state) {
    const PlanningInputs inputs{200, 120, 2000, 40.0, 1200.0};
    for (auto _ : state) benchmark::DoNotOptimize(ComputePlanning(inputs));
}
BENCHMARK(BM_PlanningFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
