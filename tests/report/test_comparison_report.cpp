// The report's page "Vergleich" read back with pdfinfo and pdftotext: there
// when files are compared, after the other pages, with the calculations'
// names and paths and every row of the table, the figures worked out by
// hand; figures too wide for the table's columns stand as lines instead.
// The CSV and the clipboard text end with the same comparison.
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "report/BreakEvenReport.h"
#include "report/ReportDocument.h"
#include "report/ReportFiles.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PinnedTimeZone.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr std::time_t kNow = 1'700'000'000;  // 14.11.2023 in UTC

const fixtures::PinnedTimeZone g_zone;

// The current inputs 10 / 7 / 100 / 10 % with a plan of `plan` pieces, and
// the two files of the planning window's tests: "Angebot" 12 / 7 / 1.000 at
// 300 pieces, "Schlechtester Fall" 8,75 / 6 / 1.500 at 400 pieces with a
// target profit of 300.
ReportInputs Inputs(const char* plan) {
    ReportInputs inputs{"10", "7", "100", "10", plan, ""};
    inputs.comparedFiles = {
        {"Datei 1: Angebot", "/home/anna/Angebot.quorvex", ReadCalculationTexts({"12", "7", "1.000", "5", "300", ""})},
        {"Datei 2: Schlechtester Fall", "/home/anna/Fälle/Worst.quorvex",
         ReadCalculationTexts({"8,75", "6", "1.500", "-3,5", "400", "300"})},
    };
    return inputs;
}

class ComparisonPageTest : public ::testing::Test {
protected:
    fs::path SavePdf(const BreakEvenReport& report) {
        fs::path path = scratch.path() / "auswertung.pdf";
        fixtures::WriteFile(path, ReportPdf(report));
        return path;
    }
    static int Pages(const fs::path& pdf) { return fixtures::PdfPageCount(pdf); }
    static std::string PageText(const fs::path& pdf, int page) { return fixtures::PdfPageText(pdf, page); }
    fixtures::TempDir scratch{"comparison-page"};
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(ComparisonPageTest, ThePageFollowsThePlanningPageWithEveryRowWorkedOutByHand) {
    const fs::path pdf = SavePdf(MakeBreakEvenReport(Inputs("50"), kNow));
    ASSERT_EQ(Pages(pdf), 3);
    EXPECT_FALSE(Contains(PageText(pdf, 2), "Vergleich"));
    const std::string page = PageText(pdf, 3);
    SCOPED_TRACE(page);
    EXPECT_TRUE(Contains(page, "Vergleich 14.11.2023"));
    EXPECT_TRUE(Contains(page, "Datei 1: Angebot: /home/anna/Angebot.quorvex"));
    EXPECT_TRUE(Contains(page, "Datei 2: Schlechtester Fall: /home/anna/Fälle/Worst.quorvex"));
    // A head too long for its column ends in "…"; the name stands in full above.
    EXPECT_TRUE(Contains(page, "Aktuell Datei 1: Angebot Datei 2: "));
    // Every row: the inputs as computed with, then the figures. The current
    // column: margin 3, ratio 30 %, break-even 100 / 3 = 33,33 pieces and
    // 333,33 €; at 50 pieces 50 x 3 - 100 = 50 € and 50 - 33,33 = 16,67
    // pieces or 33,33 % of safety. The offer: 5, 41,67 %, 200 pieces and
    // 2.400 €; 500 €, 100 pieces, 33,33 %. The worst case (9 / 6 / 1.500):
    // 3, 33,33 %, 500 pieces and 4.500 €; -300 €, -100 pieces, -25 %.
    const char* rows[] = {
        "Verkaufspreis/Stück 10,00 € 12,00 € 9,00 €",
        "Kosten/Stück 7,00 € 7,00 € 6,00 €",
        "Fixkosten 100,00 € 1.000,00 € 1.500,00 €",
        "Preisänderung 10,00 % 5,00 % -3,50 %",
        "Planmenge 50,00 Stück 300,00 Stück 400,00 Stück",
        "Zielgewinn – – 300,00 €",
        "Deckungsbeitrag/Stück 3,00 € 5,00 € 3,00 €",
        "Deckungsbeitragsquote 30,00 % 41,67 % 33,33 %",
        "Break-Even-Menge 33,33 Stück 200,00 Stück 500,00 Stück",
        "Break-Even-Umsatz 333,33 € 2.400,00 € 4.500,00 €",
        "Gewinn bei der Planmenge 50,00 € 500,00 € -300,00 €",
        "Sicherheitsabstand in Stück 16,67 Stück 100,00 Stück -100,00 Stück",
        "Sicherheitsabstand in Prozent 33,33 % 33,33 % -25,00 %",
    };
    for (const char* row : rows) EXPECT_TRUE(Contains(page, row)) << row;
    EXPECT_TRUE(Contains(page, "Fett und grün hinterlegt: der beste Wert der Zeile"));
    EXPECT_TRUE(Contains(page, "–: kein Zielgewinn eingegeben"));
    EXPECT_TRUE(Contains(page, "Als bester Wert gelten der höchste Verkaufspreis"));
}

TEST_F(ComparisonPageTest, WithoutPlanningThePageIsTheSecondAndWithoutFilesThereIsNone) {
    const fs::path pdf = SavePdf(MakeBreakEvenReport(Inputs(""), kNow));
    ASSERT_EQ(Pages(pdf), 2);
    const std::string page = PageText(pdf, 2);
    EXPECT_TRUE(Contains(page, "Vergleich 14.11.2023")) << page;
    EXPECT_TRUE(Contains(page, "Gewinn bei der Planmenge – 500,00 € -300,00 €")) << page;
    EXPECT_TRUE(Contains(page, "–: keine Planmenge eingegeben; kein Zielgewinn eingegeben")) << page;

    ReportInputs alone = Inputs("");
    alone.comparedFiles.clear();
    const fs::path single = SavePdf(MakeBreakEvenReport(alone, kNow));
    EXPECT_EQ(Pages(single), 1);
}

TEST_F(ComparisonPageTest, FiguresTooWideForTheTableStandAsLines) {
    ReportInputs inputs = Inputs("");
    inputs.comparedFiles[1].inputs = ReadCalculationTexts({"9", "6", "900.000.000.000.000", "", "", ""});
    const fs::path pdf = SavePdf(MakeBreakEvenReport(inputs, kNow));
    ASSERT_EQ(Pages(pdf), 2);
    const std::string page = PageText(pdf, 2);
    // 900 trillion / 3 = 300 trillion pieces to break even.
    EXPECT_TRUE(Contains(page,
                         "Break-Even-Menge: Aktuell 33,33 Stück (bester Wert); Datei 1: Angebot 200,00 Stück; "
                         "Datei 2: Schlechtester Fall 300.000.000.000.000,00 Stück"))
        << page;
}

TEST(ComparisonInFiles, TheCsvAndTheClipboardTextEndWithTheComparison) {
    const BreakEvenReport report = MakeBreakEvenReport(Inputs("50"), kNow);
    const std::string csv = ReportCsv(report);
    // After an empty line: the sources, an empty line, then the rows with
    // decimal commas in quoted fields, the unit and who holds the best value.
    EXPECT_TRUE(Contains(csv,
                         "\r\nVergleich: Berechnung;Quelle\r\n"
                         "Aktuell;die Eingaben im Programmfenster und im Fenster „Planung“\r\n"
                         "Datei 1: Angebot;/home/anna/Angebot.quorvex\r\n"
                         "Datei 2: Schlechtester Fall;/home/anna/Fälle/Worst.quorvex\r\n\r\n"
                         "Vergleich: Zeile;Aktuell;Datei 1: Angebot;Datei 2: Schlechtester Fall;Einheit;"
                         "Bester Wert\r\n"
                         "Verkaufspreis/Stück;\"10,00\";\"12,00\";\"9,00\";€;Datei 1: Angebot\r\n"))
        << csv;
    EXPECT_TRUE(Contains(csv, "Zielgewinn;kein Zielgewinn eingegeben;kein Zielgewinn eingegeben;\"300,00\";€;\r\n"));
    EXPECT_TRUE(Contains(csv,
                         "Sicherheitsabstand in Prozent;\"33,33\";\"33,33\";\"-25,00\";%;"
                         "Aktuell und Datei 1: Angebot\r\n"))
        << csv;

    const std::string text = ReportText(report);
    EXPECT_TRUE(Contains(text, "\nVergleich\n\nAktuell: die Eingaben im Programmfenster und im Fenster „Planung“\n"));
    EXPECT_TRUE(Contains(text, "\n\tAktuell\tDatei 1: Angebot\tDatei 2: Schlechtester Fall\n")) << text;
    EXPECT_TRUE(Contains(text, "Gewinn bei der Planmenge\t50,00 €\t500,00 € (bester Wert)\t-300,00 €\n")) << text;

    ReportInputs alone = Inputs("50");
    alone.comparedFiles.clear();
    EXPECT_FALSE(Contains(ReportCsv(MakeBreakEvenReport(alone, kNow)), "Vergleich"));
    EXPECT_FALSE(Contains(ReportText(MakeBreakEvenReport(alone, kNow)), "Vergleich"));
}

// A named calculation with a note, typed amounts the whole euros differ from,
// a plan and two files: three pages, each headed by the name and the note and
// numbered; the PDF carries the name as its title.
TEST_F(ComparisonPageTest, TheCalculationsNameAndNoteHeadEveryNumberedPage) {
    ReportInputs inputs = Inputs("50");
    inputs.price = "9,60";
    inputs.name = "Angebot Müller";
    inputs.note = "Erste Zeile\nZweite Zeile";
    inputs.comparedFiles[1].texts = {"8,75", "6", "1.500", "-3,5", "400", "300"};
    const fs::path pdf = SavePdf(MakeBreakEvenReport(inputs, kNow));
    ASSERT_EQ(Pages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PageText(pdf, page);
        SCOPED_TRACE(text);
        EXPECT_TRUE(Contains(text, "14.11.2023 Angebot Müller Erste Zeile Zweite Zeile"));
        EXPECT_TRUE(Contains(text, "Seite " + std::to_string(page) + " von 3"));
    }
    // The comparison: the current column by its name, and what was typed beside
    // the amounts computed with (9,60 is read as 10 whole euros, 8,75 as 9).
    const std::string page = PageText(pdf, 3);
    EXPECT_TRUE(Contains(page, "Aktuell: Angebot Müller: die Eingaben im Programmfenster")) << page;
    EXPECT_TRUE(Contains(page,
                         "Eingegeben: Verkaufspreis/Stück 9,60 (gerechnet mit 10,00 €); Kosten/Stück 7,00 €; "
                         "Fixkosten 100,00 €"))
        << page;
    EXPECT_TRUE(Contains(page,
                         "Eingegeben: Verkaufspreis/Stück 8,75 (gerechnet mit 9,00 €); Kosten/Stück 6,00 €; "
                         "Fixkosten 1.500,00 €"))
        << page;

    const std::string info = fixtures::Output("pdfinfo '" + pdf.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+Angebot Müller\\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Creator:\\s+Quorvex 1\\.0\\.0\\.1\\n"))) << info;
    // Subject and language stand in the metadata, where Qt's writer can put them.
    const std::string meta = fixtures::Output("pdfinfo -meta '" + pdf.string() + "'");
    EXPECT_TRUE(Contains(meta, "Break-Even-Analyse vom 14.11.2023: Erste Zeile\nZweite Zeile")) << meta;
    EXPECT_TRUE(Contains(meta, "<dc:language><rdf:Bag><rdf:li>de-DE</rdf:li></rdf:Bag></dc:language>")) << meta;
    EXPECT_TRUE(Contains(meta, "<rdf:li xml:lang=\"x-default\">Angebot Müller</rdf:li>")) << meta;
}

TEST_F(ComparisonPageTest, WithoutANameThePageIsTheReportsAndStillNumbered) {
    ReportInputs inputs = Inputs("");
    inputs.comparedFiles.clear();
    const fs::path pdf = SavePdf(MakeBreakEvenReport(inputs, kNow));
    ASSERT_EQ(Pages(pdf), 1);
    EXPECT_TRUE(Contains(PageText(pdf, 1), "Seite 1 von 1"));
    const std::string info = fixtures::Output("pdfinfo '" + pdf.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+Break-Even-Analyse\\n"))) << info;
}

TEST(NamedCalculationInFiles, TheCsvAndTheClipboardTextBeginWithTheNameAndTheNote) {
    ReportInputs inputs = Inputs("");
    inputs.name = "Angebot \"Müller\"";
    inputs.note = "Erste Zeile\nZweite Zeile";
    const BreakEvenReport report = MakeBreakEvenReport(inputs, kNow);
    const std::string csvHead =
        "\xEF\xBB\xBF"
        "Break-Even-Analyse;14.11.2023\r\nBezeichnung;\"Angebot \"\"Müller\"\"\"\r\n"
        "Notiz;\"Erste Zeile\nZweite Zeile\"\r\n\r\nEingabe;";
    EXPECT_EQ(ReportCsv(report).substr(0, csvHead.size()), csvHead);
    const std::string textHead =
        "Break-Even-Analyse vom 14.11.2023\nBezeichnung: Angebot \"Müller\"\nNotiz: Erste Zeile\nZweite "
        "Zeile\n\nVerkaufspreis/Stück: ";
    EXPECT_EQ(ReportText(report).substr(0, textHead.size()), textHead);
    // A name that starts like a formula is text to a spreadsheet.
    inputs.name = "=HYPERLINK(\"http://example.org\")";
    inputs.note = "";
    const std::string csv = ReportCsv(MakeBreakEvenReport(inputs, kNow));
    EXPECT_TRUE(Contains(csv, "\r\nBezeichnung;\"'=HYPERLINK(\"\"http://example.org\"\")\"\r\n\r\n")) << csv;
}
