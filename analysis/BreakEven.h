// The break-even figures, computed here once for every place that shows
// them. AnalyseBreakEven takes the three amounts as the fields give them
// (ReadNumberFromFieldText) and rounds each to whole euros with the
// program's rounding, as reading a field with 0 decimals does, so a caller
// holding unrounded amounts gets the same figures; it returns those rounded
// amounts with the figures so that whoever prints the figures can print what
// they were computed from. When there is no break-even quantity, `reason`
// says why and the figures it could not compute are 0. It deals with no
// windows, texts or limits of its own display: the chart's feed refuses
// fixed costs above what the chart can show, the report words the reasons
// and prints its table only for positive fixed costs, and each of them
// leaves the figures as they are.
#pragma once

#include <array>

#include "platform/core/CString.h"
#include "platform/core/win_types.h"

enum class BreakEvenReason {
    None,      // a break-even quantity exists (0 for no fixed costs)
    NoPrice,   // the price is not above 0
    NoMargin,  // the price does not exceed the cost per unit
    // Fixed costs below 0: every piece sold earns a profit. The quantity is
    // the negative F / M, which the chart on screen still places.
    NegativeFixedCosts,
    OutOfRange,  // margin, quantity or revenue beyond the double range
};

struct BreakEvenFigures {
    // The amounts computed with, in whole euros.
    double price = 0;
    double cost = 0;
    double fixedCosts = 0;

    BreakEvenReason reason = BreakEvenReason::NoPrice;
    double margin = 0;    // price minus cost per unit; set unless NoPrice or NoMargin
    double ratio = 0;     // the margin in percent of the price; may overflow where the margin does not
    double quantity = 0;  // fixed costs divided by the margin, not rounded
    double revenue = 0;   // at the break-even quantity

    bool HasBreakEven() const { return reason == BreakEvenReason::None; }
};

BreakEvenFigures AnalyseBreakEven(double price, double cost, double fixedCosts);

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

// What the chart on screen is fed: the figures' break-even quantity placed
// on the axes, for fixed costs up to the chart's limit.
BreakEvenChartFeed ComputeBreakEven(const BreakEvenFigures& figures);
BreakEvenChartFeed ComputeBreakEven(double price, double cost, double fixedCosts);
