// The break-even chart off the screen (page, SVG, PNG, clipboard): a chart
// fed as the recalculation feeds the one on screen, drawn by the chart's own
// code in its paper layout.
#pragma once

#include "analysis/BreakEven.h"
#include "platform/gdi/CDC.h"

// Draws the chart at `size` with its top left at the context's origin; false
// (and nothing drawn) where the screen shows no chart.
bool DrawBreakEvenChart(CDC& dc, const BreakEvenChartFeed& feed, CSize size);
