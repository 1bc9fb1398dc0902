/*
 * Builds the data of a break-even page from the texts typed in the windows: it reads them again,
 * computes the figures through the analysis and planning functions and words the answers in
 * German. MakeBreakEvenReport runs the steps in order; the planning and comparison parts take
 * their texts from report.inputs, so that is filled before they run. Price answers, planning,
 * comparison and chart are set before the checks that can end the report early with a reason,
 * while margin, break-even quantity and table follow only when those checks pass.
 */
#include "report/BreakEvenReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/Comparison.h"
#include "planning/ComparedFile.h"
#include "res/InputLabels.h"
#include "util/NumberFormat.h"

namespace labels = report_labels;

namespace {

// From this size on, ReportAmount writes a power of ten instead of all the digits.
constexpr double kScientificFrom = 1e21;

// An empty text counts as blank too: the loop then finds nothing to object to.
bool IsBlank(const CString& text) {
    for (const char c : std::string_view(text.GetString(), static_cast<size_t>(text.GetByteLength())))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

CString DateOf(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    CString date;
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions; the day is that of the
    // local time zone.
    date.Format("%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return date;
}

// Keeps the typed text beside the number read from it, and sets differs when the reading was not
// exact, which makes InputLine show both. The decimals argument governs only the reading; how many
// are printed is input.decimals, which some callers set afterwards.
ReportInput InputOf(const char* dialogLabel, const CString& typed, int decimals, const char* unit) {
    ReportInput input;
    input.label = InputName(dialogLabel);
    input.typed = typed;
    input.unit = unit;
    const FieldNumber number = ReadFieldNumber(typed.str(), decimals);
    input.value = number.value;
    input.differs = !number.exact;
    return input;
}

CString Percent(double value) { return ReportAmount(value, 2, "%"); }

// The answers in the page's words: decimal commas, "%", "muss" and "Rohgewinn".
CString PriceAnswer(PriceDirection direction, const PriceChangeFigures& f) {
    switch (f.outcome) {
    case PriceChangeOutcome::NoPrice: return "Ohne gültigen Verkaufspreis/Stück gibt es keine Antwort.";
    case PriceChangeOutcome::NoChange: return "Ohne gültige Preisänderung gibt es keine Antwort.";
    case PriceChangeOutcome::NoMargin: return "Die Kosten/Stück müssen kleiner als der Verkaufspreis/Stück sein.";
    case PriceChangeOutcome::NotRecoverable:
        return "Eine Preissenkung um " + Percent(f.change) +
               " ist nicht auszugleichen: Sie erreicht oder übersteigt die Handelsspanne von " + Percent(f.margin) +
               ". Keine Steigerung der Verkaufsmenge hält den Rohgewinn.";
    case PriceChangeOutcome::Volume: break;
    }
    // Only the Volume outcome gets here. The same figure is a rise that is needed after a price
    // cut, but a fall that can be borne after a price increase.
    if (direction == PriceDirection::Decrease)
        return "Um den Rohgewinn zu halten, muss die Verkaufsmenge um " + Percent(f.volume) + " steigen.";
    return "Die Verkaufsmenge darf um bis zu " + Percent(f.volume) + " zurückgehen, ohne dass der Rohgewinn sinkt.";
}

// The chart as the screen feeds it, in the page's words.
BreakEvenChartFeed PageChartOf(const BreakEvenChartFeed& screen) {
    BreakEvenChartFeed page = screen;
    // Without a due chart the feed goes back as it came, and the break-even is not used for names
    // or a scale.
    if (!page.chartDue) return page;
    page.title = "Break-Even";
    page.yAxisTitle = screen.yAxisTitle + " in €";
    page.seriesNames[kBreakEvenSeries] = "Break-Even: " + GermanNumber(screen.breakEven, 2) + " Stück";
    if (screen.xAxisTitle != "Stückzahl") {
        // The scaled axis counts in steps of 1 / s, which the window writes with "%.2f".
        const double scale = 1.0 / screen.breakEven;
        // A break-even of 250 gives a scale of 0.004 and the title "Stückzahl * 250,00".
        page.xAxisTitle = "Stückzahl * " + GermanNumber(1.0 / scale, 2);
    }
    return page;
}

// The planning window's figures, from the texts read as it reads its fields.
void ComputePlanningPart(BreakEvenReport& report) {
    const ReportInputs& texts = report.inputs;
    // The braces fill the texts by position; ComputeComparisonPart passes the same six in the same
    // order, so both must change together.
    const PlanningInputs read =
        ReadCalculationTexts({texts.price.str(), texts.cost.str(), texts.fixedCosts.str(), texts.priceChange.str(),
                              texts.planQuantity.str(), texts.targetProfit.str()})
            .planning;
    report.planningInputs = {InputOf(input_labels::kPlanQuantity, texts.planQuantity, 2, "Stück"),
                             InputOf(input_labels::kTargetProfit, texts.targetProfit, 2, "€")};
    // Lets InputLine print the empty-field wording for a blank text instead of an amount nobody
    // typed.
    for (ReportInput& input : report.planningInputs) input.optional = true;
    report.planningBasis = "Gerechnet mit " + InputName(input_labels::kPrice) + " " + ReportAmount(read.price, 2, "€") +
                           ", " + InputName(input_labels::kCost) + " " + ReportAmount(read.cost, 2, "€") + " und " +
                           InputName(input_labels::kFixedCosts) + " " + ReportAmount(read.fixedCosts, 2, "€") +
                           " (auf ganze Euro gerundet).";
    // One filled field is enough. With neither, no planning is computed, though the inputs and the
    // basis line above are still there for the page.
    report.hasPlanning = read.planQuantity.has_value() || read.targetProfit.has_value();
    if (report.hasPlanning) report.planning = ComputePlanning(read);
}

// "Verkaufspreis/Stück 8,75 (gerechnet mit 9,00 €); ...": the amounts a column computes with, as typed.
CString TypedAmounts(const CString& price, const CString& cost, const CString& fixedCosts) {
    CString line;
    const std::pair<const char*, const CString*> amounts[] = {
        {input_labels::kPrice, &price}, {input_labels::kCost, &cost}, {input_labels::kFixedCosts, &fixedCosts}};
    for (const auto& [label, typed] : amounts) {
        // Read to whole euros as the calculation does, then shown with two decimals, so that the
        // rounding is visible beside the typed text.
        ReportInput input = InputOf(label, *typed, 0, "€");
        input.decimals = 2;
        line += (line.IsEmpty() ? "" : "; ") + input.label + " " + InputLine(input);
    }
    return line;
}

// The planning window's comparison, computed again from the same texts and
// the files' inputs, so the page says what the window shows.
void ComputeComparisonPart(BreakEvenReport& report) {
    const ReportInputs& texts = report.inputs;
    // Without compared files the three comparison lists stay empty; the current calculation alone
    // makes no column.
    if (texts.comparedFiles.empty()) return;
    ComparisonInputs current =
        ReadCalculationTexts({texts.price.str(), texts.cost.str(), texts.fixedCosts.str(), texts.priceChange.str(),
                              texts.planQuantity.str(), texts.targetProfit.str()});
    // The breakdown of the fixed costs is not among the six texts, so it is added before the
    // column is computed.
    current.breakdown = texts.breakdown;
    // comparison, comparisonSources and comparisonTyped run in parallel: each column adds one
    // entry to all three, the current calculation first and the files after it in their given
    // order. An entry missing from one list would pair later columns with the wrong source or
    // amounts.
    report.comparison.push_back(ComputeComparisonColumn(CurrentCalculationTitle(texts.name.str()), current));
    report.comparisonSources.emplace_back(labels::kCurrentSource);
    report.comparisonTyped.push_back(TypedAmounts(texts.price, texts.cost, texts.fixedCosts));
    for (const ReportComparedFile& file : texts.comparedFiles) {
        // A file's figures come from its inputs; its texts serve only the line of typed amounts.
        report.comparison.push_back(ComputeComparisonColumn(file.title, file.inputs));
        report.comparisonSources.emplace_back(file.path);
        report.comparisonTyped.push_back(TypedAmounts(file.texts.price, file.texts.cost, file.texts.fixedCosts));
    }
}

}  // namespace

// Takes off a single colon at the end, so "Kosten:" becomes "Kosten"; a label without one stays as
// it is.
CString InputName(const char* dialogLabel) {
    std::string_view name(dialogLabel);
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    return CString(std::string(name));
}

// Writes an amount in German form. 1.5e21 is first printed as "1.50000000000000e+21"; the mantissa
// loses its trailing zeros, its point becomes a comma, and the result is "1,5 × 10^21". Values
// below the limit, and those that are not finite, go to GermanNumber.
CString ReportAmount(double value, int decimals, const char* unit) {
    CString text;
    if (std::isfinite(value) && std::fabs(value) >= kScientificFrom) {
        char scientific[40];
        std::snprintf(scientific, sizeof scientific, "%.14e", value);
        std::string mantissa(scientific, std::strchr(scientific, 'e'));
        while (mantissa.back() == '0') mantissa.pop_back();
        // The zeros of 2e21 leave "2." behind, so the point goes as well. The loop above cannot
        // empty the mantissa, because it stops at the point at the latest.
        if (mantissa.back() == '.') mantissa.pop_back();
        std::replace(mantissa.begin(), mantissa.end(), '.', ',');
        // atoi turns the exponent "+21" into 21, without the plus sign.
        text = CString(mantissa) + " × 10^" + std::to_string(std::atoi(std::strchr(scientific, 'e') + 1));
    } else {
        text = GermanNumber(value, decimals);
    }
    // Infinity and NaN get no unit, and a null or empty unit adds no trailing space.
    if (std::isfinite(value) && unit && *unit) text += CString(" ") + unit;
    return text;
}

CString InputLine(const ReportInput& input) {
    // Blank optional fields are settled first; a blank required field goes on and is shown with
    // the number used in its place, if that differs.
    if (input.optional && IsBlank(input.typed)) return labels::kEmptyField;
    CString value = ReportAmount(input.value, input.decimals, input.unit);
    if (!input.differs) return value;
    if (IsBlank(input.typed)) return "(leer, gerechnet mit " + value + ")";
    // Only what the field reads: a text beyond it is marked, not printed.
    const std::string_view typed = input.typed.str();
    const std::string_view read = FieldTextRead(typed);
    CString shown{std::string(read)};
    // A shorter result means the field stopped reading before the end of the text.
    if (read.size() < typed.size()) shown += "…";
    return shown + " (gerechnet mit " + value + ")";
}

BreakEvenReport MakeBreakEvenReport(const ReportInputs& inputs, std::time_t now) {
    BreakEvenReport report;
    report.date = DateOf(now);
    report.inputs = inputs;
    // Read as the dialog reads its fields for the chart and the price questions.
    report.shownInputs = {InputOf(input_labels::kPrice, inputs.price, 0, "€"),
                          InputOf(input_labels::kCost, inputs.cost, 0, "€"),
                          InputOf(input_labels::kFixedCosts, inputs.fixedCosts, 0, "€"),
                          InputOf(input_labels::kPriceChange, inputs.priceChange, 2, "%")};
    // Changes only how the amounts are printed; value and differs keep the result of the reading
    // above.
    for (ReportInput& input : report.shownInputs) input.decimals = 2;
    // These indexes follow the order of the list above, so a new input placed between them would
    // shift the figures.
    const double price = report.shownInputs[0].value;
    const double cost = report.shownInputs[1].value;
    const double fixedCosts = report.shownInputs[2].value;
    const double change = report.shownInputs[3].value;

    report.figures = AnalyseBreakEven(price, cost, fixedCosts);
    report.hasFixedCosts = HasAmounts(inputs.breakdown);
    // The fixed cost answers use the same whole-euro price and cost as the analysis.
    if (report.hasFixedCosts)
        report.fixedCosts = ComputeFixedCostAnswers(inputs.breakdown, ExactAmount::FromReadNumber(price, 0),
                                                    ExactAmount::FromReadNumber(cost, 0));
    ComputePlanningPart(report);
    ComputeComparisonPart(report);
    report.chart = ComputeBreakEven(report.figures);
    report.pageChart = PageChartOf(report.chart);
    report.priceDecreaseAnswer = AnalysePriceChange(PriceDirection::Decrease, price, cost, change);
    report.priceIncreaseAnswer = AnalysePriceChange(PriceDirection::Increase, price, cost, change);
    for (const PriceDirection direction : {PriceDirection::Decrease, PriceDirection::Increase}) {
        const PriceChangeFigures figures = PriceChangeFiguresFor(direction, price, cost, change);
        // Slot 0 holds the decrease and slot 1 the increase.
        ReportPriceAnswer& answer = report.priceAnswers[direction == PriceDirection::Decrease ? 0 : 1];
        answer.label = (direction == PriceDirection::Decrease ? "Preissenkung um " : "Preiserhöhung um ") +
                       Percent(figures.change);
        answer.answer = PriceAnswer(direction, figures);
    }

    // A blank field is asked for here, before the switch can give a reason that rests on the
    // number it was read as.
    if (IsBlank(inputs.price) || IsBlank(inputs.cost) || IsBlank(inputs.fixedCosts)) {
        report.reason =
            "Keine Break-Even-Analyse: Bitte geben Sie Verkaufspreis/Stück, Kosten/Stück und Fixkosten ein.";
        return report;
    }
    const BreakEvenFigures& figures = report.figures;
    switch (figures.reason) {
    case BreakEvenReason::NoPrice:
        report.reason = "Kein Break-Even: Der Verkaufspreis/Stück muss größer als 0 sein.";
        return report;
    case BreakEvenReason::NoMargin:
        report.reason =
            "Kein Break-Even: Der Verkaufspreis/Stück liegt nicht über den Kosten/Stück, jedes verkaufte Stück "
            "vergrößert den Verlust.";
        return report;
    case BreakEvenReason::OutOfRange:
        report.reason = "Kein Break-Even: Die Eingaben sind zu groß, um damit zu rechnen.";
        return report;
    // Negative fixed costs still leave a valid margin, so they pass the switch; the report ends
    // only after margin and ratio are filled in.
    case BreakEvenReason::NegativeFixedCosts:
    case BreakEvenReason::None: break;
    }

    report.hasMargin = true;
    report.contributionMargin = ReportAmount(figures.margin, 2, "€");
    report.contributionRatio = Percent(figures.ratio);
    if (figures.reason == BreakEvenReason::NegativeFixedCosts) {
        report.reason = labels::kNegativeFixedCosts;
        return report;
    }
    report.hasBreakEven = true;
    // The legend writes the quantity with "%.2f": the same rounding, in German form.
    report.breakEvenQuantity = ReportAmount(figures.quantity, 2, "Stück");
    report.breakEvenRevenue = ReportAmount(figures.revenue, 2, "€");
    constexpr int kPercents[] = {0, 50, 100, 150, 200};
    // kPercents needs an entry for each row of the table.
    for (size_t i = 0; i < report.table.size(); ++i) {
        ReportTableRow& row = report.table[i];
        row.percent = kPercents[i];
        // Rows scale figures.quantity itself, not the two-decimal text above. With price 10, cost
        // 6 and fixed costs 400 the break-even is 100: the 50 % row has quantity 50, revenue 500,
        // cost 700 and profit -200, and the 100 % row ends at 0.
        row.quantity = figures.quantity * kPercents[i] / 100;
        row.revenue = row.quantity * figures.price;
        row.cost = figures.fixedCosts + row.quantity * figures.cost;
        row.profit = row.revenue - row.cost;
    }
    return report;
}
