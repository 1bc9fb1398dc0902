#include "report/BreakEvenReport.h"

#include <cmath>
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

BreakEvenReport MakeBreakEvenReport(const ReportInputs& inputs, std::time_t now) {
    BreakEvenReport report;
    report.date = DateOf(now);
    report.inputs = inputs;

    // Read as the dialog reads its fields for the chart and the price questions.
    const double price = ReadNumberFromText(inputs.price.str(), 0, true);
    const double cost = ReadNumberFromText(inputs.cost.str(), 0, true);
    const double fixedCosts = ReadNumberFromText(inputs.fixedCosts.str(), 0, true);
    const double change = ReadNumberFromText(inputs.priceChange.str(), 2, true);

    report.chart = ComputeBreakEven(price, cost, fixedCosts);
    report.priceDecreaseAnswer = AnalysePriceChange(PriceDirection::Decrease, price, cost, change);
    report.priceIncreaseAnswer = AnalysePriceChange(PriceDirection::Increase, price, cost, change);

    if (IsBlank(inputs.price) || IsBlank(inputs.cost) || IsBlank(inputs.fixedCosts)) {
        report.reason =
            "Keine Break-Even-Analyse: Bitte geben Sie Verkaufspreis/Stück, Kosten/Stück und "
            "Fixkosten ein.";
        return report;
    }
    if (!(price > 0)) {
        report.reason = "Kein Break-Even: Der Verkaufspreis/Stück muss größer als 0 sein.";
        return report;
    }
    if (!(price - cost > 0)) {
        report.reason =
            "Kein Break-Even: Der Verkaufspreis/Stück liegt nicht über den Kosten/Stück, jedes "
            "verkaufte Stück vergrößert den Verlust.";
        return report;
    }
    const double margin = price - cost;
    const double quantity = fixedCosts / margin;
    if (!std::isfinite(margin) || !std::isfinite(quantity) || !std::isfinite(quantity * price)) {
        report.reason = "Kein Break-Even: Die Eingaben sind zu groß, um damit zu rechnen.";
        return report;
    }

    report.hasBreakEven = true;
    report.contributionMargin = GermanNumber(margin, 2);
    report.contributionRatio = GermanNumber(margin * 100 / price, 2) + " %";
    // The legend writes the quantity with "%.2f": the same rounding, in German form.
    report.breakEvenQuantity = GermanNumber(quantity, 2);
    report.breakEvenRevenue = GermanNumber(quantity * price, 2);
    constexpr int kPercents[] = {0, 50, 100, 150, 200};
    for (size_t i = 0; i < report.table.size(); ++i) {
        ReportTableRow& row = report.table[i];
        row.percent = kPercents[i];
        row.quantity = quantity * kPercents[i] / 100;
        row.revenue = row.quantity * price;
        row.cost = fixedCosts + row.quantity * cost;
        row.profit = row.revenue - row.cost;
    }
    return report;
}
