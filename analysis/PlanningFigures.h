// Planning beyond the break-even point: what a planned quantity brings, how
// far sales may fall before the loss starts, how many pieces a target profit
// needs, the lowest acceptable prices, and how the profit answers a change of
// the price. It is given the numbers already read (price, cost and fixed
// costs as the chart uses them, plan quantity and target profit with 2
// decimals) and keeps every figure unrounded; only the text rounds.
#pragma once

#include <array>
#include <optional>

#include "analysis/BreakEven.h"

// How a figure reads and which way its text rounds. A floor price rounds up
// and a ceiling rounds down, so the rounded figure still keeps its promise.
enum class FigureUnit { Euro, Pieces, WholePieces, Percent, Factor };
enum class FigureRounding { Nearest, Up, Down };

// A figure, or the sentence that says why there is none.
struct PlanningFigure {
    double value = 0;
    const char* reason = nullptr;
    FigureUnit unit = FigureUnit::Euro;
    FigureRounding rounding = FigureRounding::Nearest;

    bool Known() const { return reason == nullptr; }
};

struct PlanningInputs {
    double price = 0;                    // whole euros, as the chart reads them
    double cost = 0;                     // whole euros
    double fixedCosts = 0;               // whole euros
    std::optional<double> planQuantity;  // empty field: none
    std::optional<double> targetProfit;  // empty field: none
};

constexpr std::array<int, 9> kSensitivityPercents = {-20, -15, -10, -5, 0, 5, 10, 15, 20};

struct SensitivityRow {
    int percent = 0;
    PlanningFigure price;
    PlanningFigure margin;     // contribution margin per piece
    PlanningFigure breakEven;  // unrounded quantity, as the chart's legend has it
    // The sales change that keeps the gross profit, in percent (negative: sales may shrink).
    PlanningFigure salesChange;
    PlanningFigure planProfit;
};

// One factor of the tornado: the profit when it alone moves by -10 % and +10 %.
struct TornadoBar {
    const char* factor = "";
    double profitAtMinus = 0;
    double profitAtPlus = 0;

    double Swing() const;
};

struct TornadoFigures {
    const char* reason = nullptr;  // set when there is no chart to draw
    double planProfit = 0;
    std::array<TornadoBar, 4> bars{};  // widest swing first
};

struct PlanningFigures {
    PlanningFigure minimumQuantity;  // break-even quantity, whole pieces up
    PlanningFigure minimumRevenue;   // revenue at those pieces

    PlanningFigure planRevenue;
    PlanningFigure planTotalCost;
    PlanningFigure planProfit;
    PlanningFigure planContribution;  // contribution margin total
    PlanningFigure safetyPieces;
    PlanningFigure safetyEuro;
    PlanningFigure safetyPercent;  // of the planned revenue
    PlanningFigure operatingLeverage;

    PlanningFigure targetQuantity;
    PlanningFigure targetRevenue;

    PlanningFigure shortTermPriceFloor;
    PlanningFigure longTermPriceFloor;
    PlanningFigure highestUnitCost;
    PlanningFigure highestFixedCosts;

    std::array<SensitivityRow, kSensitivityPercents.size()> sensitivity{};
    TornadoFigures tornado;
};

PlanningFigures ComputePlanning(const PlanningInputs& inputs);

// The sentence that stands in for a break-even figure; null when there is one.
const char* BreakEvenReasonText(BreakEvenReason reason);

// The sentences that stand in for a figure. Arrays, not pointers to literals:
// a reason is recognised by its address, and an inline array has one address
// in every file (sanitizers and unoptimised builds keep equal literals apart).
namespace planning_reasons {
inline constexpr char kNoPrice[] = "kein gültiger Verkaufspreis";
inline constexpr char kPriceNotAboveCost[] = "Preis nicht über den Kosten/Stück";
inline constexpr char kNoPlanQuantity[] = "keine Planmenge eingegeben";
inline constexpr char kPlanQuantityNotPositive[] = "Planmenge muss größer als 0 sein";
inline constexpr char kNoTargetProfit[] = "kein Zielgewinn eingegeben";
inline constexpr char kNoProfitAtPlan[] = "nicht definiert (kein Gewinn)";
inline constexpr char kNeverLoss[] = "unbegrenzt (negative Fixkosten)";
inline constexpr char kNoMinimum[] = "keine (negative Fixkosten)";
inline constexpr char kCannotMakeUp[] = "nicht auszugleichen";
inline constexpr char kTooLarge[] = "zu groß zum Berechnen";
}  // namespace planning_reasons
