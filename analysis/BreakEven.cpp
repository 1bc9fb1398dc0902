#include "analysis/BreakEven.h"

#include <cmath>

#include "util/NumberFormat.h"
#include "util/SaturatingCast.h"

namespace {

constexpr double kMaxChartFixedCosts = 10000000.0;

struct Placement {
    double quantity = 0;  // b
    bool scaled = false;  // the axis counts in units of B
    int x1 = 0;
    int x2 = 0;
    double revenue = 0;       // R at b
    double variableCost = 0;  // V at b
};

Placement Place(double breakEven, double price, double cost) {
    Placement p;
    if (breakEven >= 1) {
        p.quantity = breakEven;
    } else if (breakEven != 0) {
        p.quantity = breakEven;
        p.scaled = true;
    } else {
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
bool AllFinite(double breakEven, const Placement& p, double fixedCosts) {
    return std::isfinite(breakEven) && std::isfinite(2 * p.revenue) && std::isfinite(fixedCosts + 2 * p.variableCost);
}

}  // namespace

BreakEvenFigures AnalyseBreakEven(double price, double cost, double fixedCosts) {
    BreakEvenFigures figures;
    figures.price = RoundAsRead(price, 0);
    figures.cost = RoundAsRead(cost, 0);
    figures.fixedCosts = RoundAsRead(fixedCosts, 0);
    if (!(figures.price > 0)) {
        figures.reason = BreakEvenReason::NoPrice;
        return figures;
    }
    if (!(figures.price - figures.cost > 0)) {
        figures.reason = BreakEvenReason::NoMargin;
        return figures;
    }
    figures.margin = figures.price - figures.cost;
    // Divided first: margin * 100 overflows long before the ratio does.
    figures.ratio = figures.margin / figures.price * 100;
    figures.quantity = figures.fixedCosts / figures.margin;
    figures.revenue = figures.quantity * figures.price;
    if (!std::isfinite(figures.margin) || !std::isfinite(figures.quantity) || !std::isfinite(figures.revenue)) {
        figures.reason = BreakEvenReason::OutOfRange;
        if (!std::isfinite(figures.margin)) figures.margin = figures.ratio = 0;
        figures.quantity = figures.revenue = 0;
        return figures;
    }
    figures.reason = figures.fixedCosts < 0 ? BreakEvenReason::NegativeFixedCosts : BreakEvenReason::None;
    return figures;
}

BreakEvenChartFeed ComputeBreakEven(double price, double cost, double fixedCosts) {
    return ComputeBreakEven(AnalyseBreakEven(price, cost, fixedCosts));
}

BreakEvenChartFeed ComputeBreakEven(const BreakEvenFigures& figures) {
    BreakEvenChartFeed feed;
    if (!figures.HasBreakEven() && figures.reason != BreakEvenReason::NegativeFixedCosts) return feed;
    if (figures.fixedCosts > kMaxChartFixedCosts) return feed;

    const double breakEven = figures.quantity;
    const double fixedCosts = figures.fixedCosts;
    const Placement p = Place(breakEven, figures.price, figures.cost);
    if (!AllFinite(breakEven, p, fixedCosts)) return feed;

    feed.chartDue = true;
    feed.breakEven = breakEven;
    feed.chartType = 1;
    feed.points = {{
        {kRevenueSeries, 0, 0.0},
        {kRevenueSeries, p.x1, p.revenue},
        {kRevenueSeries, p.x2, 2 * p.revenue},
        {kCostSeries, 0, fixedCosts},
        {kCostSeries, p.x1, fixedCosts + p.variableCost},
        {kCostSeries, p.x2, fixedCosts + 2 * p.variableCost},
        {kBreakEvenSeries, p.x1, 0.0},
        {kBreakEvenSeries, p.x1, p.revenue},
    }};
    feed.title = "Break Even";
    feed.yAxisTitle = "Umsatz/Kosten";
    feed.xAxisTitle = "Stückzahl";
    if (p.quantity < 1) {
        // The scaled axis counts in steps of s = 1 / B, and its title names the
        // step as 1 / s: on a tie of the second decimal that is not always B.
        const double scale = 1.0 / breakEven;
        feed.xAxisTitle.Format("Stückzahl * %.2f", 1.0 / scale);
    }
    feed.xStep = TruncateToInt(p.quantity);
    feed.yDivisions = 3;
    feed.seriesColors = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
    feed.seriesWidths = {1, 1, 1};
    feed.seriesMarkers = {0, 0, 0};
    feed.seriesNames[kRevenueSeries] = "Umsatz";
    feed.seriesNames[kCostSeries] = "Kosten";
    feed.seriesNames[kBreakEvenSeries].Format("Break-Even: %.2f", breakEven);
    return feed;
}
