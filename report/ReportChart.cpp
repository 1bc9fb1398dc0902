#include "report/ReportChart.h"

#include "chart/DataChart.h"

void FeedBreakEvenChart(CDataChart& chart, const BreakEvenChartFeed& feed) {
    chart.SetChartType(feed.chartType);
    for (const BreakEvenPoint& point : feed.points) chart.AddPoint(point.series, point.x, point.y);
    chart.SetTitle(feed.title);
    chart.SetYAxisTitle(feed.yAxisTitle);
    chart.SetXAxisTitle(feed.xAxisTitle);
    chart.SetXStep(feed.xStep);
    chart.SetYDivisions(feed.yDivisions);
    for (int id = 0; id < 3; ++id) chart.SetSeriesColor(id, feed.seriesColors[id]);
    for (int id = 0; id < 3; ++id) chart.SetSeriesWidth(id, feed.seriesWidths[id]);
    for (int id = 0; id < 3; ++id) chart.SetSeriesMarker(id, feed.seriesMarkers[id]);
    for (int id = 0; id < 3; ++id) chart.SetSeriesName(id, feed.seriesNames[id]);
}

bool DrawBreakEvenChart(CDC& dc, const BreakEvenChartFeed& feed, CSize size) {
    if (!feed.chartDue || size.cx <= 0 || size.cy <= 0) return false;
    // A chart without a window: it draws only where it is told to.
    CDataChart chart;
    FeedBreakEvenChart(chart, feed);
    const int saved = dc.SaveDC();
    chart.DrawOn(dc, size);
    dc.RestoreDC(saved);
    return true;
}
