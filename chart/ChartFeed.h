// Feeds a chart from a description of it, in the order the chart on screen
// is fed: the chart type, the points, the three titles, the x step, the y
// divisions, then per series its colour, width, marker and name. The
// description is any type with those members (the break-even feed of the
// analysis is one), so the chart and what computes its figures stay apart.
#pragma once

#include <cstddef>

#include "chart/DataChart.h"

template <class Feed>
concept ChartFeed = requires(const Feed& feed) {
    feed.chartType;
    feed.points.begin()->series;
    feed.points.begin()->x;
    feed.points.begin()->y;
    feed.title;
    feed.yAxisTitle;
    feed.xAxisTitle;
    feed.xStep;
    feed.yDivisions;
    feed.seriesColors.size();
    feed.seriesWidths.size();
    feed.seriesMarkers.size();
    feed.seriesNames.size();
};

template <ChartFeed Feed>
void FeedChart(CDataChart& chart, const Feed& feed) {
    chart.SetChartType(feed.chartType);
    for (const auto& point : feed.points) chart.AddPoint(point.series, point.x, point.y);
    chart.SetTitle(feed.title);
    chart.SetYAxisTitle(feed.yAxisTitle);
    chart.SetXAxisTitle(feed.xAxisTitle);
    chart.SetXStep(feed.xStep);
    chart.SetYDivisions(feed.yDivisions);
    for (size_t id = 0; id < feed.seriesColors.size(); ++id)
        chart.SetSeriesColor(static_cast<int>(id), feed.seriesColors[id]);
    for (size_t id = 0; id < feed.seriesWidths.size(); ++id)
        chart.SetSeriesWidth(static_cast<int>(id), feed.seriesWidths[id]);
    for (size_t id = 0; id < feed.seriesMarkers.size(); ++id)
        chart.SetSeriesMarker(static_cast<int>(id), feed.seriesMarkers[id]);
    for (size_t id = 0; id < feed.seriesNames.size(); ++id)
        chart.SetSeriesName(static_cast<int>(id), feed.seriesNames[id]);
}
