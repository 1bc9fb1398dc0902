/*
 * Computes the planning figures in doubles from price, cost, fixed costs and the optional plan
 * quantity and target profit. ComputePlanning works out the break-even quantity and the checked
 * plan once and hands them to helpers that each fill their own part of the result. A figure that
 * cannot be given carries a reason instead of a value, and a reason found early is passed on to
 * the figures that depend on it. Reasons are compared by address, so they have to come from
 * planning_reasons.
 */
#include "analysis/PlanningFigures.h"

#include <algorithm>
#include <cmath>

#include "analysis/BreakEven.h"
#include "analysis/PriceChangeAnalysis.h"

namespace reasons = planning_reasons;

namespace {

// The value stays infinite or NaN when the reason is set, so check Known() before using it.
PlanningFigure Value(double value, FigureUnit unit, FigureRounding rounding = FigureRounding::Nearest) {
    PlanningFigure figure{value, nullptr, unit, rounding};
    // Inputs near the ends of the double range overflow on the way.
    if (!std::isfinite(value)) figure.reason = reasons::kTooLarge;
    return figure;
}

PlanningFigure Reason(const char* reason, FigureUnit unit) { return PlanningFigure{0, reason, unit}; }

// The break-even quantity the chart, the report and this window share, or why there is none.
PlanningFigure BreakEvenQuantity(double price, double cost, double fixedCosts) {
    const BreakEvenFigures figures = AnalyseBreakEven(price, cost, fixedCosts);
    if (const char* reason = BreakEvenReasonText(figures.reason)) return Reason(reason, FigureUnit::Pieces);
    return Value(figures.quantity, FigureUnit::Pieces);
}

// The break-even quantity at a changed price, which has cents where the
// price field has none: the same relation, F / (P - K), on the exact price.
PlanningFigure BreakEvenAtPrice(double price, double cost, double fixedCosts) {
    // The negated comparisons also catch NaN, which a plain price <= 0 would let through. At a
    // price of 45, a cost of 20 and fixed costs of 12000 the result is 12000 / 25 = 480 pieces.
    if (!(price > 0)) return Reason(reasons::kNoPrice, FigureUnit::Pieces);
    if (!(price - cost > 0)) return Reason(reasons::kPriceNotAboveCost, FigureUnit::Pieces);
    if (fixedCosts < 0) return Reason(reasons::kNoMinimum, FigureUnit::Pieces);
    return Value(fixedCosts / (price - cost), FigureUnit::Pieces);
}

// Whole pieces enough to reach `quantity`; none below 0.
double WholePiecesFor(double quantity) { return std::max(0.0, std::ceil(quantity)); }

struct Plan {
    const char* reason = nullptr;  // no usable plan quantity
    double quantity = 0;
};

// A plan without a reason has a quantity above 0. ComputeAtPlan divides by it and relies on that.
Plan PlanOf(const PlanningInputs& inputs) {
    if (!inputs.planQuantity) return {reasons::kNoPlanQuantity};
    // "-0" and "0" alike.
    if (!(*inputs.planQuantity > 0)) return {reasons::kPlanQuantityNotPositive};
    return {nullptr, *inputs.planQuantity};
}

// Profit at `quantity` for the given price, cost and fixed costs.
double ProfitAt(double quantity, double price, double cost, double fixedCosts) {
    return quantity * (price - cost) - fixedCosts;
}

void ComputeMinimum(const PlanningInputs& in, const PlanningFigure& breakEven, PlanningFigures& out) {
    if (!breakEven.Known()) {
        out.minimumQuantity = Reason(breakEven.reason, FigureUnit::WholePieces);
        out.minimumRevenue = Reason(breakEven.reason, FigureUnit::Euro);
        return;
    }
    // The revenue is taken from the rounded-up pieces, not from the exact quantity: 342.3 pieces
    // at a price of 10 become 343 pieces and 3430 euros.
    const double pieces = WholePiecesFor(breakEven.value);
    out.minimumQuantity = Value(pieces, FigureUnit::WholePieces);
    out.minimumRevenue = Value(pieces * in.price, FigureUnit::Euro);
}

void ComputeAtPlan(const PlanningInputs& in, const Plan& plan, const PlanningFigure& breakEven, PlanningFigures& out) {
    if (plan.reason) {
        // Each figure keeps its unit even when it only carries a reason.
        for (PlanningFigure* f :
             {&out.planRevenue, &out.planTotalCost, &out.planProfit, &out.planContribution, &out.safetyEuro,
              &out.longTermPriceFloor, &out.highestUnitCost, &out.highestFixedCosts})
            *f = Reason(plan.reason, FigureUnit::Euro);
        out.safetyPieces = Reason(plan.reason, FigureUnit::Pieces);
        out.safetyPercent = Reason(plan.reason, FigureUnit::Percent);
        out.operatingLeverage = Reason(plan.reason, FigureUnit::Factor);
        return;
    }
    const double q = plan.quantity;
    const double contribution = q * (in.price - in.cost);
    const double profit = ProfitAt(q, in.price, in.cost, in.fixedCosts);
    out.planRevenue = Value(q * in.price, FigureUnit::Euro);
    out.planTotalCost = Value(in.fixedCosts + q * in.cost, FigureUnit::Euro);
    out.planProfit = Value(profit, FigureUnit::Euro);
    out.planContribution = Value(contribution, FigureUnit::Euro);

    // The address comparison works because BreakEvenQuantity takes its reason from
    // BreakEvenReasonText, which returns the same kNoMinimum array. A copy of the sentence would
    // not match.
    if (!breakEven.Known()) {
        // With negative fixed costs there is no loss to fall into.
        const char* reason = breakEven.reason == reasons::kNoMinimum ? reasons::kNeverLoss : breakEven.reason;
        out.safetyPieces = Reason(reason, FigureUnit::Pieces);
        out.safetyEuro = Reason(reason, FigureUnit::Euro);
        out.safetyPercent = Reason(reason, FigureUnit::Percent);
    } else {
        // Negative when the plan lies below break-even. With a plan of 500 pieces, break-even at
        // 400 and a price of 50, the margin is 100 pieces, 5000 euros and 20 percent. The
        // percentage holds for revenue as well, since the price cancels out.
        const double margin = q - breakEven.value;
        out.safetyPieces = Value(margin, FigureUnit::Pieces);
        out.safetyEuro = Value(margin * in.price, FigureUnit::Euro);
        out.safetyPercent = Value(margin / q * 100, FigureUnit::Percent);
    }

    // An overflowed profit is sorted out first, because NaN would otherwise end up in the next
    // branch and be reported as no profit. A contribution of 15000 with a profit of 3000 gives a
    // factor of 5, so 1 percent more sales bring about 5 percent more profit.
    if (!out.planProfit.Known()) out.operatingLeverage = Reason(out.planProfit.reason, FigureUnit::Factor);
    else if (!(profit > 0)) out.operatingLeverage = Reason(reasons::kNoProfitAtPlan, FigureUnit::Factor);
    else out.operatingLeverage = Value(contribution / profit, FigureUnit::Factor);

    // Each of these three limits brings the profit at the plan quantity to 0 when it alone is
    // moved. With 500 pieces, price 50, cost 20 and fixed costs 12000, the price may fall to 20 +
    // 24 = 44, the unit cost may rise to 50 - 24 = 26 and the fixed costs to 15000.
    out.longTermPriceFloor = Value(in.cost + in.fixedCosts / q, FigureUnit::Euro, FigureRounding::Up);
    out.highestUnitCost = Value(in.price - in.fixedCosts / q, FigureUnit::Euro, FigureRounding::Down);
    out.highestFixedCosts = Value(contribution, FigureUnit::Euro, FigureRounding::Down);
}

void ComputeTarget(const PlanningInputs& in, PlanningFigures& out) {
    const char* reason = nullptr;
    if (!in.targetProfit) reason = reasons::kNoTargetProfit;
    else if (!(in.price > 0)) reason = reasons::kNoPrice;
    else if (!(in.price - in.cost > 0)) reason = reasons::kPriceNotAboveCost;
    if (reason) {
        out.targetQuantity = Reason(reason, FigureUnit::WholePieces);
        out.targetRevenue = Reason(reason, FigureUnit::Euro);
        return;
    }
    // The target is earned like additional fixed costs: (12000 + 4000) / 30 = 533.33, so 534
    // pieces. A sum below 0, from negative fixed costs or a negative target, needs 0 pieces.
    const double pieces = WholePiecesFor((in.fixedCosts + *in.targetProfit) / (in.price - in.cost));
    out.targetQuantity = Value(pieces, FigureUnit::WholePieces);
    out.targetRevenue = Value(pieces * in.price, FigureUnit::Euro);
}

// Builds one row for a price changed by `percent`. The break-even and the plan profit use the
// changed price, while the sales change is worked out from the original price and the percentage.
SensitivityRow SensitivityAt(int percent, const PlanningInputs& in, const Plan& plan) {
    SensitivityRow row;
    row.percent = percent;
    const double price = in.price * (100.0 + percent) / 100.0;
    row.price = Value(price, FigureUnit::Euro);
    row.margin = Value(price - in.cost, FigureUnit::Euro);
    row.breakEven = BreakEvenAtPrice(price, in.cost, in.fixedCosts);
    // The relation of the two price buttons, for every row.
    const PriceChangeFigures change = PriceChangeFiguresFor(
        percent < 0 ? PriceDirection::Decrease : PriceDirection::Increase, in.price, in.cost, percent);
    // Price, margin and break-even are already set, so an outcome without a figure replaces the
    // sales change alone.
    switch (change.outcome) {
    case PriceChangeOutcome::NoPrice: row.salesChange = Reason(reasons::kNoPrice, FigureUnit::Percent); break;
    case PriceChangeOutcome::NoMargin:
        row.salesChange = Reason(reasons::kPriceNotAboveCost, FigureUnit::Percent);
        break;
    case PriceChangeOutcome::NotRecoverable:
        row.salesChange = Reason(reasons::kCannotMakeUp, FigureUnit::Percent);
        break;
    case PriceChangeOutcome::NoChange: row.salesChange = Value(0, FigureUnit::Percent); break;
    case PriceChangeOutcome::Volume:
        // More sales needed after a cut, fewer allowed after an increase.
        row.salesChange = Value(percent < 0 ? change.volume : -change.volume, FigureUnit::Percent);
        break;
    }
    // Only this figure of the row needs the plan; the others stay when no quantity is entered.
    row.planProfit = plan.reason ? Reason(plan.reason, FigureUnit::Euro)
                                 : Value(ProfitAt(plan.quantity, price, in.cost, in.fixedCosts), FigureUnit::Euro);
    return row;
}

TornadoFigures TornadoAt(const PlanningInputs& in, const Plan& plan) {
    TornadoFigures tornado;
    if (plan.reason) {
        tornado.reason = plan.reason;
        return tornado;
    }
    const double q = plan.quantity, p = in.price, k = in.cost, f = in.fixedCosts;
    tornado.planProfit = ProfitAt(q, p, k, f);
    // Each bar moves one factor and keeps the other three. At 500 pieces, price 50, cost 20 and
    // fixed costs 12000, the price bar runs from 500 to 5500, the unit cost from 4000 to 2000, the
    // fixed costs from 4200 to 1800 and the quantity from 1500 to 4500. Sorted by swing that gives
    // price, quantity, fixed costs, unit cost.
    tornado.bars = {{
        {"Preis", ProfitAt(q, p * 0.9, k, f), ProfitAt(q, p * 1.1, k, f)},
        {"Kosten/Stück", ProfitAt(q, p, k * 0.9, f), ProfitAt(q, p, k * 1.1, f)},
        {"Fixkosten", ProfitAt(q, p, k, f * 0.9), ProfitAt(q, p, k, f * 1.1)},
        {"Menge", ProfitAt(q * 0.9, p, k, f), ProfitAt(q * 1.1, p, k, f)},
    }};
    bool finite = std::isfinite(tornado.planProfit);
    for (const TornadoBar& bar : tornado.bars)
        finite = finite && std::isfinite(bar.profitAtMinus) && std::isfinite(bar.profitAtPlus);
    // Has to stay ahead of the sort: a NaN swing would break the strict ordering std::stable_sort
    // needs from its comparison.
    if (!finite) {
        tornado.reason = reasons::kTooLarge;
        return tornado;
    }
    // Equal swings keep the order above.
    std::stable_sort(tornado.bars.begin(), tornado.bars.end(),
                     [](const TornadoBar& a, const TornadoBar& b) { return a.Swing() > b.Swing(); });
    return tornado;
}

}  // namespace

const char* BreakEvenReasonText(BreakEvenReason reason) {
    switch (reason) {
    case BreakEvenReason::None: return nullptr;
    case BreakEvenReason::NoPrice: return reasons::kNoPrice;
    case BreakEvenReason::NoMargin: return reasons::kPriceNotAboveCost;
    case BreakEvenReason::NegativeFixedCosts: return reasons::kNoMinimum;
    case BreakEvenReason::OutOfRange: return reasons::kTooLarge;
    }
    // Reached only by a value outside the enumerators. As the switch has no default, compilers can
    // warn when a new enumerator is not handled.
    return reasons::kTooLarge;
}

// Absolute, because a cost bar runs downwards: from 4000 at minus to 2000 at plus is a swing of
// 2000.
double TornadoBar::Swing() const { return std::fabs(profitAtPlus - profitAtMinus); }

PlanningFigures ComputePlanning(const PlanningInputs& inputs) {
    PlanningFigures out;
    // Both are needed by several helpers and so come first. The helpers write separate figures and
    // do not read each other's, so their own order is free.
    const PlanningFigure breakEven = BreakEvenQuantity(inputs.price, inputs.cost, inputs.fixedCosts);
    const Plan plan = PlanOf(inputs);
    ComputeMinimum(inputs, breakEven, out);
    ComputeAtPlan(inputs, plan, breakEven, out);
    ComputeTarget(inputs, out);
    // In the short term a price only has to cover the unit cost, so this floor needs neither the
    // plan nor the fixed costs.
    out.shortTermPriceFloor = Value(inputs.cost, FigureUnit::Euro, FigureRounding::Up);
    for (size_t i = 0; i < kSensitivityPercents.size(); ++i)
        out.sensitivity[i] = SensitivityAt(kSensitivityPercents[i], inputs, plan);
    out.tornado = TornadoAt(inputs, plan);
    return out;
}
