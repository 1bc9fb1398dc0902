/*
 * Keeps at most one chart window alive and replaces it on each call of RecalculateBreakEven. The
 * old chart goes first, then the fields are read and the amounts checked, and an amount that fails
 * a check ends the call with no chart. PlacePoints turns the remaining amounts into axis positions
 * and y values, AllFinite refuses overflowed ones, and just then is a new chart created and fed.
 * The chart pointer and its rectangle are globals shared with the rest of the program.
 */
#include "analysis/BreakEvenRecalculation.h"

#include <cmath>

#include "chart/DataChart.h"
#include "util/NumberFormat.h"
#include "util/SaturatingCast.h"

CDataChart* g_pDataChart = nullptr;
CRect g_rcChart;

namespace {

constexpr double kMaxFixedCosts = 10000000.0;

struct BreakEvenPoints {
    double breakEven = 0;  // B, unchanged, for the legend
    double quantity = 0;   // b
    bool scaled = false;   // the axis counts in units of B
    int x1 = 0;
    int x2 = 0;
    double revenue = 0;       // R at b
    double variableCost = 0;  // V at b
};

// Needs price above cost, which the caller has checked, so the divisor is above 0. With price 50,
// cost 30 and fixed costs 1000, B is 50, x1 and x2 are 50 and 100, and R and V are 2500 and 1500;
// the cost line reaches 1000 + 1500 = 2500 at x1 and so meets the revenue line there.
BreakEvenPoints PlacePoints(double price, double cost, double fixedCosts) {
    BreakEvenPoints p;
    p.breakEven = fixedCosts / (price - cost);
    if (p.breakEven >= 1) {
        p.quantity = p.breakEven;
    } else if (p.breakEven != 0) {
        // Taken for quantities between 0 and 1 and for negative ones. Truncating 0.5 would put
        // both points on 0 or 1, so the axis uses 1 and 2 as multiples of B instead.
        p.quantity = p.breakEven;
        p.scaled = true;
    } else {
        // Without fixed costs B is 0; one piece stands in so that the lines still have a length.
        p.quantity = 1;
    }
    const double q = p.scaled ? 1.0 : p.quantity;
    p.x1 = TruncateToInt(q);
    p.x2 = TruncateToInt(2 * q);
    p.revenue = p.quantity * price;
    p.variableCost = p.quantity * cost;
    return p;
}

// Inputs near the ends of the double range can overflow on the way to the
// chart's y values; such a chart would have no finite coordinates to draw.
bool AllFinite(const BreakEvenPoints& p, double fixedCosts) {
    // The middle points need no test of their own, as their y values lie between those of the
    // outer points.
    return std::isfinite(p.breakEven) && std::isfinite(2 * p.revenue) &&
           std::isfinite(fixedCosts + 2 * p.variableCost);
}

void FeedChart(CDataChart& chart, const BreakEvenPoints& p, double fixedCosts) {
    chart.SetChartType(1);

    chart.AddPoint(kRevenueSeries, 0, 0.0);
    chart.AddPoint(kRevenueSeries, p.x1, p.revenue);
    chart.AddPoint(kRevenueSeries, p.x2, 2 * p.revenue);
    chart.AddPoint(kCostSeries, 0, fixedCosts);
    chart.AddPoint(kCostSeries, p.x1, fixedCosts + p.variableCost);
    chart.AddPoint(kCostSeries, p.x2, fixedCosts + 2 * p.variableCost);
    chart.AddPoint(kBreakEvenSeries, p.x1, 0.0);
    chart.AddPoint(kBreakEvenSeries, p.x1, p.revenue);

    chart.SetTitle("Break Even");
    chart.SetYAxisTitle("Umsatz/Kosten");
    CString xAxisTitle = "Stückzahl";
    // Holds for the scaled axis: with B = 0.5 the title ends in "* 0.50", so position 2 means one
    // piece.
    if (p.quantity < 1) xAxisTitle.Format("Stückzahl * %.2f", p.breakEven);
    chart.SetXAxisTitle(xAxisTitle);

    chart.SetXStep(TruncateToInt(p.quantity));
    chart.SetYDivisions(3);

    chart.SetSeriesColor(kRevenueSeries, RGB(0, 0, 0));
    chart.SetSeriesColor(kCostSeries, RGB(0, 0, 255));
    chart.SetSeriesColor(kBreakEvenSeries, RGB(255, 0, 0));
    for (int id : {kRevenueSeries, kCostSeries, kBreakEvenSeries}) chart.SetSeriesWidth(id, 1);
    for (int id : {kRevenueSeries, kCostSeries, kBreakEvenSeries}) chart.SetSeriesMarker(id, 0);

    chart.SetSeriesName(kRevenueSeries, "Umsatz");
    chart.SetSeriesName(kCostSeries, "Kosten");
    CString breakEvenName;
    breakEvenName.Format("Break-Even: %.2f", p.breakEven);
    chart.SetSeriesName(kBreakEvenSeries, breakEvenName);
}

}  // namespace

void RecalculateBreakEven(CWnd* dialog, const BreakEvenFields& fields) {
    // Every call removes the chart shown, whether or not a new one follows.
    delete g_pDataChart;
    // The early returns below rely on this; the next call would otherwise delete the same chart
    // twice.
    g_pDataChart = nullptr;

    const double cost = ReadNumberFromWindow(0, fields.cost, true);
    const double price = ReadNumberFromWindow(0, fields.price, true);
    const double fixedCosts = ReadNumberFromWindow(0, fields.fixedCosts, true);
    ReadNumberFromWindow(2, fields.priceChange, true);

    // Written as a negation so that a NaN is refused too. Negative fixed costs pass all three
    // checks, and so does an amount exactly at the limit.
    if (!(price > 0)) return;
    if (!(price - cost > 0)) return;
    if (fixedCosts > kMaxFixedCosts) return;

    const BreakEvenPoints points = PlacePoints(price, cost, fixedCosts);
    if (!AllFinite(points, fixedCosts)) return;

    g_pDataChart = new CDataChart;
    g_pDataChart->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, g_rcChart, dialog, kChartControlId, nullptr);
    FeedChart(*g_pDataChart, points, fixedCosts);
}
