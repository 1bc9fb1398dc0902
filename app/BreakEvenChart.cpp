#include "app/BreakEvenChart.h"

#include "analysis/BreakEven.h"
#include "chart/ChartFeed.h"
#include "chart/DataChart.h"
#include "platform/core/CallTrace.h"
#include "platform/user/window/Accessibility.h"
#include "res/resource.h"
#include "util/NumberFormat.h"

CDataChart* g_pDataChart = nullptr;
CRect g_rcChart;

namespace {

// What a screen reader says of the chart: its title, what it draws and the
// break-even quantity as the legend shows it.
CString DescriptionOf(const BreakEvenChartFeed& feed) {
    CString text;
    text.Format("%s: %s und %s über %s, %s", feed.title.GetString(), feed.seriesNames[kRevenueSeries].GetString(),
                feed.seriesNames[kCostSeries].GetString(), feed.xAxisTitle.GetString(),
                feed.seriesNames[kBreakEvenSeries].GetString());
    return text;
}

}  // namespace

void RecalculateBreakEven(CWnd* dialog, const BreakEvenFields& fields) {
    platform::TraceCall();
    // Every call removes the chart shown, whether or not a new one follows.
    delete g_pDataChart;
    g_pDataChart = nullptr;

    const double cost = ReadNumberFromWindow(0, fields.cost, true);
    const double price = ReadNumberFromWindow(0, fields.price, true);
    const double fixedCosts = ReadNumberFromWindow(0, fields.fixedCosts, true);
    ReadNumberFromWindow(2, fields.priceChange, true);

    const BreakEvenChartFeed feed = ComputeBreakEven(price, cost, fixedCosts);
    if (!feed.chartDue) return;

    g_pDataChart = new CDataChart;
    g_pDataChart->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, g_rcChart, dialog, IDC_CHART_AREA, nullptr);
    FeedChart(*g_pDataChart, feed);
    SetAccessibleDescription(g_pDataChart, DescriptionOf(feed));
}
