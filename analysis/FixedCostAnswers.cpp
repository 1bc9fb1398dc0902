/*
 * Turns a fixed-cost breakdown and the price and cost per piece into pieces and revenue for a
 * year, a month and a working day. The lines are first brought to yearly amounts and summed into
 * three totals, then Answer divides each total by the same margin per piece. No step here rounds,
 * so errors cannot add up between the sums and the shown text. Where a figure cannot be computed,
 * a reason takes its place.
 */
#include "analysis/FixedCostAnswers.h"

#include <optional>

#include "util/NumberFormat.h"

namespace reasons = fixed_cost_reasons;

namespace {

constexpr int kDecimals = 2;
constexpr int kMostWorkingDays = 31;

ExactAmount Read(const std::string& text) {
    return ExactAmount::FromReadNumber(ReadNumberFromFieldText(text, kDecimals, true), kDecimals);
}

// The margin must not be 0 here, which Answer makes sure of before it calls. With 12000 of fixed
// costs, a price of 10 and a margin of 4, a year (1 part) needs 3000 pieces, and a month (12
// parts) 250 pieces or 2500 in revenue.
FixedCostPeriodFigures Period(const ExactAmount& fixedCosts, const ExactAmount& price, const ExactAmount& margin,
                              const ExactAmount& parts) {
    const ExactAmount pieces = fixedCosts / margin / parts;
    return {{pieces}, {pieces * price}};
}

FixedCostPeriodFigures NoFigures(const char* reason) { return {{{}, reason}, {{}, reason}}; }

// Empty text reads as 0 and so gives no days. The upper end is inclusive: 31 passes, 31.01 does
// not.
std::optional<ExactAmount> WorkingDays(const std::string& text) {
    ExactAmount days = Read(text);
    if (days.Sign() <= 0 || days > ExactAmount(kMostWorkingDays)) return std::nullopt;
    return days;
}

FixedCostAnswer Answer(const ExactAmount& fixedCosts, const ExactAmount& price, const ExactAmount& cost,
                       const std::optional<ExactAmount>& days) {
    FixedCostAnswer answer;
    const ExactAmount margin = price - cost;
    const char* reason = nullptr;
    // The first failing check names the reason, so a price of 0 is reported as a missing price
    // although its margin fails as well. Fixed costs of exactly 0 pass and give 0 pieces.
    if (price.Sign() <= 0) reason = reasons::kNoPrice;
    else if (margin.Sign() <= 0) reason = reasons::kPriceNotAboveCost;
    else if (fixedCosts.Sign() < 0) reason = reasons::kNegativeCosts;
    if (reason) {
        answer.year = answer.month = answer.day = NoFigures(reason);
        return answer;
    }
    answer.year = Period(fixedCosts, price, margin, 1);
    answer.month = Period(fixedCosts, price, margin, kMonthsPerYear);
    // Twenty days a month make 12 * 20 = 240 parts of the year. Without valid days only this
    // figure is lost; year and month stay.
    answer.day = days ? Period(fixedCosts, price, margin, ExactAmount(kMonthsPerYear) * *days)
                      : NoFigures(reasons::kNoWorkingDays);
    return answer;
}

}  // namespace

ExactAmount LineAmount(const FixedCostLine& line) { return Read(line.amount); }

ExactAmount YearlyAmount(const FixedCostLine& line) {
    ExactAmount amount = LineAmount(line);
    return line.period == CostPeriod::Month ? amount * ExactAmount(kMonthsPerYear) : amount;
}

FixedCostSums SumFixedCosts(const FixedCostBreakdown& breakdown) {
    FixedCostSums sums;
    for (const FixedCostLine& line : breakdown.lines)
        sums.groups[static_cast<size_t>(line.group)] += YearlyAmount(line);
    auto group = [&](CostGroup g) -> const ExactAmount& { return sums.groups[static_cast<size_t>(g)]; };
    // With operating costs 1000, depreciation 200, interest 50, repayment 300 and private 400,
    // business is 1250, minimum 1650 and cash 1250 - 200 + 300 + 400 = 1750.
    sums.business = group(CostGroup::Operating) + group(CostGroup::Depreciation) + group(CostGroup::Interest);
    sums.minimum = sums.business + group(CostGroup::Private);
    sums.cash =
        sums.business - group(CostGroup::Depreciation) + group(CostGroup::Repayment) + group(CostGroup::Private);
    return sums;
}

FixedCostAnswers ComputeFixedCostAnswers(const FixedCostBreakdown& breakdown, const ExactAmount& price,
                                         const ExactAmount& cost) {
    FixedCostAnswers result;
    result.sums = SumFixedCosts(breakdown);
    const std::optional<ExactAmount> days = WorkingDays(breakdown.workingDays);
    // The positions must match kFixedCostAnswerCaptions, which names the answers by index.
    result.answers[0] = Answer(result.sums.business, price, cost, days);
    result.answers[1] = Answer(result.sums.minimum, price, cost, days);
    result.answers[2] = Answer(result.sums.cash, price, cost, days);
    return result;
}
