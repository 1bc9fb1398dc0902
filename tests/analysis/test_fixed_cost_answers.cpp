// The three answers of the fixed-cost breakdown against cases worked out by
// hand: the yearly sums of monthly and yearly lines, the break-even of the
// business's fixed costs, the minimum revenue with the founder's private
// lines, the cash break-even (depreciation out, repayments in), each for the
// year, the month and the working day, in whole pieces and euros rounded up.
//
// No published founder's example is cited here: the guides' worked examples
// could not be looked up while this was written, and a figure from memory
// is no test. Every expected text below is worked out by hand in the comment
// beside it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/FixedCostAnswers.h"
#include "analysis/FixedCostText.h"

namespace {

FixedCostLine Line(CostGroup group, const char* amount, CostPeriod period, const char* name = "") {
    return FixedCostLine{group, name, amount, period};
}

constexpr CostPeriod kMonth = CostPeriod::Month;
constexpr CostPeriod kYear = CostPeriod::Year;

// A bike repair shop: price 50, cost 30, so a margin of 20 per repair.
FixedCostBreakdown Workshop() {
    FixedCostBreakdown breakdown;
    breakdown.lines = {
        Line(CostGroup::Operating, "1.000", kMonth, "Miete und Nebenkosten"),  // 12.000 a year
        Line(CostGroup::Operating, "1.200", kYear, "Versicherungen"),          // 1.200
        Line(CostGroup::Depreciation, "3.000", kYear),                         // 3.000
        Line(CostGroup::Interest, "600", kYear),                               // 600
        Line(CostGroup::Repayment, "300", kMonth),                             // 3.600
        Line(CostGroup::Private, "2.000", kMonth, "Unternehmerlohn"),          // 24.000
        Line(CostGroup::Private, "400", kMonth, "Krankenversicherung"),        // 4.800
    };
    return breakdown;
}

std::string Text(const FixedCostPeriodFigures& figures) { return FixedCostPeriodText(figures).str(); }

struct Expected {
    std::string year, month, day;
};

void ExpectAnswer(const FixedCostAnswer& answer, const Expected& expected, const char* what) {
    EXPECT_EQ(Text(answer.year), expected.year) << what;
    EXPECT_EQ(Text(answer.month), expected.month) << what;
    EXPECT_EQ(Text(answer.day), expected.day) << what;
}

}  // namespace

TEST(FixedCostAnswers, SumsMonthlyAndYearlyLinesIntoTheirGroups) {
    const FixedCostSums sums = SumFixedCosts(Workshop());
    EXPECT_EQ(FixedCostAmountText(sums.groups[static_cast<size_t>(CostGroup::Operating)]), "13.200,00 €");
    EXPECT_EQ(FixedCostAmountText(sums.groups[static_cast<size_t>(CostGroup::Repayment)]), "3.600,00 €");
    EXPECT_EQ(FixedCostAmountText(sums.groups[static_cast<size_t>(CostGroup::Private)]), "28.800,00 €");
    EXPECT_EQ(FixedCostAmountText(sums.business), "16.800,00 €");  // 13.200 + 3.000 + 600
    EXPECT_EQ(FixedCostAmountText(sums.minimum), "45.600,00 €");   // 16.800 + 28.800
    EXPECT_EQ(FixedCostAmountText(sums.cash), "46.200,00 €");      // 16.800 - 3.000 + 3.600 + 28.800
}

TEST(FixedCostAnswers, ThreeAnswersForTheYearTheMonthAndTheWorkingDay) {
    const FixedCostAnswers answers = ComputeFixedCostAnswers(Workshop(), ExactAmount(50), ExactAmount(30));
    // 16.800 / 20 = 840 repairs, 42.000 €; a month 70 and 3.500 €; 20 days a
    // month: 840 / 240 = 3,5, so 4 repairs, and 42.000 / 240 = 175 €.
    ExpectAnswer(answers.answers[0], {"840 Stück, 42.000,00 €", "70 Stück, 3.500,00 €", "4 Stück, 175,00 €"},
                 "Break-Even");
    // 45.600 / 20 = 2.280, 114.000 €; a month 190, 9.500 €; a day 9,5 so 10, 475 €.
    ExpectAnswer(answers.answers[1], {"2.280 Stück, 114.000,00 €", "190 Stück, 9.500,00 €", "10 Stück, 475,00 €"},
                 "Mindestumsatz");
    // 46.200 / 20 = 2.310, 115.500 €; a month 192,5 so 193, 9.625 €; a day 9,625 so 10, 481,25 €.
    ExpectAnswer(answers.answers[2], {"2.310 Stück, 115.500,00 €", "193 Stück, 9.625,00 €", "10 Stück, 481,25 €"},
                 "Liquidität");
}

TEST(FixedCostAnswers, CentsOfTheLinesCountAndEveryFigureRoundsUp) {
    FixedCostBreakdown breakdown;
    breakdown.lines = {Line(CostGroup::Operating, "1.234,56", kMonth)};  // 14.814,72 a year
    breakdown.workingDays = "21";
    // Price 3, cost 1: 14.814,72 / 2 = 7.407,36 pieces, so 7.408; revenue
    // 7.407,36 x 3 = 22.222,08 €. A month: 617,28 pieces, so 618, and
    // 1.851,84 €. A day of 252 a year: 29,39 pieces, so 30, and
    // 22.222,08 / 252 = 88,1829 €, so 88,19 €.
    const FixedCostAnswers answers = ComputeFixedCostAnswers(breakdown, ExactAmount(3), ExactAmount(1));
    ExpectAnswer(answers.answers[0], {"7.408 Stück, 22.222,08 €", "618 Stück, 1.851,84 €", "30 Stück, 88,19 €"},
                 "cents");
}

TEST(FixedCostAnswers, ANegativeLineLowersItsGroupAndEmptyLinesCountAsNothing) {
    FixedCostBreakdown breakdown = DefaultFixedCostBreakdown();
    breakdown.lines[0].amount = "1.000";  // rent, monthly: 12.000
    breakdown.lines[6].amount = "-200";   // "Sonstiges", a sublet room: -2.400
    const FixedCostSums sums = SumFixedCosts(breakdown);
    EXPECT_EQ(FixedCostAmountText(sums.business), "9.600,00 €");
    EXPECT_EQ(FixedCostAmountText(sums.minimum), "9.600,00 €");
    // Price 10, cost 2: 9.600 / 8 = 1.200 pieces, 12.000 €.
    EXPECT_EQ(Text(ComputeFixedCostAnswers(breakdown, ExactAmount(10), ExactAmount(2)).answers[0].year),
              "1.200 Stück, 12.000,00 €");
}

TEST(FixedCostAnswers, WhereAFigureHasNoMeaningASentenceSaysWhy) {
    struct Case {
        const char* name;
        double price, cost;
        const char* rent;
        const char* workingDays;
        std::string year, day;
    };
    const std::vector<Case> cases = {
        {"no price", 0, 0, "100", "20", "kein gültiger Verkaufspreis", "kein gültiger Verkaufspreis"},
        {"no margin", 5, 5, "100", "20", "Preis nicht über den Kosten/Stück", "Preis nicht über den Kosten/Stück"},
        {"a subsidy above the costs", 10, 5, "-100", "20", "keine (negative Fixkosten)", "keine (negative Fixkosten)"},
        // Nothing to cover: nothing to sell.
        {"no costs", 10, 5, "", "20", "0 Stück, 0,00 €", "0 Stück, 0,00 €"},
        // 1.200 / 5 = 240 pieces, 2.400 €; a day of 12 x 20: 1 piece, 10 €.
        {"no working days", 10, 5, "100", "0", "240 Stück, 2.400,00 €",
         "keine gültige Zahl von Arbeitstagen (1 bis 31)"},
        {"working days as letters", 10, 5, "100", "viele", "240 Stück, 2.400,00 €",
         "keine gültige Zahl von Arbeitstagen (1 bis 31)"},
        {"more days than a month has", 10, 5, "100", "32", "240 Stück, 2.400,00 €",
         "keine gültige Zahl von Arbeitstagen (1 bis 31)"},
        // Half days count: 12 x 20,5 = 246 days, 240 / 246 < 1: one piece, 2.400 / 246 = 9,756 €.
        {"half days", 10, 5, "100", "20,5", "240 Stück, 2.400,00 €", "1 Stück, 9,76 €"},
        // Exact all the way: 12 x 10^308 / 5 is a figure, too long to show in full.
        {"an amount beyond what a page shows", 10, 5, "1e308", "20", "zu groß für eine genaue Angabe",
         "zu groß für eine genaue Angabe"},
    };
    for (const Case& c : cases) {
        FixedCostBreakdown breakdown;
        breakdown.lines = {Line(CostGroup::Operating, c.rent, kMonth)};
        breakdown.workingDays = c.workingDays;
        const FixedCostAnswers answers = ComputeFixedCostAnswers(breakdown, ExactAmount::FromReadNumber(c.price, 0),
                                                                 ExactAmount::FromReadNumber(c.cost, 0));
        EXPECT_EQ(Text(answers.answers[0].year), c.year) << c.name;
        EXPECT_EQ(Text(answers.answers[0].day), c.day) << c.name;
    }
}

TEST(FixedCostAnswers, AnyTextAnAmountFieldTakesGivesAFigureOrASentence) {
    const std::string long9(4095, '9');
    for (const std::string& amount : {std::string("abc"), std::string("-0"), std::string(","), std::string("1e308"),
                                      std::string("12\n34"), long9, std::string("-1e308"), std::string("\xFF\xFE")}) {
        FixedCostBreakdown breakdown;
        breakdown.lines = {Line(CostGroup::Private, amount.c_str(), kMonth)};
        const FixedCostAnswers answers = ComputeFixedCostAnswers(breakdown, ExactAmount(10), ExactAmount(5));
        for (const FixedCostAnswer& answer : answers.answers)
            for (const FixedCostPeriodFigures* figures : {&answer.year, &answer.month, &answer.day}) {
                const std::string text = Text(*figures);
                EXPECT_FALSE(text.empty()) << amount.substr(0, 20);
                EXPECT_EQ(text.find("inf"), std::string::npos) << amount.substr(0, 20);
                EXPECT_EQ(text.find("nan"), std::string::npos) << amount.substr(0, 20);
            }
    }
}

TEST(FixedCostBreakdown, KeepsAtMostAHundredLinesAGroupAndNamesOfTwoHundredCharacters) {
    FixedCostBreakdown breakdown = DefaultFixedCostBreakdown();
    const size_t operating = breakdown.CountIn(CostGroup::Operating);
    size_t added = 0;
    while (breakdown.Insert(breakdown.EndOf(CostGroup::Operating), Line(CostGroup::Operating, "", kMonth))) ++added;
    EXPECT_EQ(added, kMaxLinesPerGroup - operating);
    EXPECT_EQ(breakdown.CountIn(CostGroup::Operating), kMaxLinesPerGroup);
    // The other groups still take lines, and every line stays in its group's block.
    EXPECT_TRUE(breakdown.Insert(0, Line(CostGroup::Private, "", kMonth)));
    for (size_t i = 1; i < breakdown.lines.size(); ++i)
        EXPECT_LE(breakdown.lines[i - 1].group, breakdown.lines[i].group) << i;

    // 250 umlauts (two bytes each) with a line break: 200 characters, the break a blank.
    std::string name = "Miete\nLager";
    for (int i = 0; i < 250; ++i) name += "ä";
    const std::string kept = KeptLineName(name);
    EXPECT_EQ(kept.substr(0, 11), "Miete Lager");
    EXPECT_EQ(kept.size(), 11 + (200 - 11) * 2);
}
