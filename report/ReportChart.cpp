#include "report/ReportChart.h"

#include "chart/ChartFeed.h"
#include "chart/DataChart.h"
#include "platform/gdi/DCStateGuard.h"

bool DrawBreakEvenChart(CDC& dc, const BreakEvenChartFeed& feed, CSize size) {
    if (!feed.chartDue || size.cx <= 0 || size.cy <= 0) return false;
    // A chart without a window: it draws only where it is told to.
    CDataChart chart;
    FeedChart(chart, feed);
    chart.SetPaperLayout(true);
    DCStateGuard keepState(dc);
    chart.DrawOn(dc, size);
    return true;
}
