// The comparison of calculations: the inputs read from their texts as the
// fields are read, each column's figures against values worked out by hand,
// and which cells of a row are marked as its best.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/Comparison.h"
#include "analysis/PlanningText.h"

namespace {

std::vector<std::string> Texts(const ComparisonColumn& column) {
    std::vector<std::string> texts;
    for (const PlanningFigure& cell : column.cells) texts.push_back(PlanningFigureText(cell).str());
    return texts;
}

ComparisonColumn Column(const char* title, const CalculationTexts& texts) {
    return ComputeComparisonColumn(title, ReadCalculationTexts(texts));
}

TEST(ComparisonInputs, TextsAreReadAsTheFieldsAreRead) {
    struct Case {
        CalculationTexts texts;
        double price, cost, fixedCosts, priceChange;
        std::optional<double> plan, target;
    };
    const Case cases[] = {
        // Amounts in whole euros, the rest to the cent, thousands dots and decimal commas.
        {{"1.234,56", "7,4", "10.000", "-2,556", "1.500,5", "2.500,00"}, 1235, 7, 10000, -2.56, 1500.5, 2500},
        // Empty or blank planning inputs are none; empty amounts read as 0.
        {{"", "", "", "", "", " \t"}, 0, 0, 0, 0, std::nullopt, std::nullopt},
        // A plan of 0 is a plan (of nothing); text that is no number reads as 0.
        {{"abc", "8,75", "-100", "5", "0", "abc"}, 0, 9, -100, 5, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.price + "|" + c.texts.planQuantity);
        const ComparisonInputs in = ReadCalculationTexts(c.texts);
        EXPECT_DOUBLE_EQ(in.planning.price, c.price);
        EXPECT_DOUBLE_EQ(in.planning.cost, c.cost);
        EXPECT_DOUBLE_EQ(in.planning.fixedCosts, c.fixedCosts);
        EXPECT_DOUBLE_EQ(in.priceChange, c.priceChange);
        EXPECT_EQ(in.planning.planQuantity, c.plan);
        EXPECT_EQ(in.planning.targetProfit, c.target);
    }
}

// Two small files and the current calculation, worked out by hand:
// "Aktuell" 10 / 7 / 100: margin 3, ratio 30 %, break-even 100 / 3 = 33.33
// pieces and 333.33 € revenue, no plan.
// "Angebot" 12 / 7 / 1,000, plan 300: margin 5, ratio 5 / 12 = 41.67 %,
// break-even 200 pieces and 2,400 €; at 300 pieces 300 x 5 - 1,000 = 500 €
// profit, 100 pieces or 100 / 300 = 33.33 % of safety.
// "Worst" 8,75 (read as 9) / 6 / 1,500, plan 400, target 300: margin 3,
// ratio 33.33 %, break-even 500 pieces and 4,500 €; at 400 pieces
// 1,200 - 1,500 = -300 € and -100 pieces or -25 % of safety.
TEST(ComparisonColumns, FiguresOfTwoFilesAndTheCurrentCalculation) {
    const std::vector<ComparisonColumn> columns = {
        Column("Aktuell", {"10", "7", "100", "10", "", ""}),
        Column("Datei 1: Angebot", {"12", "7", "1.000", "5", "300", ""}),
        Column("Datei 2: Worst", {"8,75", "6", "1.500", "-3,5", "400", "300"}),
    };
    const std::vector<std::string> current = {"10,00 €",
                                              "7,00 €",
                                              "100,00 €",
                                              "10,00 %",
                                              "keine Planmenge eingegeben",
                                              "kein Zielgewinn eingegeben",
                                              "3,00 €",
                                              "30,00 %",
                                              "33,33 Stück",
                                              "333,33 €",
                                              "keine Planmenge eingegeben",
                                              "keine Planmenge eingegeben",
                                              "keine Planmenge eingegeben",
                                              "keine Kostenzeilen",
                                              "keine Kostenzeilen"};
    const std::vector<std::string> offer = {"12,00 €",
                                            "7,00 €",
                                            "1.000,00 €",
                                            "5,00 %",
                                            "300,00 Stück",
                                            "kein Zielgewinn eingegeben",
                                            "5,00 €",
                                            "41,67 %",
                                            "200,00 Stück",
                                            "2.400,00 €",
                                            "500,00 €",
                                            "100,00 Stück",
                                            "33,33 %",
                                            "keine Kostenzeilen",
                                            "keine Kostenzeilen"};
    const std::vector<std::string> worst = {"9,00 €",
                                            "6,00 €",
                                            "1.500,00 €",
                                            "-3,50 %",
                                            "400,00 Stück",
                                            "300,00 €",
                                            "3,00 €",
                                            "33,33 %",
                                            "500,00 Stück",
                                            "4.500,00 €",
                                            "-300,00 €",
                                            "-100,00 Stück",
                                            "-25,00 %",
                                            "keine Kostenzeilen",
                                            "keine Kostenzeilen"};
    EXPECT_EQ(Texts(columns[0]), current);
    EXPECT_EQ(Texts(columns[1]), offer);
    EXPECT_EQ(Texts(columns[2]), worst);

    // Best: price highest (Angebot), cost lowest (Worst), fixed costs lowest
    // (Aktuell), no mark for price change, plan and target; margin and ratio
    // highest (Angebot), break-even quantity and revenue lowest (Aktuell),
    // profit and both margins of safety highest (Angebot; Aktuell has none).
    using Marks = std::array<bool, kComparisonRowCount>;
    const Marks currentBest = {false, false, true, false, false, false, false, false, true, true, false, false, false};
    const Marks offerBest = {true, false, false, false, false, false, true, true, false, false, true, true, true};
    const Marks worstBest = {false, true, false, false, false, false, false, false, false, false, false, false, false};
    const BestCells best = FindBestCells(columns);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0], currentBest);
    EXPECT_EQ(best[1], offerBest);
    EXPECT_EQ(best[2], worstBest);
}

TEST(ComparisonColumns, FiguresWithoutMeaningSayWhy) {
    struct Case {
        CalculationTexts texts;
        size_t row;
        const char* text;
    };
    const Case cases[] = {
        {{"7", "7", "100", "", "10", ""}, 6, "Preis nicht über den Kosten/Stück"},
        {{"7", "7", "100", "", "10", ""}, 8, "Preis nicht über den Kosten/Stück"},
        {{"", "7", "100", "", "10", ""}, 7, "kein gültiger Verkaufspreis"},
        {{"10", "7", "-100", "", "10", ""}, 8, "keine (negative Fixkosten)"},
        {{"10", "7", "-100", "", "10", ""}, 11, "unbegrenzt (negative Fixkosten)"},
        // The margin is there with negative fixed costs; the profit too.
        {{"10", "7", "-100", "", "10", ""}, 6, "3,00 €"},
        {{"10", "7", "-100", "", "10", ""}, 10, "130,00 €"},
        {{"10", "7", "100", "", "0", ""}, 10, "Planmenge muss größer als 0 sein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.price + "|" + c.texts.cost + "|" + c.texts.fixedCosts + " row " + std::to_string(c.row));
        EXPECT_EQ(Texts(Column("x", c.texts))[c.row], c.text);
    }
}

TEST(ComparisonBest, TiesAsShownAreMarkedAlikeAndCellsWithoutValueNever) {
    // Ratios 3 / 7 = 42.857 % and 300,000 / 700,001 = 42.857 % look alike
    // to the cent: both best. Margins 3, 300,000 and none: the large one.
    // Fixed costs all 0: nothing stands out, no mark.
    const std::vector<ComparisonColumn> columns = {
        Column("a", {"7", "4", "0", "", "", ""}),
        Column("b", {"700.001", "400.001", "0", "", "", ""}),
        Column("c", {"5", "7", "0", "", "", ""}),
    };
    EXPECT_EQ(Texts(columns[0])[7], "42,86 %");
    EXPECT_EQ(Texts(columns[1])[7], "42,86 %");
    const BestCells best = FindBestCells(columns);
    EXPECT_TRUE(best[0][7]);
    EXPECT_TRUE(best[1][7]);
    EXPECT_FALSE(best[2][7]);
    EXPECT_FALSE(best[0][6]);
    EXPECT_TRUE(best[1][6]);
    EXPECT_FALSE(best[2][6]);
    for (size_t c = 0; c < 3; ++c) EXPECT_FALSE(best[c][2]) << c;
    // Break-even 0 pieces for a and b (no fixed costs) is the lowest; c has none.
    EXPECT_TRUE(best[0][8]);
    EXPECT_TRUE(best[1][8]);
    EXPECT_FALSE(best[2][8]);
}

TEST(ComparisonBest, EqualValuesWhereOneColumnHasNoneAreStillBest) {
    // Cost 7 in both with a value; the third column's price is not above
    // its cost, so it has no margin, and the two equal margins are the best.
    const std::vector<ComparisonColumn> columns = {
        Column("a", {"10", "7", "100", "", "", ""}),
        Column("b", {"10", "7", "200", "", "", ""}),
        Column("c", {"6", "7", "100", "", "", ""}),
    };
    const BestCells best = FindBestCells(columns);
    EXPECT_TRUE(best[0][6]);
    EXPECT_TRUE(best[1][6]);
    EXPECT_FALSE(best[2][6]);
    // Costs 7, 7, 7: all equal, no mark.
    EXPECT_FALSE(best[0][1] || best[1][1] || best[2][1]);
}

TEST(ComparisonBest, OneColumnAloneMarksNothing) {
    const BestCells best = FindBestCells({Column("a", {"10", "7", "100", "", "50", ""})});
    ASSERT_EQ(best.size(), 1u);
    for (const bool mark : best[0]) EXPECT_FALSE(mark);
    EXPECT_TRUE(FindBestCells({}).empty());
}

}  // namespace

// The fixed-cost breakdown's answers as rows: each column's own lines at its
// own price and cost. "Laden" 10 / 6 with rent 1.000 a month and the
// founder's 2.000 a month: (12.000 + 24.000) / 4 = 9.000 pieces, 90.000 €;
// cash break-even the same. "Markt" 10 / 5 with the same lines and a
// depreciation of 5.000 a year: (17.000 + 24.000) / 5 = 8.200 pieces,
// 82.000 €; cash (41.000 - 5.000) / 5 = 7.200 pieces, 72.000 €. The lower is
// best; a column without lines shows why it has no figure.
TEST(ComparisonColumns, TheFixedCostAnswersAreRowsWithTheLowestBest) {
    FixedCostBreakdown shop = DefaultFixedCostBreakdown();
    shop.lines[0].amount = "1.000";
    shop.lines[10].amount = "2.000";
    FixedCostBreakdown market = shop;
    market.lines[7].amount = "5.000";
    ComparisonInputs first = ReadCalculationTexts({"10", "6", "36.000", "", "", ""});
    first.breakdown = shop;
    ComparisonInputs second = ReadCalculationTexts({"10", "5", "41.000", "", "", ""});
    second.breakdown = market;
    const std::vector<ComparisonColumn> columns = {
        ComputeComparisonColumn("Laden", first),
        ComputeComparisonColumn("Markt", second),
        Column("Ohne", {"10", "5", "100", "", "", ""}),
    };
    const size_t minimum = kComparisonRowCount - 2;
    const size_t cash = kComparisonRowCount - 1;
    EXPECT_STREQ(kComparisonRows[minimum].caption, "Mindestumsatz mit Unternehmerlohn");
    EXPECT_STREQ(kComparisonRows[cash].caption, "Liquiditäts-Break-Even");
    const std::vector<std::vector<std::string>> expected = {
        {"90.000,00 €", "90.000,00 €"}, {"82.000,00 €", "72.000,00 €"}, {"keine Kostenzeilen", "keine Kostenzeilen"}};
    const BestCells best = FindBestCells(columns);
    for (size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(PlanningFigureText(columns[c].cells[minimum]).str(), expected[c][0]) << c;
        EXPECT_EQ(PlanningFigureText(columns[c].cells[cash]).str(), expected[c][1]) << c;
        EXPECT_EQ(best[c][minimum], c == 1) << c;
        EXPECT_EQ(best[c][cash], c == 1) << c;
    }
}
