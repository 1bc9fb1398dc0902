// What the break-even report says, worked out once from the four input texts:
// the inputs with the amounts computed with, the figures in German form, the
// chart's feed, the answers of both price questions and the table around the
// break-even point. Every output (page, picture, CSV, clipboard text) is made
// from this, and every figure comes from the analysis.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "analysis/BreakEven.h"
#include "analysis/Comparison.h"
#include "analysis/FixedCostAnswers.h"
#include "analysis/PlanningFigures.h"
#include "analysis/PriceChangeAnalysis.h"
#include "platform/core/CString.h"

// A calculation file of the planning window's comparison.
struct ReportComparedFile {
    std::string title;  // its column's head, "Datei 1: Angebot"
    std::string path;
    ComparisonInputs inputs;   // read as the fields are read
    CalculationTexts texts{};  // as the file has them
};

struct ReportInputs {
    CString price;
    CString cost;
    CString fixedCosts;
    CString priceChange;
    // The planning window's fields; either may be empty.
    CString planQuantity{};
    CString targetProfit{};
    // The files the planning window compares, in its order.
    std::vector<ReportComparedFile> comparedFiles{};
    // The fixed costs line by line, as the window "Fixkosten" holds them.
    FixedCostBreakdown breakdown = DefaultFixedCostBreakdown();
    // What the calculation is called and the note it carries; either may be empty.
    CString name{};
    CString note{};
};

// One input as the report shows it.
struct ReportInput {
    CString label;     // as the dialog names it, without the colon
    CString typed;     // the field's text as it stands
    double value = 0;  // what the calculator computed with
    CString unit;      // "€" or "%"
    int decimals = 2;
    // The text does not say exactly the value computed with (decimals that
    // were rounded, characters beyond the 127 the field reads, no number).
    bool differs = false;
    // A planning field: left empty it is no input at all, not 0.
    bool optional = false;
};

struct ReportTableRow {
    int percent = 0;  // of the break-even quantity
    double quantity = 0;
    double revenue = 0;
    double cost = 0;
    double profit = 0;
};

struct ReportPriceAnswer {
    CString label;   // "Preissenkung um 5,00 %"
    CString answer;  // in the page's words, with decimal commas
};

struct BreakEvenReport {
    CString date;  // dd.mm.yyyy
    ReportInputs inputs;
    std::array<ReportInput, 4> shownInputs;  // price, cost, fixed costs, price change

    // The figures as the analysis computed them, from the amounts it rounded.
    BreakEvenFigures figures;
    // False when no break-even exists; `reason` then says why in words and
    // the figures and table are empty. With negative fixed costs the margin
    // and its ratio are there, the quantity is not.
    bool hasBreakEven = false;
    CString reason;
    bool hasMargin = false;

    CString contributionMargin;  // price minus cost per unit, "3,00 €"
    CString contributionRatio;   // in percent of the price, "30,00 %"
    CString breakEvenQuantity;   // the legend's value, "33,33 Stück"
    CString breakEvenRevenue;    // "333,33 €"
    std::array<ReportTableRow, 5> table{};

    // The chart as the screen shows it; chartDue is false where the screen shows none.
    BreakEvenChartFeed chart;
    // The same chart in the page's words: German numbers, one spelling of Break-Even.
    BreakEvenChartFeed pageChart;

    // The window's texts of both answers, and the page's.
    CString priceDecreaseAnswer;
    CString priceIncreaseAnswer;
    std::array<ReportPriceAnswer, 2> priceAnswers;

    // A plan quantity or a target profit is set: the report has its page
    // "Planung", and the CSV and the text its figures, computed as the
    // planning window computes them from the amounts above.
    bool hasPlanning = false;
    std::array<ReportInput, 2> planningInputs;  // plan quantity, target profit
    // "Gerechnet mit Verkaufspreis/Stück 200,00 €, ...": what the figures rest on.
    CString planningBasis;
    PlanningFigures planning;

    // Files are compared: the report has its page "Vergleich". The current
    // calculation comes first, computed from the inputs above, then the
    // files; a source per column says what it is.
    std::vector<ComparisonColumn> comparison;
    std::vector<CString> comparisonSources;
    // Per column what was typed for price, cost and fixed costs, beside the amounts computed with.
    std::vector<CString> comparisonTyped;
    bool HasComparison() const { return comparison.size() > 1; }

    // The breakdown holds amounts: the report has its page "Fixkosten und
    // Mindestumsatz", and the CSV and the text its figures, computed from
    // the price and cost per piece above.
    bool hasFixedCosts = false;
    FixedCostAnswers fixedCosts;
};

BreakEvenReport MakeBreakEvenReport(const ReportInputs& inputs, std::time_t now);

// "8,75 (gerechnet mit 9,00 €)": the input as typed (as far as the field
// reads it) and, where that is not exactly the amount computed with, the amount.
// An empty planning field is "(leer)".
CString InputLine(const ReportInput& input);

// A figure with its unit in German form ("1.234,56 €"); from 10^21 on, where
// a row of zeros would tell nobody anything, as "1,5 × 10^21 €".
CString ReportAmount(double value, int decimals, const char* unit);

// The labels the report, the CSV and the clipboard share; the inputs are
// named as the dialog names them (res/InputLabels.h).
namespace report_labels {
constexpr const char* kTitle = "Break-Even-Analyse";
constexpr const char* kName = "Bezeichnung";
constexpr const char* kNote = "Notiz";
constexpr const char* kMargin = "Deckungsbeitrag je Stück";
constexpr const char* kRatio = "Deckungsbeitragsquote";
constexpr const char* kQuantity = "Break-Even-Menge";
constexpr const char* kRevenue = "Break-Even-Umsatz";
constexpr const char* kTableShare = "Anteil der Break-Even-Menge";
constexpr const char* kTableQuantity = "Menge";
constexpr const char* kTableRevenue = "Umsatz";
constexpr const char* kTableCost = "Kosten";
constexpr const char* kTableProfit = "Gewinn/Verlust";
// Said once on the page, in the CSV and in the clipboard text.
constexpr const char* kRounding =
    "Quorvex rechnet, wie im Programmfenster, mit Verkaufspreis/Stück, Kosten/Stück und Fixkosten auf ganze "
    "Euro gerundet.";
constexpr const char* kPlanningTitle = "Planung";
constexpr const char* kPlanningInputs = "Eingaben";
constexpr const char* kPlanningResults = "Ergebnisse";
constexpr const char* kSensitivity = "Preisänderung";
constexpr const char* kTornado = "Gewinn bei der Planmenge, je Größe um 10 % verändert";
constexpr const char* kTornadoMinus = "Gewinn bei -10 %";
constexpr const char* kTornadoPlus = "Gewinn bei +10 %";
constexpr const char* kEmptyField = "(leer)";
constexpr const char* kComparisonTitle = "Vergleich";
constexpr const char* kComparisonSources = "Berechnungen";
constexpr const char* kComparisonTable = "Gegenüberstellung";
constexpr const char* kCurrentSource = "die Eingaben im Programmfenster und im Fenster \xE2\x80\x9EPlanung\xE2\x80\x9C";
constexpr const char* kComparisonRule =
    "Als bester Wert gelten der höchste Verkaufspreis, die niedrigsten Kosten/Stück und Fixkosten, der höchste "
    "Deckungsbeitrag und die höchste Quote, die niedrigste Break-Even-Menge und der niedrigste "
    "Break-Even-Umsatz, der höchste Gewinn, der größte Sicherheitsabstand und der niedrigste Mindestumsatz "
    "mit Unternehmerlohn und Liquiditäts-Break-Even. Preisänderung, Planmenge und "
    "Zielgewinn sind Annahmen und bleiben ohne Wertung; gleiche Werte sind gleich markiert, eine Zeile mit "
    "lauter gleichen Werten gar nicht.";
constexpr const char* kFixedCostTitle = "Fixkosten und Mindestumsatz";
constexpr const char* kFixedCostLines = "Kostenzeilen (netto, ohne Umsatzsteuer)";
constexpr const char* kFixedCostAnswers = "Ergebnisse";
constexpr const char* kFixedCostBusiness = "Fixkosten des Betriebs im Jahr";
constexpr const char* kFixedCostRule =
    "Break-Even: die Fixkosten des Betriebs (betriebliche Fixkosten, Abschreibungen, Zinsen). Mindestumsatz mit "
    "Unternehmerlohn: dazu alle privaten Zeilen. Liquiditäts-Break-Even: ohne Abschreibungen, die nicht gezahlt "
    "werden, mit Tilgung und privaten Zeilen. Stück auf ganze Stück, Euro auf den Cent aufgerundet.";
constexpr const char* kNegativeFixedCosts =
    "Die Fixkosten sind negativ: Schon jedes verkaufte Stück bringt Gewinn, eine Break-Even-Menge gibt es "
    "nicht.";
}  // namespace report_labels

// An input's name as the dialog's label gives it, without the colon.
CString InputName(const char* dialogLabel);
