// The calculator's core: from price, cost per unit and fixed costs to what
// the break-even chart shows. It deals with no windows and no text input;
// the caller passes the numbers already read and builds the chart from the
// feed (or shows none when no chart is due).
#pragma once

#include <array>

#include "CString.h"
#include "win_types.h"

// The series the chart is fed with.
constexpr int kRevenueSeries = 0;
constexpr int kCostSeries = 1;
constexpr int kBreakEvenSeries = 2;

struct BreakEvenPoint {
    int series = 0;
    int x = 0;
    double y = 0;
};

struct BreakEvenChartFeed {
    // False when the inputs admit no break-even quantity: the chart area stays empty.
    bool chartDue = false;
    double breakEven = 0;
    int chartType = 0;
    // In the order they are added.
    std::array<BreakEvenPoint, 8> points{};
    CString title;
    CString yAxisTitle;
    CString xAxisTitle;
    int xStep = 0;
    int yDivisions = 0;
    // Indexed by series id.
    std::array<COLORREF, 3> seriesColors{};
    std::array<int, 3> seriesWidths{};
    std::array<int, 3> seriesMarkers{};
    std::array<CString, 3> seriesNames;
};

BreakEvenChartFeed ComputeBreakEven(double price, double cost, double fixedCosts);
