// The break-even chart off the screen: a chart built from the feed as the
// recalculation builds the one on screen, drawn by the chart's own code.
#pragma once

#include "CDC.h"
#include "analysis/BreakEven.h"

class CDataChart;

// Feeds points, titles, colours and series names in the recalculation's order.
void FeedBreakEvenChart(CDataChart& chart, const BreakEvenChartFeed& feed);

// Draws the chart at `size` with its top left at the context's origin; false
// (and nothing drawn) where the screen shows no chart.
bool DrawBreakEvenChart(CDC& dc, const BreakEvenChartFeed& feed, CSize size);
