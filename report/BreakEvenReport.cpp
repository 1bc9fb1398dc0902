#include "report/BreakEvenReport.h"

#include <string_view>

#include "analysis/PriceChangeAnalysis.h"
#include "report/ReportNumbers.h"
#include "util/NumberFormat.h"

namespace {

bool IsBlank(const CString& text) {
    for (const char c : std::string_view(text.GetString(), static_cast<size_t>(text.GetByteLength())))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

CString DateOf(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    CString date;
    date.Format("%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return date;
}

}  // namespace

CString InputName(const char* dialogLabel) {
    std::string_view name(dialogLabel);
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    return CString(std::string(name));
}

BreakEvenReport MakeBreakEvenReport(const ReportInputs& inputs, std::time_t now) {
    BreakEvenReport report;
    report.date = DateOf(now);
    report.inputs = inputs;

    // Read as the dialog reads its fields for the chart and the price questions.
    const double price = ReadNumberFromFieldText(inputs.price.str(), 0, true);
    const double cost = ReadNumberFromFieldText(inputs.cost.str(), 0, true);
    const double fixedCosts = ReadNumberFromFieldText(inputs.fixedCosts.str(), 0, true);
    const double change = ReadNumberFromFieldText(inputs.priceChange.str(), 2, true);

    report.figures = AnalyseBreakEven(price, cost, fixedCosts);
    report.chart = ComputeBreakEven(report.figures);
    report.priceDecreaseAnswer = AnalysePriceChange(PriceDirection::Decrease, price, cost, change);
    report.priceIncreaseAnswer = AnalysePriceChange(PriceDirection::Increase, price, cost, change);

    if (IsBlank(inputs.price) || IsBlank(inputs.cost) || IsBlank(inputs.fixedCosts)) {
        report.reason =
            "Keine Break-Even-Analyse: Bitte geben Sie Verkaufspreis/Stück, Kosten/Stück und "
            "Fixkosten ein.";
        return report;
    }
    const BreakEvenFigures& figures = report.figures;
    switch (figures.reason) {
    case BreakEvenReason::NoPrice:
        report.reason = "Kein Break-Even: Der Verkaufspreis/Stück muss größer als 0 sein.";
        return report;
    case BreakEvenReason::NoMargin:
        report.reason =
            "Kein Break-Even: Der Verkaufspreis/Stück liegt nicht über den Kosten/Stück, jedes "
            "verkaufte Stück vergrößert den Verlust.";
        return report;
    case BreakEvenReason::OutOfRange:
        report.reason = "Kein Break-Even: Die Eingaben sind zu groß, um damit zu rechnen.";
        return report;
    case BreakEvenReason::None:
    case BreakEvenReason::NegativeFixedCosts: break;
    }
    const double quantity = figures.quantity;

    report.hasBreakEven = true;
    report.contributionMargin = GermanNumber(figures.margin, 2);
    report.contributionRatio = GermanNumber(figures.ratio, 2) + " %";
    // The legend writes the quantity with "%.2f": the same rounding, in German form.
    report.breakEvenQuantity = GermanNumber(quantity, 2);
    report.breakEvenRevenue = GermanNumber(figures.revenue, 2);
    constexpr int kPercents[] = {0, 50, 100, 150, 200};
    for (size_t i = 0; i < report.table.size(); ++i) {
        ReportTableRow& row = report.table[i];
        row.percent = kPercents[i];
        row.quantity = quantity * kPercents[i] / 100;
        row.revenue = row.quantity * figures.price;
        row.cost = figures.fixedCosts + row.quantity * figures.cost;
        row.profit = row.revenue - row.cost;
    }
    return report;
}
