// The planning figures against cases worked out by hand from the CVP
// formulas: contribution margin, margin of safety, operating leverage,
// target profit, price floors and the price sensitivity, each read back as
// the text the window and the report show.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PlanningFigures.h"
#include "analysis/PlanningText.h"

namespace {

namespace reasons = planning_reasons;
using Member = PlanningFigure PlanningFigures::*;

struct Case {
    const char* name;
    PlanningInputs inputs;
    std::vector<std::pair<Member, std::string>> expected;
};

std::string Text(const PlanningFigure& figure) { return PlanningFigureText(figure).str(); }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Horngren, Datar, Rajan, "Cost Accounting: A Managerial Emphasis", chapter 3: the
        // software package sold at a fair booth (price 200, cost 120, booth 2,000). Published:
        // break-even 25 units and 5,000 revenue; 40 units for an operating income of 1,200;
        // at 40 units a margin of safety of 3,000 revenue, 15 units, 37.5 %, and a degree
        // of operating leverage of 2.67.
        {"Textbook",
         {200, 120, 2000, 40.0, 1200.0},
         {{&PlanningFigures::minimumQuantity, "25 Stück"},
          {&PlanningFigures::minimumRevenue, "5.000,00 €"},
          {&PlanningFigures::targetQuantity, "40 Stück"},
          {&PlanningFigures::targetRevenue, "8.000,00 €"},
          {&PlanningFigures::planRevenue, "8.000,00 €"},
          {&PlanningFigures::planTotalCost, "6.800,00 €"},
          {&PlanningFigures::planProfit, "1.200,00 €"},
          {&PlanningFigures::planContribution, "3.200,00 €"},
          {&PlanningFigures::safetyPieces, "15,00 Stück"},
          {&PlanningFigures::safetyEuro, "3.000,00 €"},
          {&PlanningFigures::safetyPercent, "37,50 %"},
          {&PlanningFigures::operatingLeverage, "2,67"},
          {&PlanningFigures::shortTermPriceFloor, "120,00 €"},
          {&PlanningFigures::longTermPriceFloor, "170,00 €"},
          {&PlanningFigures::highestUnitCost, "150,00 €"},
          {&PlanningFigures::highestFixedCosts, "3.200,00 €"}}},
        // B = 100 / 3 = 33.33...: 34 whole pieces; at 50 pieces 16.67 pieces of safety.
        {"FractionalBreakEven",
         {10, 7, 100, 50.0, 50.0},
         {{&PlanningFigures::minimumQuantity, "34 Stück"},
          {&PlanningFigures::minimumRevenue, "340,00 €"},
          {&PlanningFigures::planTotalCost, "450,00 €"},
          {&PlanningFigures::planProfit, "50,00 €"},
          {&PlanningFigures::safetyPieces, "16,67 Stück"},
          {&PlanningFigures::safetyEuro, "166,67 €"},
          {&PlanningFigures::safetyPercent, "33,33 %"},
          {&PlanningFigures::operatingLeverage, "3,00"},
          {&PlanningFigures::targetQuantity, "50 Stück"},
          {&PlanningFigures::longTermPriceFloor, "9,00 €"},
          {&PlanningFigures::highestUnitCost, "8,00 €"},
          {&PlanningFigures::highestFixedCosts, "150,00 €"}}},
        // 25 pieces at a margin of 4 just cover 100 of fixed costs.
        {"PlanExactlyAtBreakEven",
         {10, 6, 100, 25.0, std::nullopt},
         {{&PlanningFigures::planProfit, "0,00 €"},
          {&PlanningFigures::safetyPieces, "0,00 Stück"},
          {&PlanningFigures::safetyEuro, "0,00 €"},
          {&PlanningFigures::safetyPercent, "0,00 %"},
          {&PlanningFigures::operatingLeverage, reasons::kNoProfitAtPlan},
          {&PlanningFigures::longTermPriceFloor, "10,00 €"},
          {&PlanningFigures::highestUnitCost, "6,00 €"},
          {&PlanningFigures::highestFixedCosts, "100,00 €"},
          {&PlanningFigures::targetQuantity, reasons::kNoTargetProfit}}},
        // Below break-even the margin of safety is negative and there is no leverage.
        {"PlanBelowBreakEven",
         {10, 6, 100, 20.0, std::nullopt},
         {{&PlanningFigures::planProfit, "-20,00 €"},
          {&PlanningFigures::safetyPieces, "-5,00 Stück"},
          {&PlanningFigures::safetyEuro, "-50,00 €"},
          {&PlanningFigures::safetyPercent, "-25,00 %"},
          {&PlanningFigures::operatingLeverage, reasons::kNoProfitAtPlan}}},
        {"PlanZero",
         {10, 6, 100, 0.0, 10.0},
         {{&PlanningFigures::minimumQuantity, "25 Stück"},
          {&PlanningFigures::planRevenue, reasons::kPlanQuantityNotPositive},
          {&PlanningFigures::safetyPercent, reasons::kPlanQuantityNotPositive},
          {&PlanningFigures::operatingLeverage, reasons::kPlanQuantityNotPositive},
          {&PlanningFigures::longTermPriceFloor, reasons::kPlanQuantityNotPositive},
          {&PlanningFigures::targetQuantity, "28 Stück"},
          {&PlanningFigures::shortTermPriceFloor, "6,00 €"}}},
        {"PlanNegativeZero",
         {10, 6, 100, -0.0, std::nullopt},
         {{&PlanningFigures::planProfit, reasons::kPlanQuantityNotPositive}}},
        {"PlanEmpty",
         {10, 6, 100, std::nullopt, std::nullopt},
         {{&PlanningFigures::planProfit, reasons::kNoPlanQuantity},
          {&PlanningFigures::highestFixedCosts, reasons::kNoPlanQuantity},
          {&PlanningFigures::minimumRevenue, "250,00 €"}}},
        // A negative target accepts a loss: fewer pieces, never fewer than none.
        {"NegativeTargetProfit",
         {10, 6, 100, std::nullopt, -40.0},
         {{&PlanningFigures::targetQuantity, "15 Stück"}, {&PlanningFigures::targetRevenue, "150,00 €"}}},
        {"TargetBelowFixedCosts",
         {10, 6, 100, std::nullopt, -200.0},
         {{&PlanningFigures::targetQuantity, "0 Stück"}, {&PlanningFigures::targetRevenue, "0,00 €"}}},
        // Cents of the target count: 100.01 more needs one more piece.
        {"TargetWithCents",
         {10, 6, 100, std::nullopt, 0.01},
         {{&PlanningFigures::targetQuantity, "26 Stück"}, {&PlanningFigures::targetRevenue, "260,00 €"}}},
        // Price not above cost: no break-even, but the plan's loss is still a figure.
        {"PriceBelowCost",
         {5, 7, 100, 10.0, 0.0},
         {{&PlanningFigures::minimumQuantity, reasons::kPriceNotAboveCost},
          {&PlanningFigures::planRevenue, "50,00 €"},
          {&PlanningFigures::planTotalCost, "170,00 €"},
          {&PlanningFigures::planProfit, "-120,00 €"},
          {&PlanningFigures::planContribution, "-20,00 €"},
          {&PlanningFigures::safetyEuro, reasons::kPriceNotAboveCost},
          {&PlanningFigures::operatingLeverage, reasons::kNoProfitAtPlan},
          {&PlanningFigures::targetQuantity, reasons::kPriceNotAboveCost},
          {&PlanningFigures::highestFixedCosts, "-20,00 €"}}},
        {"NoPrice",
         {0, 7, 100, 10.0, 0.0},
         {{&PlanningFigures::minimumQuantity, reasons::kNoPrice},
          {&PlanningFigures::targetRevenue, reasons::kNoPrice}}},
        // The chart stops at fixed costs above 10,000,000; the figures go on.
        {"FixedCostsAboveTheChartsLimit",
         {10, 5, 20000000, 5000000.0, std::nullopt},
         {{&PlanningFigures::minimumQuantity, "4.000.000 Stück"},
          {&PlanningFigures::safetyPieces, "1.000.000,00 Stück"},
          {&PlanningFigures::planProfit, "5.000.000,00 €"}}},
        {"NegativeFixedCosts",
         {10, 5, -20, 2.0, std::nullopt},
         {{&PlanningFigures::minimumQuantity, reasons::kNoMinimum},
          {&PlanningFigures::minimumRevenue, reasons::kNoMinimum},
          {&PlanningFigures::safetyPercent, reasons::kNeverLoss},
          {&PlanningFigures::highestFixedCosts, "10,00 €"},
          {&PlanningFigures::planProfit, "30,00 €"}}},
        // B = 1 / 8 = 0.125: the half cents round away from zero as the program rounds.
        {"HalfCentTies",
         {9, 1, 1, 1.0, std::nullopt},
         {{&PlanningFigures::minimumQuantity, "1 Stück"},
          {&PlanningFigures::safetyPieces, "0,88 Stück"},
          {&PlanningFigures::safetyEuro, "7,88 €"},
          {&PlanningFigures::safetyPercent, "87,50 %"}}},
        // Floors round up and ceilings down: 3.125 is no floor at 3.12, 9.875 no ceiling at 9.88.
        {"FloorsUpCeilingsDown",
         {10, 3, 1, 8.0, std::nullopt},
         {{&PlanningFigures::longTermPriceFloor, "3,13 €"}, {&PlanningFigures::highestUnitCost, "9,87 €"}}},
        // 1.1 is not quite 1.1 in a double; a floor on a whole cent stays there.
        {"FloorOnAWholeCent",
         {10, 0, 11, 10.0, std::nullopt},
         {{&PlanningFigures::longTermPriceFloor, "1,10 €"}, {&PlanningFigures::highestUnitCost, "8,90 €"}}},
        {"Tiny",
         {1, 0, 0, 0.01, std::nullopt},
         {{&PlanningFigures::planRevenue, "0,01 €"},
          {&PlanningFigures::planProfit, "0,01 €"},
          {&PlanningFigures::operatingLeverage, "1,00"},
          {&PlanningFigures::minimumQuantity, "0 Stück"},
          {&PlanningFigures::safetyPercent, "100,00 %"}}},
        {"LargestShown",
         {1000000, 0, 0, 999999999.99, std::nullopt},
         {{&PlanningFigures::planRevenue, "999.999.999.990.000,00 €"}}},
        {"BeyondTheCentsADoubleHolds",
         {1e300, 0, 0, 1.0, std::nullopt},
         {{&PlanningFigures::planRevenue, "zu groß für eine genaue Angabe"}}},
        {"Overflow",
         {1e300, 0, 0, 1e10, 1e300},
         {{&PlanningFigures::planRevenue, reasons::kTooLarge},
          {&PlanningFigures::planProfit, reasons::kTooLarge},
          {&PlanningFigures::operatingLeverage, reasons::kTooLarge}}},
    };
    return cases;
}

TEST(PlanningFigures, TableOfCasesWorkedOutByHand) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const PlanningFigures figures = ComputePlanning(c.inputs);
        for (const auto& [member, text] : c.expected) EXPECT_EQ(Text(figures.*member), text);
    }
}

TEST(PlanningFigures, NoTextShowsInfNanNegativeZeroOrExponent) {
    const double values[] = {0, -0.0, 1, -1, 1e308, -1e308, 1e-300, 0.004, -0.004, 12345.678};
    for (double price : values)
        for (double cost : values)
            for (double plan : {0.0, -0.0, 0.01, 1e308}) {
                const PlanningFigures f = ComputePlanning({price, cost, 100, plan, -0.0});
                std::vector<PlanningFigure> all = {
                    f.minimumQuantity,     f.minimumRevenue,     f.planRevenue,     f.planTotalCost,
                    f.planProfit,          f.planContribution,   f.safetyPieces,    f.safetyEuro,
                    f.safetyPercent,       f.operatingLeverage,  f.targetQuantity,  f.targetRevenue,
                    f.shortTermPriceFloor, f.longTermPriceFloor, f.highestUnitCost, f.highestFixedCosts};
                for (const SensitivityRow& row : f.sensitivity)
                    all.insert(all.end(), {row.price, row.margin, row.breakEven, row.salesChange, row.planProfit});
                for (const PlanningFigure& figure : all) {
                    const std::string text = Text(figure);
                    SCOPED_TRACE(text);
                    EXPECT_FALSE(text.empty());
                    for (const char* bad : {"inf", "nan", "-0,00 ", "e+", "e-"})
                        EXPECT_EQ(text.find(bad), std::string::npos);
                    EXPECT_NE(text, "-0 Stück");
                }
            }
}

// The textbook case again: each row a price change, its new price and margin,
// the break-even quantity, the sales change the price buttons' relation gives,
// and the profit at the plan of 40.
TEST(PlanningFigures, SensitivityTableRows) {
    const PlanningFigures f = ComputePlanning({200, 120, 2000, 40.0, std::nullopt});
    struct Row {
        int percent;
        const char *price, *margin, *breakEven, *salesChange, *profit;
    };
    const Row rows[] = {
        {-20, "160,00 €", "40,00 €", "50,00 Stück", "100,00 %", "-400,00 €"},
        {-15, "170,00 €", "50,00 €", "40,00 Stück", "60,00 %", "0,00 €"},
        {-10, "180,00 €", "60,00 €", "33,33 Stück", "33,33 %", "400,00 €"},
        {-5, "190,00 €", "70,00 €", "28,57 Stück", "14,29 %", "800,00 €"},
        {0, "200,00 €", "80,00 €", "25,00 Stück", "0,00 %", "1.200,00 €"},
        {5, "210,00 €", "90,00 €", "22,22 Stück", "-11,11 %", "1.600,00 €"},
        {10, "220,00 €", "100,00 €", "20,00 Stück", "-20,00 %", "2.000,00 €"},
        {15, "230,00 €", "110,00 €", "18,18 Stück", "-27,27 %", "2.400,00 €"},
        {20, "240,00 €", "120,00 €", "16,67 Stück", "-33,33 %", "2.800,00 €"},
    };
    ASSERT_EQ(std::size(rows), f.sensitivity.size());
    for (size_t i = 0; i < f.sensitivity.size(); ++i) {
        const SensitivityRow& row = f.sensitivity[i];
        SCOPED_TRACE(rows[i].percent);
        EXPECT_EQ(row.percent, rows[i].percent);
        EXPECT_EQ(Text(row.price), rows[i].price);
        EXPECT_EQ(Text(row.margin), rows[i].margin);
        EXPECT_EQ(Text(row.breakEven), rows[i].breakEven);
        EXPECT_EQ(Text(row.salesChange), rows[i].salesChange);
        EXPECT_EQ(Text(row.planProfit), rows[i].profit);
    }
}

TEST(PlanningFigures, SensitivityRowThatCannotBeMadeUp) {
    // A margin of 20 % of the price: a cut by 20 % takes all of it, 15 % leaves a quarter.
    const PlanningFigures f = ComputePlanning({10, 8, 100, std::nullopt, std::nullopt});
    EXPECT_EQ(Text(f.sensitivity[0].salesChange), reasons::kCannotMakeUp);
    EXPECT_EQ(Text(f.sensitivity[0].breakEven), reasons::kPriceNotAboveCost);
    EXPECT_EQ(Text(f.sensitivity[1].salesChange), "300,00 %");
    EXPECT_EQ(Text(f.sensitivity[1].price), "8,50 €");
    EXPECT_EQ(Text(f.sensitivity[0].planProfit), reasons::kNoPlanQuantity);
}

TEST(PlanningFigures, TornadoSortedBySwingAroundThePlanProfit) {
    // Textbook case at 40 pieces: price moves the profit by 1,600, unit cost by 960,
    // quantity by 640, fixed costs by 400.
    const TornadoFigures t = ComputePlanning({200, 120, 2000, 40.0, std::nullopt}).tornado;
    ASSERT_EQ(t.reason, nullptr);
    EXPECT_DOUBLE_EQ(t.planProfit, 1200);
    struct Bar {
        std::string factor;
        double minus, plus;
    };
    const Bar expected[] = {
        {"Preis", 400, 2000}, {"Kosten/Stück", 1680, 720}, {"Menge", 880, 1520}, {"Fixkosten", 1400, 1000}};
    for (size_t i = 0; i < t.bars.size(); ++i) {
        SCOPED_TRACE(expected[i].factor);
        EXPECT_EQ(t.bars[i].factor, expected[i].factor);
        EXPECT_NEAR(t.bars[i].profitAtMinus, expected[i].minus, 1e-9);
        EXPECT_NEAR(t.bars[i].profitAtPlus, expected[i].plus, 1e-9);
    }
    EXPECT_STREQ(ComputePlanning({200, 120, 2000, std::nullopt, std::nullopt}).tornado.reason,
                 reasons::kNoPlanQuantity);
    EXPECT_STREQ(ComputePlanning({1e300, 0, 0, 1e10, std::nullopt}).tornado.reason, reasons::kTooLarge);
}

TEST(PlanningFigures, SalesChangeIsThePriceButtonsRelation) {
    // The worked examples of the price questions: 100 / 60 with 10 % gives 33.33 after a
    // cut and 20.00 after an increase; 20 / 15 with 5 % gives 25.00 and 16.67.
    const PlanningFigures first = ComputePlanning({100, 60, 0, std::nullopt, std::nullopt});
    EXPECT_EQ(Text(first.sensitivity[2].salesChange), "33,33 %");
    EXPECT_EQ(Text(first.sensitivity[6].salesChange), "-20,00 %");
    const PlanningFigures second = ComputePlanning({20, 15, 0, std::nullopt, std::nullopt});
    EXPECT_EQ(Text(second.sensitivity[3].salesChange), "25,00 %");
    EXPECT_EQ(Text(second.sensitivity[5].salesChange), "-16,67 %");
}

TEST(PlanningFigures, PercentChangeLabels) {
    EXPECT_EQ(PercentChangeText(-20).str(), "-20 %");
    EXPECT_EQ(PercentChangeText(0).str(), "0 %");
    EXPECT_EQ(PercentChangeText(5).str(), "+5 %");
}

}  // namespace
