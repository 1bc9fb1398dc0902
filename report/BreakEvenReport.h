// What the break-even report says, worked out once from the four input texts:
// the inputs as typed, the figures in German form, the chart's feed, the
// answers of both price questions and the table around the break-even point.
// Every output (page, picture, CSV, clipboard text) is made from this.
#pragma once

#include <array>
#include <ctime>

#include "analysis/BreakEven.h"
#include "platform/core/CString.h"

struct ReportInputs {
    CString price;
    CString cost;
    CString fixedCosts;
    CString priceChange;
};

struct ReportTableRow {
    int percent = 0;  // of the break-even quantity
    double quantity = 0;
    double revenue = 0;
    double cost = 0;
    double profit = 0;
};

struct BreakEvenReport {
    CString date;  // dd.mm.yyyy
    ReportInputs inputs;

    // The figures as the analysis computed them, from the amounts it rounded.
    BreakEvenFigures figures;
    // False when no break-even exists; `reason` then says why in words and
    // the figures and table are empty.
    bool hasBreakEven = false;
    CString reason;

    CString contributionMargin;  // price minus cost per unit
    CString contributionRatio;   // in percent of the price
    CString breakEvenQuantity;   // the legend's value
    CString breakEvenRevenue;
    std::array<ReportTableRow, 5> table{};

    // The chart as the screen shows it; chartDue is false where the screen shows none.
    BreakEvenChartFeed chart;

    CString priceDecreaseAnswer;
    CString priceIncreaseAnswer;
};

BreakEvenReport MakeBreakEvenReport(const ReportInputs& inputs, std::time_t now);

// The labels the report, the CSV and the clipboard share; the inputs are
// named as the dialog names them (res/InputLabels.h).
namespace report_labels {
constexpr const char* kTitle = "Break-Even-Analyse";
constexpr const char* kMargin = "Deckungsbeitrag je Stück";
constexpr const char* kRatio = "Deckungsbeitragsquote";
constexpr const char* kQuantity = "Break-Even-Menge";
constexpr const char* kRevenue = "Break-Even-Umsatz";
constexpr const char* kPriceDecrease = "Preissenkung";
constexpr const char* kPriceIncrease = "Preiserhöhung";
constexpr const char* kTableShare = "Anteil der Break-Even-Menge";
constexpr const char* kTableQuantity = "Menge";
constexpr const char* kTableRevenue = "Umsatz";
constexpr const char* kTableCost = "Kosten";
constexpr const char* kTableProfit = "Gewinn/Verlust";
}  // namespace report_labels

// An input's name as the dialog's label gives it, without the colon.
CString InputName(const char* dialogLabel);
