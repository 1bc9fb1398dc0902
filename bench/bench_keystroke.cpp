// What one keystroke in the price, cost or fixed-cost field costs: the
// recalculation alone (delete the chart window, read three fields, create and
// feed a new one) and the recalculation with the chart's paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "app/BreakEvenChart.h"
#include "chart/DataChart.h"
#include "platform/core/CString.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

struct Form {
    CWnd dialog, cost, price, fixedCosts, change;
    Form() {
        dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 557, 619), nullptr, 0);
        cost.Create("EDIT", "7", WS_CHILD | WS_VISIBLE, CRect(252, 138, 339, 161), &dialog, 1003);
        price.Create("EDIT", "10", WS_CHILD | WS_VISIBLE, CRect(252, 111, 339, 133), &dialog, 1002);
        fixedCosts.Create("EDIT", "100", WS_CHILD | WS_VISIBLE, CRect(252, 164, 339, 187), &dialog, 1004);
        change.Create("EDIT", "5", WS_CHILD | WS_VISIBLE, CRect(252, 190, 339, 213), &dialog, 1011);
        g_rcChart = CRect(120, 232, 530, 476);
        QApplication::processEvents();
    }
    BreakEvenFields Fields() { return {&cost, &price, &fixedCosts, &change}; }
};

void BM_Recalculation(benchmark::State& state) {
    Form form;
    for (auto _ : state) {
        RecalculateBreakEven(&form.dialog, form.Fields());
        benchmark::DoNotOptimize(g_pDataChart);
    }
}
BENCHMARK(BM_Recalculation)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeWithPaint(benchmark::State& state) {
    Form form;
    for (auto _ : state) {
        RecalculateBreakEven(&form.dialog, form.Fields());
        platform::qt::WidgetOf(g_pDataChart)->repaint();
    }
}
BENCHMARK(BM_KeystrokeWithPaint)->Unit(benchmark::kMicrosecond);

// The two "%.2f" texts every recalculation formats (legend name, x-axis title).
void BM_LegendAndAxisTexts(benchmark::State& state) {
    double breakEven = 100.0 / 3.0;
    for (auto _ : state) {
        CString name, title;
        name.Format("Break-Even: %.2f", breakEven);
        title.Format("Stückzahl * %.2f", breakEven / 100.0);
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(title);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LegendAndAxisTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
