// One paint of the break-even chart (P = 10, K = 7, F = 100) at the dialog's
// chart size, 410 × 244, into an image: through the window's paint event as
// the window system asks for it, and the chart's own drawing steps alone.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "chart/DataChart.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// Runs the chart's layout and line drawing directly on a given device context, with no paint event
// around them. The layout is worked out anew on each call and so counts in the time.
class ChartSteps : public CDataChart {
public:
    void DrawInto(CDC& dc) {
        CalcLayout();
        DrawLineChart(dc);
    }
};

// The chart is declared after its parent window and is therefore destroyed before it.
struct BreakEvenChart {
    CWnd dialog;
    ChartSteps chart;

    BreakEvenChart() {
        dialog.Create("STATIC", "Dialog", WS_POPUP, CRect(0, 0, 557, 619), nullptr, 0);
        // 530 - 120 = 410 wide and 476 - 232 = 244 high, the size of the images painted into
        // below.
        chart.Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, CRect(120, 232, 530, 476), &dialog, 1010);
        // The break-even quantity F / (P - K) = 100 / 3, about 33.33. Revenue there is 333.33 and
        // cost 100 + 233.33, also 333.33, so series 0 and 1 meet at x = 33.
        const double b = 100.0 / 3.0;
        chart.SetChartType(1);
        chart.AddPoint(0, 0, 0.0);
        chart.AddPoint(0, 33, b * 10);
        chart.AddPoint(0, 66, 2 * (b * 10));
        chart.AddPoint(1, 0, 100.0);
        chart.AddPoint(1, 33, 100.0 + b * 7);
        chart.AddPoint(1, 66, 100.0 + 2 * (b * 7));
        // Both points of series 2 share x = 33, which makes it a vertical line from 0 up to the
        // crossing at 333.33.
        chart.AddPoint(2, 33, 0.0);
        chart.AddPoint(2, 33, b * 10);
        chart.SetTitle("Break Even");
        chart.SetYAxisTitle("Umsatz/Kosten");
        chart.SetXAxisTitle("Stückzahl");
        chart.SetXStep(33);
        chart.SetYDivisions(3);
        chart.SetSeriesColor(0, 0x000000);
        chart.SetSeriesColor(1, 0xFF0000);
        chart.SetSeriesColor(2, 0x0000FF);
        for (int id = 0; id < 3; ++id) {
            chart.SetSeriesWidth(id, 1);
            chart.SetSeriesMarker(id, 0);
        }
        chart.SetSeriesName(0, "Umsatz");
        chart.SetSeriesName(1, "Kosten");
        chart.SetSeriesName(2, "Break-Even: 33.33");
    }
};

void BM_PaintBreakEvenChart(benchmark::State& state) {
    BreakEvenChart fixture;
    QWidget* widget = platform::qt::WidgetOf(&fixture.chart);
    QImage image(410, 244, QImage::Format_RGB32);
    for (auto _ : state) {
        // DrawChildren alone leaves out DrawWindowBackground, so render does not fill the widget's
        // background first.
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Makes the compiler treat the written pixels as read, so that the drawing cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintBreakEvenChart)->Unit(benchmark::kMicrosecond);

void BM_DrawBreakEvenChartSteps(benchmark::State& state) {
    BreakEvenChart fixture;
    QImage image(410, 244, QImage::Format_RGB32);
    for (auto _ : state) {
        // A new context for each pass, so its set-up and release are measured together with the
        // drawing.
        platform::qt::ImageDC dc(image);
        fixture.chart.DrawInto(dc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBreakEvenChartSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
