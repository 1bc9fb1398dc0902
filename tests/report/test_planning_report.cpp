// The report's page "Planung" read back with pdfinfo and pdftotext, and the
// planning figures in the CSV (read by Python's csv module) and the clipboard
// text. The figures are worked out by hand; most come from the textbook case
// of the planning tests (Horngren: price 200, cost 120, fixed costs 2,000, a
// plan of 40 pieces and a target profit of 1,200).
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/user/dialogs/CPrintDialog.h"
#include "report/BreakEvenReport.h"
#include "report/ReportDocument.h"
#include "report/ReportFiles.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PinnedTimeZone.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;
using fixtures::Output;

namespace {

constexpr std::time_t kNow = 1'700'000'000;  // 14.11.2023 in UTC

const fixtures::PinnedTimeZone g_zone;

BreakEvenReport Report(const char* price, const char* cost, const char* fixedCosts, const char* plan,
                       const char* target) {
    return MakeBreakEvenReport(ReportInputs{price, cost, fixedCosts, "10", plan, target}, kNow);
}

BreakEvenReport Textbook(const char* plan = "40", const char* target = "1.200") {
    return Report("200", "120", "2.000", plan, target);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PlanningPageTest : public ::testing::Test {
protected:
    fs::path SavePdf(const BreakEvenReport& report) {
        fs::path path = scratch.path() / "auswertung.pdf";
        fixtures::WriteFile(path, ReportPdf(report));
        return path;
    }
    static int Pages(const fs::path& pdf) { return fixtures::PdfPageCount(pdf); }
    static std::string PageText(const fs::path& pdf, int page) { return fixtures::PdfPageText(pdf, page); }
    fixtures::TempDir scratch{"planning-page"};
};

struct Box {
    double x0, y0, x1, y1;
    std::string text;
};

std::vector<Box> WordBoxes(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    const std::string boxes = Output("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf.string() + "' -");
    const std::regex word("xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)<");
    std::vector<Box> words;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return words;
}

// Every word within the A4 sheet (595 x 842 points) inside the 2 cm margin,
// at least 7 points high, and apart from every other word.
void ExpectWordsWholeAndApart(const fs::path& pdf, int page) {
    const std::vector<Box> words = WordBoxes(pdf, page);
    EXPECT_GT(words.size(), 60u);
    for (size_t i = 0; i < words.size(); ++i) {
        const Box& a = words[i];
        EXPECT_GE(a.x0, 56.0) << a.text;
        EXPECT_GE(a.y0, 56.0) << a.text;
        EXPECT_LE(a.x1, 595.3 - 56.0) << a.text;
        EXPECT_LE(a.y1, 842.0 - 56.0) << a.text;
        if (std::regex_search(a.text, std::regex("[0-9A-Za-z]"))) {
            EXPECT_GE(a.y1 - a.y0, 7.0) << a.text;
        }
        for (size_t j = i + 1; j < words.size(); ++j) {
            const Box& b = words[j];
            const double overlapX = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double overlapY = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            EXPECT_FALSE(overlapX > 0.5 && overlapY > 0.5) << a.text << " over " << b.text;
        }
    }
}

}  // namespace

TEST_F(PlanningPageTest, SecondPageHoldsInputsEveryResultTheTableAndTheTornado) {
    const fs::path pdf = SavePdf(Textbook());
    ASSERT_EQ(Pages(pdf), 2);
    EXPECT_FALSE(Contains(PageText(pdf, 1), "Planmenge"));
    const std::string page = PageText(pdf, 2);
    for (const char* expected :
         {"Planung", "14.11.2023", "Planmenge (Stück): 40,00 Stück", "Zielgewinn: 1.200,00 €",
          "Gerechnet mit Verkaufspreis/Stück 200,00 €, Kosten/Stück 120,00 € und Fixkosten 2.000,00 €",
          // break-even 2,000 / 80 = 25 pieces, 25 x 200 revenue
          "Mindestmenge (Break-Even): 25 Stück", "Umsatz bei der Mindestmenge: 5.000,00 €",
          // at 40 pieces: 8,000 revenue, 2,000 + 40 x 120 cost, 40 x 80 contribution
          "Umsatz bei der Planmenge: 8.000,00 €", "Gesamtkosten bei der Planmenge: 6.800,00 €",
          "Gewinn/Verlust bei der Planmenge: 1.200,00 €", "Deckungsbeitrag gesamt: 3.200,00 €",
          // 40 - 25 = 15 pieces, 3,000 €, 15 / 40 = 37.5 %; 3,200 / 1,200 = 2.67
          "Sicherheitsabstand in Stück: 15,00 Stück", "Sicherheitsabstand in Euro: 3.000,00 €",
          "Sicherheitsabstand in Prozent: 37,50 %", "Operativer Hebel: 2,67",
          // (2,000 + 1,200) / 80 = 40 pieces
          "Menge für den Zielgewinn: 40 Stück", "Umsatz für den Zielgewinn: 8.000,00 €",
          // 120 + 2,000 / 40 = 170; 200 - 50 = 150; 40 x 80 = 3,200
          "Preisuntergrenze kurzfristig: 120,00 €", "Preisuntergrenze langfristig: 170,00 €",
          "Höchste Kosten/Stück: 150,00 €", "Höchste Fixkosten: 3.200,00 €",
          // the table: -20 % gives 160, margin 40, 2,000 / 40 = 50 pieces, 20 / (40 - 20) = 100 % more
          // sales, 40 x 40 - 2,000 = -400; +20 % gives 240, 120, 16.67, 20 / 60 = 33.33 % fewer, 2,800
          "Änderung Neuer Preis DB je Stück Break-Even Absatz nötig Gewinn (Plan)",
          "-20 % 160,00 € 40,00 € 50,00 Stück 100,00 % -400,00 €", "200,00 € 80,00 € 25,00 Stück 0,00 % 1.200,00 €",
          "+20 % 240,00 € 120,00 € 16,67 Stück -33,33 % 2.800,00 €",
          // the tornado: price ±10 % swings 400 .. 2,000, unit cost 1,680 .. 720, quantity 880 .. 1,520,
          // fixed costs 1,400 .. 1,000
          "Gewinn bei der Planmenge, je Größe um 10 % verändert", "Plan: 1.200,00 €", "Preis", "Kosten/Stück", "Menge",
          "Fixkosten", "400,00 €", "2.000,00 €", "1.680,00 €", "720,00 €", "880,00 €", "1.520,00 €", "1.400,00 €",
          "1.000,00 €", "-10 %", "+10 %", "Alle Angaben ohne Gewährleistung."})
        EXPECT_TRUE(Contains(page, expected)) << expected << "\n" << page;
    // The bars are ordered by their swing: price, unit cost, quantity, fixed costs.
    const size_t tornado = page.find("Plan: 1.200,00 €");
    const size_t price = page.find("Preis ", tornado), cost = page.find("Kosten/Stück", tornado),
                 quantity = page.find("Menge", tornado), fixed = page.find("Fixkosten", tornado);
    EXPECT_LT(price, cost);
    EXPECT_LT(cost, quantity);
    EXPECT_LT(quantity, fixed);
    ExpectWordsWholeAndApart(pdf, 2);
    // Table and tornado are vectors and text: no picture anywhere in the file.
    const std::string images = Output("pdfimages -list '" + pdf.string() + "'");
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// The page stays whole where figures have no meaning: each says why in words.
TEST_F(PlanningPageTest, WhereAFigureHasNoMeaningThePageSaysWhy) {
    const struct {
        const char *price, *cost, *fixedCosts, *plan, *target;
        std::vector<std::string> expected;
    } cases[] = {
        // Only a target profit: nothing at a plan quantity, no tornado. Price 7 is not above cost 7.
        {"7",
         "7",
         "100",
         "",
         "500",
         {"Planmenge (Stück): (leer)", "Zielgewinn: 500,00 €",
          "Mindestmenge (Break-Even): Preis nicht über den Kosten/Stück",
          "Gewinn/Verlust bei der Planmenge: keine Planmenge eingegeben",
          "Menge für den Zielgewinn: Preis nicht über den Kosten/Stück", "Preisuntergrenze kurzfristig: 7,00 €",
          "Kein Tornado-Diagramm: keine Planmenge eingegeben",
          // -20 %: 5,60 at a margin of -1,40, no break-even; +20 %: 8,40, 1,40 and 100 / 1,4 = 71,43 pieces
          "-20 % 5,60 € -1,40 € – – –", "+20 % 8,40 € 1,40 € 71,43 Stück – –",
          "–: Preis nicht über den Kosten/Stück; keine Planmenge eingegeben"}},
        // A plan that reads as 0 and a negative target: (100 - 50) / 3 = 16,67, up to 17 pieces.
        {"10",
         "7",
         "100",
         "abc",
         "-50",
         {"Planmenge (Stück): abc (gerechnet mit 0,00 Stück)", "Zielgewinn: -50,00 €",
          "Mindestmenge (Break-Even): 34 Stück", "Sicherheitsabstand in Prozent: Planmenge muss größer als 0 sein",
          "Menge für den Zielgewinn: 17 Stück", "Umsatz für den Zielgewinn: 170,00 €",
          "Kein Tornado-Diagramm: Planmenge muss größer als 0 sein"}},
        // Plan exactly at break-even: no profit, so no leverage; and negative fixed costs never make a loss.
        {"10",
         "6",
         "100",
         "25",
         "",
         {"Gewinn/Verlust bei der Planmenge: 0,00 €", "Operativer Hebel: nicht definiert (kein Gewinn)",
          "Zielgewinn: (leer)"}},
        {"10",
         "5",
         "-20",
         "10",
         "",
         {"Mindestmenge (Break-Even): keine (negative Fixkosten)",
          "Sicherheitsabstand in Stück: unbegrenzt (negative Fixkosten)", "Gewinn/Verlust bei der Planmenge: 70,00 €"}},
        // Figures too wide to stand side by side: the table becomes a line per price change, which wraps.
        {"1.000.000.000.000.000",
         "1",
         "1000",
         "2",
         "",
         {"-20 %: Neuer Preis 800.000.000.000.000,00 €; DB je Stück 799.999.999.999.999,00 €;",
          "+20 %: Neuer Preis zu groß für eine genaue Angabe;", "Höchste Kosten/Stück: 999.999.999.999.500,00 €"}},
        // The main fields empty: every figure but the plan's own says why.
        {"",
         "",
         "",
         "40",
         "",
         {"Mindestmenge (Break-Even): kein gültiger Verkaufspreis", "Umsatz bei der Planmenge: 0,00 €"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + "/" + c.cost + "/" + c.fixedCosts + "/" + c.plan + "/" + c.target);
        const fs::path pdf = SavePdf(Report(c.price, c.cost, c.fixedCosts, c.plan, c.target));
        ASSERT_EQ(Pages(pdf), 2);
        const std::string page = PageText(pdf, 2);
        for (const std::string& expected : c.expected)
            EXPECT_TRUE(Contains(page, expected)) << expected << "\n" << page;
        for (const char* bad : {"inf", "nan", "e+", "-0,00 "}) EXPECT_FALSE(Contains(page, bad)) << bad;
        ExpectWordsWholeAndApart(pdf, 2);
    }
}

TEST_F(PlanningPageTest, NeitherInputSetMeansNoSecondPageAndNoPlanningFigures) {
    for (const char* blank : {"", "  ", " \t "}) {
        const BreakEvenReport report = Textbook(blank, blank);
        EXPECT_FALSE(report.hasPlanning);
        EXPECT_EQ(ReportPageCount(report), 1);
        EXPECT_EQ(Pages(SavePdf(report)), 1);
        EXPECT_FALSE(Contains(ReportCsv(report), "Planung"));
        EXPECT_FALSE(Contains(ReportText(report), "Planung"));
    }
    // Either input alone is enough; "0" is an input too.
    for (const auto& [plan, target] : {std::pair{"40", ""}, std::pair{"", "1.200"}, std::pair{"0", ""}}) {
        const BreakEvenReport report = Textbook(plan, target);
        EXPECT_TRUE(report.hasPlanning);
        EXPECT_EQ(ReportPageCount(report), 2);
    }
}

TEST_F(PlanningPageTest, PrintingCarriesThePlanningPage) {
    std::unique_ptr<CPageDC> printer = CPrintDialog::CreateDefaultPrinterDC();
    ASSERT_NE(printer, nullptr);
    const fs::path output = scratch.path() / "printed.pdf";
    ASSERT_TRUE(PrintReport(*printer, Textbook(), output.c_str()));
    printer.reset();
    ASSERT_EQ(Pages(output), 2);
    EXPECT_TRUE(Contains(PageText(output, 1), "Break-Even-Menge: 25,00 Stück"));
    EXPECT_TRUE(Contains(PageText(output, 2), "Operativer Hebel: 2,67"));
}

TEST_F(PlanningPageTest, CsvHasThePlanningBlocksAndTheSensitivityAsASecondTable) {
    const std::string csv = ReportCsv(Textbook("40", ""));
    EXPECT_EQ(std::regex_replace(csv, std::regex("\r\n"), "").find('\n'), std::string::npos);
    const fs::path file = scratch.path() / "planung.csv";
    fixtures::WriteFile(file, csv);
    const std::string parsed = Output(
        "python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    for row in csv.reader(f, delimiter=';'): print('|'.join(row))\" '" +
        file.string() + "'");
    // After the first page's table, each block apart by an empty line.
    const std::string expected =
        "200|50,00|10000,00|8000,00|2000,00\n"
        "\n"
        "Planung: Eingabe|Gerechnet mit|Einheit|Hinweis\n"
        "Planmenge (Stück)|40,00|Stück|\n"
        "Zielgewinn||€|(leer)\n"
        "\n"
        "Planung: Ergebnis|Wert|Einheit|Hinweis\n"
        "Mindestmenge (Break-Even)|25|Stück|\n"
        "Umsatz bei der Mindestmenge|5000,00|€|\n"
        "Umsatz bei der Planmenge|8000,00|€|\n"
        "Gesamtkosten bei der Planmenge|6800,00|€|\n"
        "Gewinn/Verlust bei der Planmenge|1200,00|€|\n"
        "Deckungsbeitrag gesamt|3200,00|€|\n"
        "Sicherheitsabstand in Stück|15,00|Stück|\n"
        "Sicherheitsabstand in Euro|3000,00|€|\n"
        "Sicherheitsabstand in Prozent|37,50|%|\n"
        "Operativer Hebel|2,67||\n"
        "Menge für den Zielgewinn||Stück|kein Zielgewinn eingegeben\n"
        "Umsatz für den Zielgewinn||€|kein Zielgewinn eingegeben\n"
        "Preisuntergrenze kurzfristig|120,00|€|\n"
        "Preisuntergrenze langfristig|170,00|€|\n"
        "Höchste Kosten/Stück|150,00|€|\n"
        "Höchste Fixkosten|3200,00|€|\n"
        "\n"
        "Preisänderung in Prozent|Neuer Preis (€)|DB je Stück (€)|Break-Even-Menge (Stück)|Absatz nötig in "
        "Prozent|Gewinn bei der Planmenge (€)\n"
        "-20|160,00|40,00|50,00|100,00|-400,00\n"
        "-15|170,00|50,00|40,00|60,00|0,00\n"
        "-10|180,00|60,00|33,33|33,33|400,00\n"
        "-5|190,00|70,00|28,57|14,29|800,00\n"
        "0|200,00|80,00|25,00|0,00|1200,00\n"
        "5|210,00|90,00|22,22|-11,11|1600,00\n"
        "10|220,00|100,00|20,00|-20,00|2000,00\n"
        "15|230,00|110,00|18,18|-27,27|2400,00\n"
        "20|240,00|120,00|16,67|-33,33|2800,00\n"
        "\n"
        "Gewinn bei der Planmenge, je Größe um 10 % verändert: Größe|Gewinn bei -10 % (€)|Gewinn bei +10 % (€)\n"
        "Preis|400,00|2000,00\n"
        "Kosten/Stück|1680,00|720,00\n"
        "Menge|880,00|1520,00\n"
        "Fixkosten|1400,00|1000,00\n";
    EXPECT_TRUE(Contains(parsed, expected)) << parsed;
    // Reasons stay words: no plan quantity, so no profit column and no tornado.
    const std::string noPlan = ReportCsv(Textbook("", "1.200"));
    EXPECT_TRUE(Contains(noPlan, "\r\n-20;\"160,00\";\"40,00\";\"50,00\";\"100,00\";keine Planmenge eingegeben\r\n"))
        << noPlan;
    EXPECT_TRUE(Contains(noPlan, "Zielgewinn;\"1200,00\";€;\r\n")) << noPlan;
    EXPECT_TRUE(Contains(noPlan, "\r\nKeine Angabe: keine Planmenge eingegeben\r\n")) << noPlan;
    // Every field with a decimal comma is quoted.
    EXPECT_FALSE(std::regex_search(csv, std::regex("(^|;|\n)-?[0-9]+,[0-9]"))) << csv;
}

TEST_F(PlanningPageTest, ClipboardTextCarriesTheSameFigures) {
    const std::string text = ReportText(Textbook());
    for (const char* expected :
         {"\n\nPlanung\n\nPlanmenge (Stück): 40,00 Stück\nZielgewinn: 1.200,00 €\nGerechnet mit Verkaufspreis/Stück "
          "200,00 €, Kosten/Stück 120,00 € und Fixkosten 2.000,00 € (auf ganze Euro gerundet).\n\n"
          "Mindestmenge (Break-Even): 25 Stück\n",
          "\nOperativer Hebel: 2,67\n", "\nHöchste Fixkosten: 3.200,00 €\n",
          "\nPreisänderung\nÄnderung\tNeuer Preis\tDB je Stück\tBreak-Even\tAbsatz nötig\tGewinn (Plan)\n"
          "-20 %\t160,00 €\t40,00 €\t50,00 Stück\t100,00 %\t-400,00 €\n",
          "\n+20 %\t240,00 €\t120,00 €\t16,67 Stück\t-33,33 %\t2.800,00 €\n",
          "\nGewinn bei der Planmenge, je Größe um 10 % verändert\nPreis: -10 %: 400,00 €, +10 %: 2.000,00 €\n"
          "Kosten/Stück: -10 %: 1.680,00 €, +10 %: 720,00 €\nMenge: -10 %: 880,00 €, +10 %: 1.520,00 €\n"
          "Fixkosten: -10 %: 1.400,00 €, +10 %: 1.000,00 €\n"})
        EXPECT_TRUE(Contains(text, expected)) << expected << "\n" << text;
    // The first part is the first page's text, unchanged.
    EXPECT_EQ(text.rfind(ReportText(Textbook("", "")), 0), 0u);
    // Without a plan quantity the cells say why, in words, where the page has a dash.
    const std::string noPlan = ReportText(Textbook("", "1.200"));
    EXPECT_TRUE(Contains(noPlan, "-20 %\t160,00 €\t40,00 €\t50,00 Stück\t100,00 %\tkeine Planmenge eingegeben\n"))
        << noPlan;
    EXPECT_TRUE(Contains(noPlan, "verändert\nKeine Angabe: keine Planmenge eingegeben\n")) << noPlan;
}
