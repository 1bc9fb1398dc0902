// Calculations side by side: each column holds one calculation's inputs as
// they were read and its figures, computed by the same analysis as the main
// window and the planning window (AnalyseBreakEven, ComputePlanning); and
// in each row the cells with the best value are marked.
//
// "Best" per row: the highest price, the lowest cost per unit and fixed
// costs, the highest contribution margin and ratio, the lowest break-even
// quantity and revenue, the highest profit at the plan quantity and the
// highest margin of safety, the lowest minimum revenue with the founder's
// pay and the lowest cash break-even. The price change, the plan quantity and the
// target profit are assumptions, not advantages, and are never marked. A
// cell without a figure is never best. Equal values (equal as shown, to the
// cent) are marked alike; a row where every column shows the same value, or
// a table of one column, marks nothing, as nothing stands out.
#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/FixedCostBreakdown.h"
#include "analysis/PlanningFigures.h"

// The inputs' texts exactly as the fields hold them, or as a file has them.
struct CalculationTexts {
    std::string price;
    std::string cost;
    std::string fixedCosts;
    std::string priceChange;
    std::string planQuantity;
    std::string targetProfit;
};

struct ComparisonInputs {
    PlanningInputs planning;
    double priceChange = 0;
    // The fixed costs line by line, where the calculation has them.
    std::optional<FixedCostBreakdown> breakdown;
};

// Reads the texts as the windows read their fields: price, cost and fixed
// costs in whole euros, the price change, plan quantity and target profit
// with 2 decimals, German form with thousands dots; a plan quantity or a
// target profit that is empty or blank is none.
ComparisonInputs ReadCalculationTexts(const CalculationTexts& texts);
std::optional<double> ReadOptionalAmount(std::string_view text);

enum class BestValue { None, Highest, Lowest };

struct ComparisonRow {
    const char* caption;
    BestValue best;
};

inline constexpr ComparisonRow kComparisonRows[] = {
    {"Verkaufspreis/Stück", BestValue::Highest},
    {"Kosten/Stück", BestValue::Lowest},
    {"Fixkosten", BestValue::Lowest},
    {"Preisänderung", BestValue::None},
    {"Planmenge", BestValue::None},
    {"Zielgewinn", BestValue::None},
    {"Deckungsbeitrag/Stück", BestValue::Highest},
    {"Deckungsbeitragsquote", BestValue::Highest},
    {"Break-Even-Menge", BestValue::Lowest},
    {"Break-Even-Umsatz", BestValue::Lowest},
    {"Gewinn bei der Planmenge", BestValue::Highest},
    {"Sicherheitsabstand in Stück", BestValue::Highest},
    {"Sicherheitsabstand in Prozent", BestValue::Highest},
    // The fixed-cost breakdown's answers beyond the break-even, in euros a year.
    {"Mindestumsatz mit Unternehmerlohn", BestValue::Lowest},
    {"Liquiditäts-Break-Even", BestValue::Lowest},
};
constexpr size_t kComparisonRowCount = std::size(kComparisonRows);

// The column of the inputs in the windows, which comes first.
inline constexpr char kCurrentCalculationTitle[] = "Aktuell";

// The current calculation and at most two files.
constexpr size_t kComparedFilesMax = 2;
constexpr size_t kComparisonColumnsMax = 1 + kComparedFilesMax;

struct ComparisonColumn {
    std::string title;
    std::array<PlanningFigure, kComparisonRowCount> cells{};
};

ComparisonColumn ComputeComparisonColumn(std::string title, const ComparisonInputs& inputs);
// The same, with the planning figures ComputePlanning gave for `inputs` already.
ComparisonColumn ComputeComparisonColumn(std::string title, const ComparisonInputs& inputs,
                                         const PlanningFigures& planning);

// best[column][row]: the cell holds its row's best value.
using BestCells = std::vector<std::array<bool, kComparisonRowCount>>;
BestCells FindBestCells(const std::vector<ComparisonColumn>& columns);
