// The three answers a founder's profitability preview asks for, from the
// fixed-cost breakdown and the price and cost per piece the chart computes
// with:
//   Break-Even: the business's fixed costs (operating costs, depreciation,
//     interest) earned by the contribution margin;
//   "Mindestumsatz mit Unternehmerlohn": those plus every private line;
//   Liquiditäts-Break-Even: the payments only, so the fixed costs less
//     depreciation (no payment) plus repayments and the private lines.
// Each in pieces and euros for the year, the month and the working day.
// Pieces are whole pieces rounded up and euros are rounded up to the cent:
// each is the least that has to be sold, so the shown figure still covers
// the costs.
#pragma once

#include <array>

#include "analysis/FixedCostBreakdown.h"
#include "analysis/PlanningFigures.h"

// A line's amount as typed, read the German way with two decimals.
double LineAmount(const FixedCostLine& line);
// A line's amount for a year: read the German way with two decimals, times
// twelve for a monthly line; an empty line or one without a number is 0.
double YearlyAmount(const FixedCostLine& line);

struct FixedCostSums {
    std::array<double, kCostGroupCount> groups{};  // each group's yearly sum
    double business = 0;  // operating costs, depreciation and interest: the main window's "Fixkosten"
    double minimum = 0;   // the business's and the private lines
    double cash = 0;      // the payments: without depreciation, with repayments and private lines
};

FixedCostSums SumFixedCosts(const FixedCostBreakdown& breakdown);

enum class FixedCostAnswerKind { BreakEven, MinimumRevenue, CashBreakEven };

struct FixedCostPeriodFigures {
    PlanningFigure pieces;   // whole pieces, rounded up
    PlanningFigure revenue;  // euros, rounded up
};

struct FixedCostAnswer {
    FixedCostAnswerKind kind = FixedCostAnswerKind::BreakEven;
    PlanningFigure fixedCosts;  // what the margin has to earn in a year
    FixedCostPeriodFigures year;
    FixedCostPeriodFigures month;
    FixedCostPeriodFigures day;
};

struct FixedCostAnswers {
    FixedCostSums sums;
    std::array<FixedCostAnswer, 3> answers{};
};

// `price` and `cost` as the chart reads the main window's fields.
FixedCostAnswers ComputeFixedCostAnswers(const FixedCostBreakdown& breakdown, double price, double cost);

// The answers' names, in the order of FixedCostAnswerKind.
inline constexpr const char* kFixedCostAnswerCaptions[] = {
    "Break-Even",
    "Mindestumsatz mit Unternehmerlohn",
    "Liquiditäts-Break-Even",
};

namespace fixed_cost_reasons {
inline constexpr char kNoWorkingDays[] = "keine gültige Zahl von Arbeitstagen (1 bis 31)";
inline constexpr char kNoCosts[] = "keine Kosten zu decken";
}  // namespace fixed_cost_reasons
