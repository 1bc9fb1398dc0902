// The three answers a founder's profitability preview asks for, from the
// fixed-cost breakdown and the price and cost per piece the chart computes
// with:
//   Break-Even: the business's fixed costs (operating costs, depreciation,
//     interest) earned by the contribution margin;
//   "Mindestumsatz mit Unternehmerlohn": those plus every private line;
//   Liquiditäts-Break-Even: the payments only, so the fixed costs less
//     depreciation (no payment) plus repayments and the private lines.
// Each in pieces and euros for the year, the month and the working day,
// computed exactly from the amounts read and rounded once, when shown:
// pieces up to whole pieces and euros up to the cent, as each is the least
// that has to be sold, so the shown figure still covers the costs.
#pragma once

#include <array>

#include "analysis/ExactAmount.h"
#include "analysis/FixedCostBreakdown.h"

// A line's amount as typed, read the German way with two decimals; an empty
// line or one without a number is 0.
ExactAmount LineAmount(const FixedCostLine& line);
// The same for a year: twelve times a monthly line.
ExactAmount YearlyAmount(const FixedCostLine& line);

struct FixedCostSums {
    std::array<ExactAmount, kCostGroupCount> groups{};  // each group's yearly sum
    ExactAmount business;  // operating costs, depreciation and interest: the main window's "Fixkosten"
    ExactAmount minimum;   // the business's and the private lines
    ExactAmount cash;      // the payments: without depreciation, with repayments and private lines
};

FixedCostSums SumFixedCosts(const FixedCostBreakdown& breakdown);

// A figure, or the sentence that says why there is none.
struct FixedCostFigure {
    ExactAmount value;
    const char* reason = nullptr;
    bool Known() const { return reason == nullptr; }
};

struct FixedCostPeriodFigures {
    FixedCostFigure pieces;   // shown as whole pieces, rounded up
    FixedCostFigure revenue;  // shown in euros, rounded up to the cent
};

struct FixedCostAnswer {
    FixedCostPeriodFigures year;
    FixedCostPeriodFigures month;
    FixedCostPeriodFigures day;
};

struct FixedCostAnswers {
    FixedCostSums sums;
    // Break-even, minimum revenue, cash break-even.
    std::array<FixedCostAnswer, 3> answers{};
};

// `price` and `cost` as the chart reads the main window's fields.
FixedCostAnswers ComputeFixedCostAnswers(const FixedCostBreakdown& breakdown, const ExactAmount& price,
                                         const ExactAmount& cost);

// The answers' names, in the order of FixedCostAnswers::answers.
inline constexpr const char* kFixedCostAnswerCaptions[] = {
    "Break-Even",
    "Mindestumsatz mit Unternehmerlohn",
    "Liquiditäts-Break-Even",
};

namespace fixed_cost_reasons {
inline constexpr char kNoPrice[] = "kein gültiger Verkaufspreis";
inline constexpr char kPriceNotAboveCost[] = "Preis nicht über den Kosten/Stück";
inline constexpr char kNegativeCosts[] = "keine (negative Fixkosten)";
inline constexpr char kNoWorkingDays[] = "keine gültige Zahl von Arbeitstagen (1 bis 31)";
}  // namespace fixed_cost_reasons
