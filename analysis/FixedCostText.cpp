/*
 * Formats exact amounts as German text for display and as plain numbers for a spreadsheet. Each
 * function settles first whether there is a figure and whether it is small enough to show, and
 * only then rounds. Figures that must cover the costs round up, while plain amounts round half
 * away from zero.
 */
#include "analysis/FixedCostText.h"

#include <algorithm>

#include "util/NumberFormat.h"

namespace {

constexpr const char* kTooLargeToShow = "zu groß für eine genaue Angabe";

bool Showable(const ExactAmount& value) { return value.Abs() < ExactAmount::PowerOfTen(15); }

// "1234.50" as the figures read: "1.234,50".
CString German(std::string decimal) {
    // Has to come before the grouping, whose thousands separators are dots too and would otherwise
    // become commas.
    std::replace(decimal.begin(), decimal.end(), '.', ',');
    CString text(decimal);
    GroupThousands(text);
    return text;
}

CString FigureText(const FixedCostFigure& figure, bool pieces) {
    // The reason goes first, since a figure without a value has nothing to measure or round. A
    // quantity of 22857.14 reads "22.858 Stück".
    if (!figure.Known()) return figure.reason;
    if (!Showable(figure.value)) return kTooLargeToShow;
    return German(figure.value.DecimalText(pieces ? 0 : 2, ExactRounding::Up)) + (pieces ? " Stück" : " €");
}

}  // namespace

CString FixedCostPeriodText(const FixedCostPeriodFigures& figures) {
    if (!figures.pieces.Known()) return figures.pieces.reason;
    CString pieces = FigureText(figures.pieces, true);
    const CString revenue = FigureText(figures.revenue, false);
    // The units differ, so the two texts are equal only when both are the sentence for too large a
    // figure, which is then said once.
    if (pieces == revenue) return pieces;
    return pieces + ", " + revenue;
}

CString FixedCostNumberText(const ExactAmount& amount) {
    if (!Showable(amount)) return {};
    return German(amount.DecimalText(2, ExactRounding::HalfAwayFromZero));
}

CString FixedCostAmountText(const ExactAmount& amount) {
    if (!Showable(amount)) return kTooLargeToShow;
    return German(amount.DecimalText(2, ExactRounding::HalfAwayFromZero)) + " €";
}

std::string FixedCostCsvNumber(const FixedCostFigure& figure, bool pieces) {
    if (!figure.Known() || !Showable(figure.value)) return {};
    std::string text = figure.value.DecimalText(pieces ? 0 : 2, ExactRounding::Up);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string FixedCostCsvAmount(const ExactAmount& amount) {
    if (!Showable(amount)) return {};
    std::string text = amount.DecimalText(2, ExactRounding::HalfAwayFromZero);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

const char* PeriodName(CostPeriod period) { return period == CostPeriod::Year ? "jährlich" : "monatlich"; }
