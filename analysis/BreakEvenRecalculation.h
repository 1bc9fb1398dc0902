// The calculator's core: on every change of price, cost or fixed costs the
// chart on screen is thrown away and, when the inputs admit a break-even
// quantity, a new one is built and fed. Nothing is ever reported to the user:
// invalid inputs simply leave the chart area empty.
#pragma once

#include "CWnd.h"
#include "win_types.h"

class CDataChart;

// The chart on screen, or null. Owned by the recalculation: it deletes the
// old chart at the start of every call; the last one lives until the process ends.
extern CDataChart* g_pDataChart;
// The chart area in the dialog's client coordinates, taken from placeholder 1010.
extern CRect g_rcChart;

struct BreakEvenFields {
    CWnd* cost = nullptr;         // 1003
    CWnd* price = nullptr;        // 1002
    CWnd* fixedCosts = nullptr;   // 1004
    CWnd* priceChange = nullptr;  // 1011, read and not used
};

// Chart window id and the series ids the chart is fed with.
constexpr UINT kChartControlId = 1010;
constexpr int kRevenueSeries = 0;
constexpr int kCostSeries = 1;
constexpr int kBreakEvenSeries = 2;

void RecalculateBreakEven(CWnd* dialog, const BreakEvenFields& fields);
