#include "analysis/FixedCostAnswers.h"

#include <cmath>
#include <optional>

#include "util/NumberFormat.h"

namespace reasons = planning_reasons;

namespace {

constexpr int kDecimals = 2;
constexpr double kMostWorkingDays = 31;

PlanningFigure Reason(const char* reason, FigureUnit unit) { return PlanningFigure{0, reason, unit}; }

PlanningFigure AtLeast(double value, FigureUnit unit) {
    if (!std::isfinite(value)) return Reason(reasons::kTooLarge, unit);
    return PlanningFigure{value, nullptr, unit, FigureRounding::Up};
}

FixedCostPeriodFigures Period(double fixedCosts, double price, double margin, double parts) {
    return {AtLeast(fixedCosts / margin / parts, FigureUnit::WholePieces),
            AtLeast(fixedCosts / margin * price / parts, FigureUnit::Euro)};
}

FixedCostPeriodFigures NoFigures(const char* reason) {
    return {Reason(reason, FigureUnit::WholePieces), Reason(reason, FigureUnit::Euro)};
}

std::optional<double> WorkingDays(const std::string& text) {
    const double days = ReadNumberFromFieldText(text, kDecimals, true);
    if (!(days > 0) || days > kMostWorkingDays) return std::nullopt;
    return days;
}

FixedCostAnswer Answer(FixedCostAnswerKind kind, double fixedCosts, const BreakEvenFigures& figures,
                       std::optional<double> days) {
    FixedCostAnswer answer;
    answer.kind = kind;
    answer.fixedCosts = std::isfinite(fixedCosts) ? PlanningFigure{fixedCosts, nullptr, FigureUnit::Euro}
                                                  : Reason(reasons::kTooLarge, FigureUnit::Euro);
    const char* reason = nullptr;
    if (figures.reason == BreakEvenReason::NoPrice) reason = reasons::kNoPrice;
    else if (figures.reason == BreakEvenReason::NoMargin) reason = reasons::kPriceNotAboveCost;
    else if (figures.reason == BreakEvenReason::OutOfRange || !std::isfinite(fixedCosts)) reason = reasons::kTooLarge;
    else if (fixedCosts < 0) reason = reasons::kNoMinimum;
    if (reason) {
        answer.year = answer.month = answer.day = NoFigures(reason);
        return answer;
    }
    answer.year = Period(fixedCosts, figures.price, figures.margin, 1);
    answer.month = Period(fixedCosts, figures.price, figures.margin, kMonthsPerYear);
    answer.day = days ? Period(fixedCosts, figures.price, figures.margin, kMonthsPerYear * *days)
                      : NoFigures(fixed_cost_reasons::kNoWorkingDays);
    return answer;
}

}  // namespace

double LineAmount(const FixedCostLine& line) { return ReadNumberFromFieldText(line.amount, kDecimals, true); }

double YearlyAmount(const FixedCostLine& line) {
    const double amount = LineAmount(line);
    return line.period == CostPeriod::Month ? amount * kMonthsPerYear : amount;
}

FixedCostSums SumFixedCosts(const FixedCostBreakdown& breakdown) {
    FixedCostSums sums;
    for (const FixedCostLine& line : breakdown.lines)
        sums.groups[static_cast<size_t>(line.group)] += YearlyAmount(line);
    auto group = [&](CostGroup g) { return sums.groups[static_cast<size_t>(g)]; };
    sums.business = group(CostGroup::Operating) + group(CostGroup::Depreciation) + group(CostGroup::Interest);
    sums.minimum = sums.business + group(CostGroup::Private);
    sums.cash =
        sums.business - group(CostGroup::Depreciation) + group(CostGroup::Repayment) + group(CostGroup::Private);
    return sums;
}

FixedCostAnswers ComputeFixedCostAnswers(const FixedCostBreakdown& breakdown, double price, double cost) {
    FixedCostAnswers result;
    result.sums = SumFixedCosts(breakdown);
    // The margin as the chart has it; the fixed costs play no part in it.
    const BreakEvenFigures figures = AnalyseBreakEven(price, cost, 0);
    const std::optional<double> days = WorkingDays(breakdown.workingDays);
    result.answers[0] = Answer(FixedCostAnswerKind::BreakEven, result.sums.business, figures, days);
    result.answers[1] = Answer(FixedCostAnswerKind::MinimumRevenue, result.sums.minimum, figures, days);
    result.answers[2] = Answer(FixedCostAnswerKind::CashBreakEven, result.sums.cash, figures, days);
    return result;
}
