// The report's page "Fixkosten und Mindestumsatz" read back with pdftotext,
// and the same block in the CSV and the clipboard text. The figures are
// worked out by hand from a bike repair shop: price 50, cost 30, rent 1.000
// a month, insurance 1.200 a year, depreciation 3.000, interest 600,
// repayments 300 a month, the founder's pay 2.000 a month.
#include <filesystem>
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

FixedCostBreakdown Workshop() {
    FixedCostBreakdown breakdown = DefaultFixedCostBreakdown();
    breakdown.lines[0].amount = "1.000";  // Miete und Nebenkosten, monthly: 12.000
    breakdown.lines[2].amount = "1.200";  // Versicherungen, monthly by default: switched below
    breakdown.lines[2].period = CostPeriod::Year;
    breakdown.lines[7].amount = "3.000";   // Abschreibungen, yearly
    breakdown.lines[8].amount = "600";     // Zinsen, yearly
    breakdown.lines[9].amount = "300";     // Tilgung, monthly: 3.600
    breakdown.lines[10].amount = "2.000";  // Unternehmerlohn/Lebenshaltung, monthly: 24.000
    return breakdown;
}

BreakEvenReport Report(const FixedCostBreakdown& breakdown) {
    ReportInputs inputs{"50", "30", "16.800", "10"};
    inputs.breakdown = breakdown;
    return MakeBreakEvenReport(inputs, kNow);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(FixedCostReport, APageWithTheLinesTheirSumsAndTheThreeAnswers) {
    fixtures::TempDir scratch{"fixed-cost-page"};
    const fs::path pdf = scratch.path() / "auswertung.pdf";
    fixtures::WriteFile(pdf, ReportPdf(Report(Workshop())));
    ASSERT_EQ(fixtures::PdfPageCount(pdf), 2);
    const std::string page = fixtures::PdfPageText(pdf, 2);
    for (const char* part :
         {"Fixkosten und Mindestumsatz", "14.11.2023", "Kostenzeilen (netto, ohne Umsatzsteuer)",
          "Betriebliche Fixkosten: 13.200,00 € im Jahr",
          "Miete und Nebenkosten 1.000,00 € monatlich, 12.000,00 € im Jahr",
          "Versicherungen 1.200,00 € jährlich, 1.200,00 € im Jahr", "Abschreibungen: 3.000,00 € im Jahr",
          "Zinsen: 600,00 € im Jahr", "Tilgung: 3.600,00 € im Jahr", "Privat: 24.000,00 € im Jahr",
          "Fixkosten des Betriebs im Jahr: 16.800,00 €",
          // 16.800 / 20 = 840, 42.000 €; a month 70 and 3.500 €; 240 days: 3,5 so 4, and 175 €.
          "Break-Even: im Jahr 840 Stück, 42.000,00 €",
          "im Monat 70 Stück, 3.500,00 €; je Arbeitstag (20 je Monat) 4 Stück, 175,00 €",
          // 16.800 + 24.000 = 40.800 / 20 = 2.040, 102.000 €; a month 170, 8.500 €; a day 8,5 so 9, 425 €.
          "Mindestumsatz mit Unternehmerlohn: im Jahr 2.040 Stück, 102.000,00 €",
          "im Monat 170 Stück, 8.500,00 €; je Arbeitstag (20 je Monat) 9 Stück, 425,00 €",
          // 16.800 - 3.000 + 3.600 + 24.000 = 41.400 / 20 = 2.070, 103.500 €; a month 172,5 so 173,
          // 8.625 €; a day 8,625 so 9, 431,25 €.
          "Liquiditäts-Break-Even: im Jahr 2.070 Stück, 103.500,00 €",
          "im Monat 173 Stück, 8.625,00 €; je Arbeitstag (20 je Monat) 9 Stück, 431,25 €",
          "Alle Angaben ohne Gewährleistung."})
        EXPECT_TRUE(Contains(page, part)) << part << "\n" << page;
    // Lines without an amount are not listed.
    EXPECT_FALSE(Contains(page, "Werbung")) << page;
}

TEST(FixedCostReport, NoPageWithoutAmountsAndALongBreakdownKeepsItsResultsOnThePage) {
    EXPECT_FALSE(Report(DefaultFixedCostBreakdown()).hasFixedCosts);
    EXPECT_EQ(ReportPageCount(Report(DefaultFixedCostBreakdown())), 1);

    FixedCostBreakdown full = Workshop();
    for (int i = 0; i < 99; ++i)
        full.Insert(full.EndOf(CostGroup::Operating), {CostGroup::Operating, "Posten", "10", CostPeriod::Month});
    fixtures::TempDir scratch{"fixed-cost-long"};
    const fs::path pdf = scratch.path() / "lang.pdf";
    fixtures::WriteFile(pdf, ReportPdf(Report(full)));
    ASSERT_EQ(fixtures::PdfPageCount(pdf), 2);
    const std::string page = fixtures::PdfPageText(pdf, 2);
    // The group's 100 lines, 7 prefilled and 93 more: 13.200 + 93 x 120 = 24.360 a
    // year. The lines that do not fit are counted; every other group still
    // shows its line, and the results stand whole above the foot.
    EXPECT_TRUE(Contains(page, "Betriebliche Fixkosten: 24.360,00 € im Jahr")) << page;
    EXPECT_TRUE(Contains(page, "weitere Zeilen, in der Summe enthalten")) << page;
    EXPECT_TRUE(Contains(page, "Abschreibungen 3.000,00 € jährlich, 3.000,00 € im Jahr")) << page;
    EXPECT_TRUE(Contains(page, "Unternehmerlohn/Lebenshaltung 2.000,00 € monatlich")) << page;
    EXPECT_TRUE(Contains(page, "Liquiditäts-Break-Even: im Jahr")) << page;
    EXPECT_TRUE(Contains(page, "Euro auf den Cent aufgerundet. Alle Angaben ohne Gewährleistung.")) << page;
}

TEST(FixedCostReport, TheCsvAndTheClipboardTextCarryTheSameBlock) {
    const BreakEvenReport report = Report(Workshop());
    const std::string csv = ReportCsv(report);
    for (const char* row : {
             "Fixkosten und Mindestumsatz: Gruppe;Bezeichnung;Betrag;Zeitraum;im Jahr\r\n",
             "Betriebliche Fixkosten;Miete und Nebenkosten;\"1000,00\";monatlich;\"12000,00\"\r\n",
             "Privat;Unternehmerlohn/Lebenshaltung;\"2000,00\";monatlich;\"24000,00\"\r\n",
             "Fixkosten des Betriebs im Jahr;\"16800,00\";€\r\n",
             "Break-Even;840;\"42000,00\";70;\"3500,00\";4;\"175,00\";\r\n",
             "Liquiditäts-Break-Even;2070;\"103500,00\";173;\"8625,00\";9;\"431,25\";\r\n",
         })
        EXPECT_TRUE(Contains(csv, row)) << row << "\n" << csv;

    const std::string text = ReportText(report);
    for (const char* line : {
             "Fixkosten und Mindestumsatz\n",
             "Betriebliche Fixkosten: 13.200,00 € im Jahr\n",
             "\tMiete und Nebenkosten\t1.000,00 € monatlich\t12.000,00 € im Jahr\n",
             "Mindestumsatz mit Unternehmerlohn\t2.040 Stück, 102.000,00 €\t170 Stück, 8.500,00 €\t9 Stück, "
             "425,00 €\n",
         })
        EXPECT_TRUE(Contains(text, line)) << line << "\n" << text;

    // Working days that are no number: the day's figures give the reason, in both.
    FixedCostBreakdown noDays = Workshop();
    noDays.workingDays = "viele";
    const BreakEvenReport withoutDays = Report(noDays);
    EXPECT_TRUE(Contains(ReportCsv(withoutDays),
                         "Break-Even;840;\"42000,00\";70;\"3500,00\";;;keine gültige Zahl von Arbeitstagen (1 bis 31)"))
        << ReportCsv(withoutDays);
    EXPECT_TRUE(Contains(ReportText(withoutDays), "keine gültige Zahl von Arbeitstagen (1 bis 31)"));
}
