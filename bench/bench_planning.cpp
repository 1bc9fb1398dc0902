// One keystroke in the main window's price field with the planning window
// open: a real key event to the main window, the chart rebuilt, the planning
// figures recalculated, and every paint it asks for done before the clock
// stops (the new chart, the edit, the result rows, the sensitivity table, the
// tornado chart and the comparison's current column); the same with two files
// compared, and a digit that leaves every column as wide as it was. Beside
// it the same keystroke with the planning window never opened, and the parts
// alone: the planning recalculation without paint and the drawings into a
// picture.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "analysis/PlanningFigures.h"
#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "planning/ComparisonTable.h"
#include "planning/PlanningDlg.h"
#include "planning/SensitivityTable.h"
#include "planning/TornadoChart.h"
#include "platform/gdi/CBitmapDC.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace {

using platform::qt::WidgetOf;

CWinApp g_app;

// Counts the paints of every widget of the application while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { QApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    long long paints = 0;
};

// The real main window, its profile in a folder of its own, with the price
// 200, cost 120 and fixed costs 2,000; the focus at the end of the price.
struct MainWindow {
    MainWindow() {
        fixtures::EnsureRequiredDataFile();
        dialog = std::make_unique<CQuorvexDlg>();
        dialog->Create(IDD_QUORVEX_DIALOG);
        dialog->m_editPrice.SetWindowText("200");
        dialog->m_editCost.SetWindowText("120");
        dialog->m_editFixedCosts.SetWindowText("2000");
        QApplication::processEvents();
        window = WidgetOf(dialog.get())->windowHandle();
    }
    ~MainWindow() {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void OpenPlanning() {
        dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
        dialog->m_planning.m_editPlanQuantity.SetWindowText("40");
        dialog->m_planning.m_editTargetProfit.SetWindowText("1200");
        QApplication::processEvents();
    }
    void FocusPrice() {
        QWidget* price = WidgetOf(&dialog->m_editPrice);
        price->activateWindow();
        price->setFocus();
        QTest::keyClick(window, Qt::Key_End);
        QApplication::processEvents();
    }
    // Keys typed before the clock runs, so that a keystroke's figure holds no
    // first use of a font or a widget.
    void WarmUp() {
        FocusPrice();
        for (const Qt::Key key : {Qt::Key_9, Qt::Key_Backspace, Qt::Key_9, Qt::Key_Backspace}) {
            QTest::keyClick(window, key);
            QApplication::processEvents();
        }
    }
    // Types a 1 behind the price or takes it away again (200, 2001, 200, ...),
    // so every figure of both windows changes, and paints what that asks for.
    void Keystroke() { Type(++count % 2 ? Qt::Key_1 : Qt::Key_Backspace); }
    // One key to the main window and every paint it asks for. Not inlined, so
    // that callgrind can count it alone (--toggle-collect='*MainWindow::Type*').
    [[gnu::noinline]] void Type(Qt::Key key) {
        QTest::keyClick(window, key);
        QApplication::processEvents();
    }

    fixtures::TempDir profile{"bench-planning"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", profile.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* window = nullptr;
    int count = 0;
};

void RunKeystrokes(benchmark::State& state, MainWindow& main) {
    main.WarmUp();
    PaintCounter counter;
    for (auto _ : state) main.Keystroke();
    // Shows that the paints ran inside the measured loop and were not left for later.
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}

void BM_KeystrokeWithPlanningOpen(benchmark::State& state) {
    MainWindow main;
    main.OpenPlanning();
    RunKeystrokes(state, main);
}
BENCHMARK(BM_KeystrokeWithPlanningOpen)->Unit(benchmark::kMicrosecond);

// The same keystroke where every figure it brings is new, as when a person
// types a price never typed before: before each 1 typed the price is set, off
// the clock, to one not seen yet.
void BM_KeystrokeWithPlanningOpenNewFigures(benchmark::State& state) {
    MainWindow main;
    main.OpenPlanning();
    main.WarmUp();
    PaintCounter counter;
    long long keystrokes = 0;
    int price = 200;
    for (auto _ : state) {
        state.PauseTiming();
        main.dialog->m_editPrice.SetWindowText(std::to_string(++price).c_str());
        QApplication::processEvents();
        main.FocusPrice();
        const long long before = counter.paints;
        state.ResumeTiming();
        main.Type(Qt::Key_1);
        keystrokes += counter.paints - before;
    }
    state.counters["paints"] = benchmark::Counter(static_cast<double>(keystrokes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeWithPlanningOpenNewFigures)->Unit(benchmark::kMicrosecond);

// A digit that changes every figure but no column's width: the price's last
// digit replaced, 200 and 201 in turn (selected off the clock), so that the
// drawings paint only the cells that changed.
void BM_KeystrokeKeepingTheColumns(benchmark::State& state) {
    MainWindow main;
    main.OpenPlanning();
    main.WarmUp();
    PaintCounter counter;
    long long keystrokes = 0;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(main.window, Qt::Key_End);
        QTest::keyClick(main.window, Qt::Key_Left, Qt::ShiftModifier);
        QApplication::processEvents();
        const long long before = counter.paints;
        state.ResumeTiming();
        main.Type(++count % 2 ? Qt::Key_1 : Qt::Key_0);
        keystrokes += counter.paints - before;
    }
    state.counters["paints"] = benchmark::Counter(static_cast<double>(keystrokes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeKeepingTheColumns)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeWithTwoFilesCompared(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorvex-bench-comparison";
    std::filesystem::create_directories(folder);
    const char* prices[] = {"180", "250"};
    for (int i = 0; i < 2; ++i)
        std::ofstream(folder / ("Fall" + std::to_string(i) + ".quorvex"))
            << "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Fall\nnotiz=\npreis=" << prices[i]
            << "\nkosten=120\nfixkosten=2.000\npreisaenderung=5\nplanmenge=40\nzielgewinn=\n";
    MainWindow main;
    main.OpenPlanning();
    for (int i = 0; i < 2; ++i)
        main.dialog->m_planning.AddComparisonFile((folder / ("Fall" + std::to_string(i) + ".quorvex")).string());
    QApplication::processEvents();
    if (main.dialog->m_planning.ComparisonColumns().size() != 3) state.SkipWithError("the files were not compared");
    RunKeystrokes(state, main);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeystrokeWithTwoFilesCompared)->Unit(benchmark::kMicrosecond);

// A keystroke in the planning window's target profit (1,200 and 12,001 in
// turn): the result rows and the comparison change, the table and the tornado
// chart do not and are not painted again.
void BM_KeystrokeInTargetProfit(benchmark::State& state) {
    MainWindow main;
    main.OpenPlanning();
    CEdit& target = main.dialog->m_planning.m_editTargetProfit;
    QWindow* planning = WidgetOf(&main.dialog->m_planning)->windowHandle();
    WidgetOf(&target)->activateWindow();
    WidgetOf(&target)->setFocus();
    QTest::keyClick(planning, Qt::Key_End);
    QApplication::processEvents();
    PaintCounter counter;
    int count = 0;
    for (auto _ : state) {
        QTest::keyClick(planning, ++count % 2 ? Qt::Key_1 : Qt::Key_Backspace);
        QApplication::processEvents();
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeInTargetProfit)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeWithoutPlanning(benchmark::State& state) {
    MainWindow main;
    RunKeystrokes(state, main);
}
BENCHMARK(BM_KeystrokeWithoutPlanning)->Unit(benchmark::kMicrosecond);

// The planning window's share without painting: figures, texts and the
// controls' new texts, after a new plan quantity (40 and 41 in turn).
void BM_PlanningRecalculation(benchmark::State& state) {
    MainWindow main;
    main.OpenPlanning();
    int count = 0;
    for (auto _ : state) main.dialog->m_planning.m_editPlanQuantity.SetWindowText(++count % 2 ? "41" : "40");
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
