/*
 * Turns the texts of a calculation into numbers, the numbers into a column of cells, and several
 * columns into marks for the best cell of each row. A cell carries either a value or the reason
 * why there is none, so no step has to fail as a whole. ComputeComparisonColumn collects the cells
 * from the inputs, the break-even analysis, the planning figures and the fixed-cost answers.
 * FindBestCells then works on finished columns alone and compares the values rounded, not as
 * computed.
 */
#include "analysis/Comparison.h"

#include <cmath>

#include "analysis/BreakEven.h"
#include "analysis/FixedCostAnswers.h"
#include "platform/core/CString.h"
#include "util/NumberFormat.h"

namespace reasons = planning_reasons;

namespace {

// Rows by their place in kComparisonRows.
enum Row : size_t {
    kPrice,
    kCost,
    kFixedCosts,
    kPriceChange,
    kPlanQuantity,
    kTargetProfit,
    kMargin,
    kRatio,
    kBreakEvenQuantity,
    kBreakEvenRevenue,
    kPlanProfit,
    kSafetyPieces,
    kSafetyPercent,
    kMinimumRevenue,
    kCashBreakEven,
};
// Catches a row added to just one of the two lists. Rows in a different order would still compile,
// so enum and table must be changed together.
static_assert(kCashBreakEven + 1 == kComparisonRowCount, "a cell for every row");

// The way for a number to enter a cell: an infinite or NaN result gets a reason attached here, so
// callers can pass on overflowed figures unchecked.
PlanningFigure Value(double value, FigureUnit unit) {
    PlanningFigure figure{value, nullptr, unit, FigureRounding::Nearest};
    if (!std::isfinite(value)) figure.reason = reasons::kTooLarge;
    return figure;
}

PlanningFigure Reason(const char* reason, FigureUnit unit) { return PlanningFigure{0, reason, unit}; }

constexpr char kNoBreakdown[] = "keine Kostenzeilen";

// The revenue a year of a fixed-cost answer, rounded up as its text is.
void SetFixedCostCells(const ComparisonInputs& inputs, ComparisonColumn& column) {
    if (!inputs.breakdown || !HasAmounts(*inputs.breakdown)) {
        column.cells[kMinimumRevenue] = Reason(kNoBreakdown, FigureUnit::Euro);
        column.cells[kCashBreakEven] = Reason(kNoBreakdown, FigureUnit::Euro);
        return;
    }
    // Price and cost were read with 0 decimals, so they are converted with 0 decimals as well and
    // enter the exact arithmetic as whole euros.
    const FixedCostAnswers answers =
        ComputeFixedCostAnswers(*inputs.breakdown, ExactAmount::FromReadNumber(inputs.planning.price, 0),
                                ExactAmount::FromReadNumber(inputs.planning.cost, 0));
    // Ties two rows to positions 1 and 2 of the answers array; a change to the order of the
    // answers has to be followed here.
    for (const auto& [row, answer] : {std::pair{kMinimumRevenue, 1}, std::pair{kCashBreakEven, 2}}) {
        const FixedCostFigure& revenue = answers.answers[static_cast<size_t>(answer)].year.revenue;
        column.cells[row] = revenue.Known() ? Value(revenue.value.ToDouble(), FigureUnit::Euro)
                                            : Reason(revenue.reason, FigureUnit::Euro);
        // Set afterwards because Value always starts a figure with rounding to the nearest.
        column.cells[row].rounding = FigureRounding::Up;
    }
}

// An amount of 0 is a value like any other; only a missing one becomes the reason.
PlanningFigure Optional(const std::optional<double>& value, const char* none, FigureUnit unit) {
    return value ? Value(*value, unit) : Reason(none, unit);
}

void SetBreakEvenCells(const BreakEvenFigures& figures, ComparisonColumn& column) {
    // The margin exists wherever the price exceeds the cost; with the
    // figures beyond range it may have been set back to 0.
    const bool hasMargin = figures.margin > 0;
    // The last case is reached with a margin of 0 only when the margin itself overflowed. If just
    // quantity or revenue did, the margin is still above 0 and is shown, while the two break-even
    // cells below carry a reason.
    const char* marginReason = figures.reason == BreakEvenReason::NoPrice    ? reasons::kNoPrice
                               : figures.reason == BreakEvenReason::NoMargin ? reasons::kPriceNotAboveCost
                                                                             : reasons::kTooLarge;
    column.cells[kMargin] =
        hasMargin ? Value(figures.margin, FigureUnit::Euro) : Reason(marginReason, FigureUnit::Euro);
    // The ratio can overflow although the margin is finite; Value then replaces it with a reason.
    column.cells[kRatio] =
        hasMargin ? Value(figures.ratio, FigureUnit::Percent) : Reason(marginReason, FigureUnit::Percent);
    if (const char* reason = BreakEvenReasonText(figures.reason)) {
        column.cells[kBreakEvenQuantity] = Reason(reason, FigureUnit::Pieces);
        column.cells[kBreakEvenRevenue] = Reason(reason, FigureUnit::Euro);
        return;
    }
    column.cells[kBreakEvenQuantity] = Value(figures.quantity, FigureUnit::Pieces);
    column.cells[kBreakEvenRevenue] = Value(figures.revenue, FigureUnit::Euro);
}

// The value as the table shows it, to the cent: what looks equal is equal.
double Shown(const PlanningFigure& figure) {
    // Amounts are compared in hundredths: 12.341 and 12.344 both become 1234 and tie, 12.346
    // becomes 1235. Whole pieces are compared as whole numbers.
    const double scale = figure.unit == FigureUnit::WholePieces ? 1 : 100;
    return std::round(figure.value * scale);
}

}  // namespace

// The trimmed copy serves only the test for blank text; the text itself is what gets read. Blank
// gives none, whereas "0" gives the amount 0.
std::optional<double> ReadOptionalAmount(std::string_view text) {
    CString trimmed{std::string(text)};
    trimmed.Trim();
    if (trimmed.IsEmpty()) return std::nullopt;
    return ReadNumberFromFieldText(text, 2, true);
}

// Leaves the breakdown unset. A caller that has cost lines must add them before computing the
// column, or the last two rows show a reason instead of a revenue.
ComparisonInputs ReadCalculationTexts(const CalculationTexts& texts) {
    ComparisonInputs inputs;
    inputs.planning.price = ReadNumberFromFieldText(texts.price, 0, true);
    inputs.planning.cost = ReadNumberFromFieldText(texts.cost, 0, true);
    inputs.planning.fixedCosts = ReadNumberFromFieldText(texts.fixedCosts, 0, true);
    inputs.planning.planQuantity = ReadOptionalAmount(texts.planQuantity);
    inputs.planning.targetProfit = ReadOptionalAmount(texts.targetProfit);
    inputs.priceChange = ReadNumberFromFieldText(texts.priceChange, 2, true);
    return inputs;
}

ComparisonColumn ComputeComparisonColumn(std::string title, const ComparisonInputs& inputs) {
    return ComputeComparisonColumn(std::move(title), inputs, ComputePlanning(inputs.planning));
}

// The planning figures must belong to the same inputs. Nothing checks this, and three cells would
// otherwise contradict the rest of the column.
ComparisonColumn ComputeComparisonColumn(std::string title, const ComparisonInputs& inputs,
                                         const PlanningFigures& planning) {
    ComparisonColumn column;
    column.title = std::move(title);
    const PlanningInputs& in = inputs.planning;
    column.cells[kPrice] = Value(in.price, FigureUnit::Euro);
    column.cells[kCost] = Value(in.cost, FigureUnit::Euro);
    column.cells[kFixedCosts] = Value(in.fixedCosts, FigureUnit::Euro);
    column.cells[kPriceChange] = Value(inputs.priceChange, FigureUnit::Percent);
    column.cells[kPlanQuantity] = Optional(in.planQuantity, reasons::kNoPlanQuantity, FigureUnit::Pieces);
    column.cells[kTargetProfit] = Optional(in.targetProfit, reasons::kNoTargetProfit, FigureUnit::Euro);
    SetBreakEvenCells(AnalyseBreakEven(in.price, in.cost, in.fixedCosts), column);
    column.cells[kPlanProfit] = planning.planProfit;
    column.cells[kSafetyPieces] = planning.safetyPieces;
    column.cells[kSafetyPercent] = planning.safetyPercent;
    SetFixedCostCells(inputs, column);
    return column;
}

// Goes through each ranked row twice: first to find the top value, then to mark the cells equal to
// it, since ties can stand in any column.
BestCells FindBestCells(const std::vector<ComparisonColumn>& columns) {
    BestCells best(columns.size());
    if (columns.size() < 2) return best;
    for (size_t row = 0; row < kComparisonRowCount; ++row) {
        const BestValue rule = kComparisonRows[row].best;
        if (rule == BestValue::None) continue;
        std::optional<double> top;
        size_t known = 0;
        bool allEqual = true;
        for (const ComparisonColumn& column : columns) {
            const PlanningFigure& cell = column.cells[row];
            if (!cell.Known()) continue;
            const double shown = Shown(cell);
            ++known;
            if (top && shown != *top) allEqual = false;
            if (!top || (rule == BestValue::Highest ? shown > *top : shown < *top)) top = shown;
        }
        // With 10, 10 and an unknown cell, allEqual stays true but known is 2 of 3, so both tens
        // are marked. With 10, 10, 10 the row is skipped.
        if (!top || (allEqual && known == columns.size())) continue;
        for (size_t c = 0; c < columns.size(); ++c) {
            const PlanningFigure& cell = columns[c].cells[row];
            best[c][row] = cell.Known() && Shown(cell) == *top;
        }
    }
    return best;
}
