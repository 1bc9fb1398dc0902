/*
 * Turns one finished report into bytes or text for saving and copying. The CSV and plain-text
 * exports are assembled from a builder per part of the report, and ReportCsv and ReportText append
 * the planning, fixed-cost and comparison parts only where the report has them. CSV cells pass
 * through shared helpers for numbers, quoting and rows, while the plain text separates its columns
 * with tabs and keeps the units. PDF, SVG and PNG come from running the drawing code on a matching
 * device context. The save dialog's filter list and the positions in it derive from the same list
 * of offered formats, so they have to change together.
 */
#include "report/ReportFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/Comparison.h"
#include "analysis/FixedCostText.h"
#include "analysis/PlanningText.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/gdi/CBitmapDC.h"
#include "platform/gdi/CPdfDC.h"
#include "platform/gdi/CSvgDC.h"
#include "report/ReportChart.h"
#include "report/ReportDocument.h"
#include "res/InputLabels.h"
#include "util/NumberFormat.h"
#include "util/SaveFailureReason.h"

namespace labels = report_labels;

namespace {

// Ties a format to its piece of the dialog's filter string: the description shown, a bar, the
// pattern and a closing bar, so that pieces can simply be joined.
struct SaveType {
    ReportFormat format;
    const char* filter;
};

constexpr SaveType kSaveTypes[] = {
    {ReportFormat::Pdf, "PDF-Dokument (*.pdf)|*.pdf|"},
    {ReportFormat::Svg, "SVG-Grafik des Diagramms (*.svg)|*.svg|"},
    {ReportFormat::Png, "PNG-Bild des Diagramms (*.png)|*.png|"},
    {ReportFormat::Csv, "CSV-Tabelle (*.csv)|*.csv|"},
};

// Keeps the order of kSaveTypes and drops SVG where its context is not available. Filter positions
// count in this shortened list: without SVG, PNG moves from position 3 to 2.
std::vector<ReportFormat> OfferedFormats() {
    std::vector<ReportFormat> formats;
    for (const SaveType& type : kSaveTypes)
        if (type.format != ReportFormat::Svg || CSvgDC::IsAvailable()) formats.push_back(type.format);
    return formats;
}

// A spreadsheet reads "1234,56" as a number without asking; no grouping dots.
std::string CsvNumber(double value, int decimals = 2) {
    std::string text = FormatNumberText(value, decimals, false, false);
    // A small loss can round to "-0.00"; with nothing in the text but minus, zeros and point, the
    // sign goes and the cell reads "0,00". "-0.05" contains a 5 and keeps its sign.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Quoted where a separator could split it: the semicolon, and also the comma
// and the tab, which a spreadsheet's import may take for separators too
// (LibreOffice ticks tab, comma and semicolon by default), so "16,67" stays
// one cell and reads as a number.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(";,\t\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is written twice, or it would end the field early: 5" Rohr
        // becomes "5"" Rohr".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvRow(std::initializer_list<std::string> fields) {
    std::string row;
    // A flag rather than a test for an empty row, because the first field may itself be empty: the
    // fields "" and "x" must give ";x", with the second still in its own column.
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) row += ';';
        first = false;
        row += CsvField(field);
    }
    return row + "\r\n";
}

// A field's note where its text is not the amount computed with; it starts
// with a letter, so no spreadsheet takes it for a number or a formula.
std::string InputNote(const ReportInput& input) {
    if (!input.differs) return {};
    return "eingegeben: " + input.typed.str();
}

// A planning figure as its text rounds it, without its unit; the sentence
// where it has none.
std::string CsvFigure(const PlanningFigure& figure) {
    // Uses the decimals the figure's own text is shown with, not a fixed 2, so that the file and
    // the page give the same number.
    if (const std::optional<ShownNumber> number = PlanningFigureNumber(figure))
        return CsvNumber(number->value, number->decimals);
    return PlanningFigureText(figure).str();
}

// The counterpart of CsvFigure for tables with a column for remarks: empty when the figure has a
// number, otherwise the sentence that explains why it has none.
std::string CsvNote(const PlanningFigure& figure) {
    return PlanningFigureNumber(figure) ? std::string() : PlanningFigureText(figure).str();
}

// Wraps a plain amount as a figure, so that the tornado's profits go through CsvFigure and are
// rounded like the other planning figures.
PlanningFigure EuroFigure(double value) { return PlanningFigure{value, nullptr, FigureUnit::Euro}; }

// Fixes the column order after the percentage for both the CSV and the text table. The header row
// in PlanningCsv and kSensitivityColumns have to follow the same order, since nothing else ties a
// cell to its caption.
std::vector<PlanningFigure> SensitivityCells(const SensitivityRow& row) {
    return {row.price, row.margin, row.breakEven, row.salesChange, row.planProfit};
}

// A text a person typed: one that starts like a formula would be taken for
// one by a spreadsheet, so it is marked as text.
std::string CsvText(const std::string& text) {
    // The apostrophe goes in front of the first character only when that character is one of the
    // four signs: "-10 % Rabatt" becomes "'-10 % Rabatt", while "Rabatt -10 %" stays as it is.
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) return "'" + text;
    return text;
}

// The first page's blocks: title and date with the calculation's name and note, inputs, results, the table.
std::string BreakEvenCsv(const BreakEvenReport& report) {
    std::string csv = CsvRow({labels::kTitle, report.date.str()});
    if (!report.inputs.name.IsEmpty()) csv += CsvRow({labels::kName, CsvText(report.inputs.name.str())});
    if (!report.inputs.note.IsEmpty()) csv += CsvRow({labels::kNote, CsvText(report.inputs.note.str())});
    csv += "\r\n";
    csv += CsvRow({"Eingabe", "Gerechnet mit", "Einheit", "Hinweis"});
    for (const ReportInput& input : report.shownInputs)
        csv += CsvRow({input.label.str(), CsvNumber(input.value), input.unit.str(), InputNote(input)});
    csv += CsvRow({labels::kRounding});
    csv += "\r\n";
    // The margin and the break-even point are tested separately, because a report can have a
    // margin and ratio and still no break-even quantity. The file then holds both margin rows
    // followed by the reason.
    if (report.hasMargin) {
        csv += CsvRow({"Ergebnis", "Wert", "Einheit"});
        csv += CsvRow({labels::kMargin, CsvNumber(report.figures.margin), "€"});
        csv += CsvRow({labels::kRatio, CsvNumber(report.figures.ratio), "%"});
    }
    // Ends the block with the reason in place of quantity, revenue and table, as none of these has
    // a value without a break-even point.
    if (!report.hasBreakEven) return csv + CsvRow({report.reason.str()});
    csv += CsvRow({labels::kQuantity, CsvNumber(report.figures.quantity), "Stück"});
    csv += CsvRow({labels::kRevenue, CsvNumber(report.figures.revenue), "€"});
    csv += "\r\n";
    csv += CsvRow({"Anteil der Break-Even-Menge in Prozent", std::string(labels::kTableQuantity) + " (Stück)",
                   std::string(labels::kTableRevenue) + " (€)", std::string(labels::kTableCost) + " (€)",
                   std::string(labels::kTableProfit) + " (€)"});
    for (const ReportTableRow& row : report.table)
        csv += CsvRow({std::to_string(row.percent), CsvNumber(row.quantity), CsvNumber(row.revenue),
                       CsvNumber(row.cost), CsvNumber(row.profit)});
    return csv;
}

// The second page's blocks: the two inputs, the results, the sensitivity
// table and the tornado's bars, each a block of its own.
std::string PlanningCsv(const BreakEvenReport& report) {
    const PlanningFigures& planning = report.planning;
    std::string csv =
        CsvRow({std::string(labels::kPlanningTitle) + ": Eingabe", "Gerechnet mit", "Einheit", "Hinweis"});
    for (const ReportInput& input : report.planningInputs) {
        // Where the typed text yields no amount, the value cell stays empty and the remark is
        // kEmptyField. Writing input.value regardless would show a number that nobody entered.
        const bool given = ReadOptionalAmount(input.typed.str()).has_value();
        csv += CsvRow({input.label.str(), given ? CsvNumber(input.value) : std::string(), input.unit.str(),
                       given ? InputNote(input) : std::string(labels::kEmptyField)});
    }
    csv += "\r\n";
    csv += CsvRow({std::string(labels::kPlanningTitle) + ": Ergebnis", "Wert", "Einheit", "Hinweis"});
    for (const PlanningResultLine& line : kPlanningResultLines) {
        // Each result line carries a pointer to a member of PlanningFigures, so captions and
        // values come from one list, which the plain text uses too.
        const PlanningFigure& figure = planning.*line.figure;
        // Keeps the value column purely numeric: a figure without a number leaves it empty, and
        // its sentence goes into the last column through CsvNote.
        const bool known = PlanningFigureNumber(figure).has_value();
        csv += CsvRow(
            {line.caption, known ? CsvFigure(figure) : std::string(), PlanningUnitName(figure.unit), CsvNote(figure)});
    }
    csv += "\r\n";
    csv += CsvRow({"Preisänderung in Prozent", "Neuer Preis (€)", "DB je Stück (€)", "Break-Even-Menge (Stück)",
                   "Absatz nötig in Prozent", "Gewinn bei der Planmenge (€)"});
    for (const SensitivityRow& row : planning.sensitivity) {
        // Built by hand because CsvRow takes a fixed list of fields, not a vector. Each cell
        // therefore needs its own semicolon and CsvField, and the line its own CRLF. A cell
        // without a number holds its sentence here, as this table has no column for remarks.
        std::string line = std::to_string(row.percent);
        for (const PlanningFigure& cell : SensitivityCells(row)) line += ";" + CsvField(CsvFigure(cell));
        csv += line + "\r\n";
    }
    csv += "\r\n";
    csv += CsvRow({std::string(labels::kTornado) + ": Größe", std::string(labels::kTornadoMinus) + " (€)",
                   std::string(labels::kTornadoPlus) + " (€)"});
    // A set reason means there are no bars to list, so the reason takes their place under the
    // header.
    if (planning.tornado.reason) return csv + CsvRow({std::string("Keine Angabe: ") + planning.tornado.reason});
    for (const TornadoBar& bar : planning.tornado.bars)
        csv += CsvRow({bar.factor, CsvFigure(EuroFigure(bar.profitAtMinus)), CsvFigure(EuroFigure(bar.profitAtPlus))});
    return csv;
}

// The titles of the columns that hold a row's best value, "" for none.
std::string BestOf(const BreakEvenReport& report, const BestCells& best, size_t row) {
    // The cells are indexed by column first, then by row. Several columns can share the best
    // value; their titles are then joined, as in "A und B".
    std::string titles;
    for (size_t c = 0; c < report.comparison.size(); ++c)
        if (best[c][row]) titles += (titles.empty() ? "" : " und ") + report.comparison[c].title;
    return titles;
}

// The comparison's blocks: what each column is, then a row per input and
// figure with the unit and the columns holding the best value.
// The lines with their amounts as read, the groups' and the business's sums,
// then a row per answer: pieces and euros for the year, the month and the
// working day, each number in a cell of its own.
std::string FixedCostCsv(const BreakEvenReport& report) {
    const std::string title = labels::kFixedCostTitle;
    std::string csv = CsvRow({title + ": Gruppe", "Bezeichnung", "Betrag", "Zeitraum", "im Jahr"});
    for (const FixedCostLine& line : report.inputs.breakdown.lines) {
        // A line whose amount is empty or only blanks and tabs is left out, even if it has a name.
        // FixedCostReportText applies the same test, so both exports list the same lines.
        if (line.amount.find_first_not_of(" \t") == std::string::npos) continue;
        csv += CsvRow({InfoOf(line.group).title, line.name, FixedCostCsvAmount(LineAmount(line)),
                       PeriodName(line.period), FixedCostCsvAmount(YearlyAmount(line))});
    }
    const FixedCostAnswers& answers = report.fixedCosts;
    csv += "\r\n" + CsvRow({title + ": Summe", "im Jahr", "Einheit"});
    // The group's enum value is its index in the array of sums, so the order of kCostGroups
    // affects only the order of the rows, not which sum a row shows.
    for (const CostGroupInfo& info : kCostGroups)
        csv += CsvRow({info.title, FixedCostCsvAmount(answers.sums.groups[static_cast<size_t>(info.group)]), "€"});
    csv += CsvRow({labels::kFixedCostBusiness, FixedCostCsvAmount(answers.sums.business), "€"});
    csv += "\r\n" + CsvRow({title + ": Ergebnis", "Stück im Jahr", "Euro im Jahr", "Stück im Monat", "Euro im Monat",
                            "Stück je Arbeitstag", "Euro je Arbeitstag", "Hinweis"});
    // Answers and captions are matched by index alone, so both must keep the same order, and there
    // must be a caption for each answer.
    for (size_t i = 0; i < answers.answers.size(); ++i) {
        const FixedCostAnswer& answer = answers.answers[i];
        std::string row = CsvField(kFixedCostAnswerCaptions[i]);
        std::string note;
        // The order year, month, day must match the header above, which has a pieces and a euro
        // column for each period in turn.
        for (const FixedCostPeriodFigures* period : {&answer.year, &answer.month, &answer.day}) {
            row += ";" + CsvField(FixedCostCsvNumber(period->pieces, true)) + ";" +
                   CsvField(FixedCostCsvNumber(period->revenue, false));
            // The sentence the text shows where a number is missing, each once.
            if (!FixedCostCsvNumber(period->revenue, false).empty()) continue;
            // Reached only when the period's revenue cell is empty; the revenue alone decides
            // whether a remark is added. A sentence already contained in the note is skipped, so
            // one cause shared by year, month and day appears once, while different causes are
            // joined with "; ".
            const std::string why = FixedCostPeriodText(*period).str();
            if (note.find(why) == std::string::npos) note += (note.empty() ? "" : "; ") + why;
        }
        csv += row + ";" + CsvField(note) + "\r\n";
    }
    return csv;
}

// Writes the list of sources first, then the table with one column per calculation. Needs at least
// one calculation, because the unit is taken from the first column; ReportCsv calls it only when
// the report has a comparison. Sources are matched to columns by index.
std::string ComparisonCsv(const BreakEvenReport& report) {
    std::string csv = CsvRow({std::string(labels::kComparisonTitle) + ": Berechnung", "Quelle"});
    for (size_t c = 0; c < report.comparison.size(); ++c)
        csv += CsvRow({report.comparison[c].title, report.comparisonSources[c].str()});
    csv += "\r\n";
    std::string head = CsvField(std::string(labels::kComparisonTitle) + ": Zeile");
    for (const ComparisonColumn& column : report.comparison) head += ";" + CsvField(column.title);
    csv += head + ";Einheit;Bester Wert\r\n";
    const BestCells best = FindBestCells(report.comparison);
    for (size_t row = 0; row < kComparisonRowCount; ++row) {
        std::string line = CsvField(kComparisonRows[row].caption);
        for (const ComparisonColumn& column : report.comparison) line += ";" + CsvField(CsvFigure(column.cells[row]));
        // One unit serves the whole row, so the cells of a row must share their unit across the
        // columns.
        line += ";" + CsvField(PlanningUnitName(report.comparison.front().cells[row].unit));
        csv += line + ";" + CsvField(BestOf(report, best, row)) + "\r\n";
    }
    return csv;
}

std::string BreakEvenText(const BreakEvenReport& report) {
    std::string text = std::string(labels::kTitle) + " vom " + report.date.str() + "\n";
    if (!report.inputs.name.IsEmpty()) text += std::string(labels::kName) + ": " + report.inputs.name.str() + "\n";
    if (!report.inputs.note.IsEmpty()) text += std::string(labels::kNote) + ": " + report.inputs.note.str() + "\n";
    text += "\n";
    // Captures text by reference and appends to it, so the calls below have to stand in the order
    // the lines are to appear.
    auto line = [&](const CString& label, const CString& value) { text += label.str() + ": " + value.str() + "\n"; };
    for (const ReportInput& input : report.shownInputs) line(input.label, InputLine(input));
    text += std::string(labels::kRounding) + "\n\n";
    if (report.hasMargin) {
        line(labels::kMargin, report.contributionMargin);
        line(labels::kRatio, report.contributionRatio);
    }
    if (report.hasBreakEven) {
        line(labels::kQuantity, report.breakEvenQuantity);
        line(labels::kRevenue, report.breakEvenRevenue);
    } else {
        text += report.reason.str() + "\n";
    }
    text += "\n";
    for (const ReportPriceAnswer& answer : report.priceAnswers) line(answer.label, answer.answer);
    // The price answers are written before this exit, because they exist even without a break-even
    // point; only the table depends on one.
    if (!report.hasBreakEven) return text;
    text += std::string("\nAnteil\t") + labels::kTableQuantity + "\t" + labels::kTableRevenue + "\t" +
            labels::kTableCost + "\t" + labels::kTableProfit + "\n";
    for (const ReportTableRow& row : report.table) {
        text += std::to_string(row.percent) + " %\t" + ReportAmount(row.quantity, 2, "Stück").str();
        for (const double value : {row.revenue, row.cost, row.profit}) text += "\t" + ReportAmount(value, 2, "€").str();
        text += "\n";
    }
    return text;
}

std::string PlanningText(const BreakEvenReport& report) {
    const PlanningFigures& planning = report.planning;
    std::string text = std::string(labels::kPlanningTitle) + "\n\n";
    auto line = [&](const CString& label, const CString& value) { text += label.str() + ": " + value.str() + "\n"; };
    for (const ReportInput& input : report.planningInputs) line(input.label, InputLine(input));
    text += report.planningBasis.str() + "\n\n";
    for (const PlanningResultLine& result : kPlanningResultLines)
        line(result.caption, PlanningFigureText(planning.*result.figure));
    text += std::string("\n") + labels::kSensitivity + "\n";
    // The tab goes before each caption except the first, which leaves no empty column at either
    // end. The rows below do the same by starting with the percentage and putting a tab before
    // each cell.
    for (size_t c = 0; c < std::size(kSensitivityColumns); ++c)
        text += (c ? "\t" : "") + std::string(kSensitivityColumns[c]);
    text += "\n";
    for (const SensitivityRow& row : planning.sensitivity) {
        text += PercentChangeText(row.percent).str();
        for (const PlanningFigure& cell : SensitivityCells(row)) text += "\t" + PlanningFigureText(cell).str();
        text += "\n";
    }
    text += std::string("\n") + labels::kTornado + "\n";
    if (planning.tornado.reason) return text + "Keine Angabe: " + planning.tornado.reason + "\n";
    for (const TornadoBar& bar : planning.tornado.bars)
        text += std::string(bar.factor) + ": -10 %: " + EuroText(bar.profitAtMinus).str() +
                ", +10 %: " + EuroText(bar.profitAtPlus).str() + "\n";
    return text;
}

// Lists each group's yearly sum with its own lines indented below it, then the sum for the
// business, the answers by period and the closing rule. A group without lines still shows its sum.
std::string FixedCostReportText(const BreakEvenReport& report) {
    std::string text = std::string(labels::kFixedCostTitle) + "\n\n";
    const FixedCostAnswers& answers = report.fixedCosts;
    for (const CostGroupInfo& info : kCostGroups) {
        text += std::string(info.title) + ": " +
                FixedCostAmountText(answers.sums.groups[static_cast<size_t>(info.group)]).str() + " im Jahr\n";
        for (const FixedCostLine& line : report.inputs.breakdown.lines) {
            // The outer loop goes by group, so the whole list of lines is searched once per group.
            // This sorts the lines under their headings whatever order they were entered in.
            if (line.group != info.group || line.amount.find_first_not_of(" \t") == std::string::npos) continue;
            text += "\t" + (line.name.empty() ? std::string("(ohne Bezeichnung)") : line.name) + "\t" +
                    FixedCostAmountText(LineAmount(line)).str() + " " + PeriodName(line.period) + "\t" +
                    FixedCostAmountText(YearlyAmount(line)).str() + " im Jahr\n";
        }
    }
    // The header begins with a tab because the first column holds the captions and has no title of
    // its own.
    text += std::string("\n") + labels::kFixedCostBusiness + ": " + FixedCostAmountText(answers.sums.business).str() +
            "\n\n\tim Jahr\tim Monat\tje Arbeitstag\n";
    for (size_t i = 0; i < answers.answers.size(); ++i) {
        const FixedCostAnswer& answer = answers.answers[i];
        text += std::string(kFixedCostAnswerCaptions[i]) + "\t" + FixedCostPeriodText(answer.year).str() + "\t" +
                FixedCostPeriodText(answer.month).str() + "\t" + FixedCostPeriodText(answer.day).str() + "\n";
    }
    return text + labels::kFixedCostRule + "\n";
}

// Unlike the CSV, which names the best columns in a cell at the row's end, the text marks the best
// values where they stand. In a tie, each of the tied cells gets the mark.
std::string ComparisonText(const BreakEvenReport& report) {
    std::string text = std::string(labels::kComparisonTitle) + "\n\n";
    for (size_t c = 0; c < report.comparison.size(); ++c)
        text += report.comparison[c].title + ": " + report.comparisonSources[c].str() + "\n";
    text += "\n";
    for (const ComparisonColumn& column : report.comparison) text += "\t" + column.title;
    text += "\n";
    const BestCells best = FindBestCells(report.comparison);
    for (size_t row = 0; row < kComparisonRowCount; ++row) {
        text += kComparisonRows[row].caption;
        for (size_t c = 0; c < report.comparison.size(); ++c)
            text += "\t" + PlanningFigureText(report.comparison[c].cells[row]).str() +
                    (best[c][row] ? " (bester Wert)" : "");
        text += "\n";
    }
    return text;
}

}  // namespace

ReportFormat ReportFormatFor(const CString& extension, int filterIndex) {
    std::string ext = extension.str();
    // The extension is compared in lower case and without a dot, so "PDF" matches and ".pdf" does
    // not. The lambda takes an unsigned char because tolower is undefined for negative values,
    // which a plain char can have for umlauts.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "pdf") return ReportFormat::Pdf;
    if (ext == "svg") return ReportFormat::Svg;
    if (ext == "png") return ReportFormat::Png;
    if (ext == "csv") return ReportFormat::Csv;
    const std::vector<ReportFormat> offered = OfferedFormats();
    // Position 0, a negative one or one past the end falls back to PDF; the check also keeps the
    // index below within the vector.
    if (filterIndex < 1 || static_cast<size_t>(filterIndex) > offered.size()) return ReportFormat::Pdf;
    return offered[static_cast<size_t>(filterIndex) - 1];
}

std::string ReportSaveFilter() {
    std::string filter;
    for (const ReportFormat format : OfferedFormats())
        for (const SaveType& type : kSaveTypes)
            if (type.format == format) filter += type.filter;
    // Each piece already ends in a bar, so this one makes the double bar that closes the dialog's
    // list: "...|*.csv||".
    return filter + "|";
}

int ReportFilterIndexOf(ReportFormat format) {
    const std::vector<ReportFormat> offered = OfferedFormats();
    const auto found = std::find(offered.begin(), offered.end(), format);
    return found == offered.end() ? 1 : static_cast<int>(found - offered.begin()) + 1;
}

std::string ReportCsv(const BreakEvenReport& report) {
    // The three bytes are the UTF-8 mark and must come first in the file, so only this function
    // writes them, not the builders. Without them a spreadsheet may misread "€" and the umlauts.
    std::string csv = "\xEF\xBB\xBF" + BreakEvenCsv(report);
    // Rows already end in CRLF, so one more makes the empty line between the parts.
    if (report.hasPlanning) csv += "\r\n" + PlanningCsv(report);
    if (report.hasFixedCosts) csv += "\r\n" + FixedCostCsv(report);
    if (report.HasComparison()) csv += "\r\n" + ComparisonCsv(report);
    return csv;
}

std::string ReportText(const BreakEvenReport& report) {
    std::string text = BreakEvenText(report);
    if (report.hasPlanning) text += "\n" + PlanningText(report);
    if (report.hasFixedCosts) text += "\n" + FixedCostReportText(report);
    if (report.HasComparison()) text += "\n" + ComparisonText(report);
    return text;
}

// Renders the whole document in memory, with the title reaching the context through PrintReport's
// StartDoc. An empty string means that printing failed; no partial PDF is returned.
std::string ReportPdf(const BreakEvenReport& report) {
    CPdfDC dc;
    dc.SetProperties(ReportDocumentSubject(report), ReportDocumentCreator(), "de-DE");
    if (!PrintReport(dc, report)) return {};
    return dc.GetData();
}

// Returns early when no chart is due, before a context is created. A width or height of 0 or less
// also ends in an empty string, because DrawBreakEvenChart refuses it.
std::string ChartSvg(const BreakEvenReport& report, CSize size) {
    if (!report.pageChart.chartDue) return {};
    CSvgDC dc(size.cx, size.cy, labels::kTitle);
    if (!DrawBreakEvenChart(dc, report.pageChart, size)) return {};
    return dc.EndDrawing();
}

std::string ChartPng(const BreakEvenReport& report, CSize size, double scale) {
    if (!report.pageChart.chartDue) return {};
    CBitmapDC dc(size.cx, size.cy, scale);
    if (!DrawBreakEvenChart(dc, report.pageChart, size)) return {};
    return dc.EncodePng();
}

bool WriteReportFile(const CString& path, const std::string& bytes, CString& reason) {
    platform::AtomicFileWriter writer(path.str());
    // Cleared first so that an error left over from an earlier call is not reported as the reason
    // for this failure.
    errno = 0;
    // The steps run in this order and stop at the first that fails, so Commit is reached only
    // after all bytes were written. The target thus never receives a partial file.
    const bool written = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (written) return true;
    // Read while the writer still exists, since its cleanup at the end of the function could
    // change errno.
    reason = SaveFailureReason(errno);
    return false;
}
