// The fixed-cost breakdown in a calculation file: the section as this
// version writes it, read back line for line, unknown keys kept, a file
// without the section opening as before, and a damaged line refused with a
// German message naming it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/CalculationFormat.h"
#include "files/CalculationMessages.h"

namespace {

// This is the text the writer gives for the values in Shop without a breakdown, down to the final
// newline. Tests append their sections to it and count on its length, so an added or removed line
// shifts the line numbers in the expected messages.
constexpr const char* kHead =
    "; Quorvex-Berechnung\n"
    "[Quorvex]\n"
    "format=quorvex-berechnung\n"
    "version=1\n"
    "\n"
    "[Berechnung]\n"
    "name=Laden\n"
    "notiz=\n"
    "preis=10\n"
    "kosten=4\n"
    "fixkosten=12.000\n"
    "preisaenderung=\n"
    "planmenge=\n"
    "zielgewinn=\n";

// Builds the calculation whose text is kHead followed by kShopSection. A change to a value here
// has to be made in those constants too.
Calculation Shop() {
    Calculation c;
    c.name = "Laden";
    c.price = "10";
    c.cost = "4";
    c.fixedCosts = "12.000";
    FixedCostBreakdown breakdown;
    breakdown.workingDays = "22";
    // The lines stand group by group because the reader returns them in that order and the
    // comparison includes order. The first name holds an equals sign and a backslash, so splitting
    // at the first '=' and escaping are both exercised. The second line is blank and must survive
    // as a line of its own.
    breakdown.lines = {
        {CostGroup::Operating, "Miete = Laden\\Lager", "1.000", CostPeriod::Month},
        {CostGroup::Operating, "", "", CostPeriod::Month},
        {CostGroup::Depreciation, "Kasse", "600,50", CostPeriod::Year},
        {CostGroup::Private, "Unternehmerlohn", "2.000", CostPeriod::Month},
    };
    c.breakdown = breakdown;
    return c;
}

// The section as written, worked out by hand: the lines numbered within
// their group, the backslash doubled.
constexpr const char* kShopSection =
    "\n"
    "[Fixkosten]\n"
    "arbeitstage=22\n"
    "betrieb1.name=Miete = Laden\\\\Lager\n"
    "betrieb1.betrag=1.000\n"
    "betrieb1.zeitraum=monatlich\n"
    "betrieb2.name=\n"
    "betrieb2.betrag=\n"
    "betrieb2.zeitraum=monatlich\n"
    "abschreibung1.name=Kasse\n"
    "abschreibung1.betrag=600,50\n"
    "abschreibung1.zeitraum=jährlich\n"
    "privat1.name=Unternehmerlohn\n"
    "privat1.betrag=2.000\n"
    "privat1.zeitraum=monatlich\n";

CalculationStatus Parse(const std::string& text, Calculation& calculation) {
    return ParseCalculation(text, calculation);
}

}  // namespace

// Comparing with text worked out by hand comes before reading back: a mistake made alike in writer
// and reader would cancel out in a round trip alone.
TEST(FixedCostFile, IsWrittenAsASectionOfItsOwnAndReadBackLineForLine) {
    const Calculation shop = Shop();
    EXPECT_EQ(CalculationText(shop), std::string(kHead) + kShopSection);
    Calculation read;
    ASSERT_TRUE(Parse(CalculationText(shop), read).ok());
    EXPECT_EQ(read, shop);
}

// A missing section leaves the optional breakdown unset rather than set and empty, and that is
// what keeps the writer from adding a section.
TEST(FixedCostFile, AFileWithoutTheSectionHasNoBreakdownAndIsWrittenAsBefore) {
    Calculation read;
    ASSERT_TRUE(Parse(kHead, read).ok());
    EXPECT_FALSE(read.breakdown.has_value());
    EXPECT_EQ(CalculationText(read), kHead);
}

TEST(FixedCostFile, ReadsLinesInAnyOrderWithGapsMissingKeysAndUnknownKeysKept) {
    // Section and key names are matched without regard to case, and "Jaehrlich" counts as a
    // spelling of "jährlich". Operating numbers 3 and 12 give the order of the lines, while the
    // gap between them produces no blank lines.
    const std::string text = std::string(kHead) +
                             "\n[FIXKOSTEN]\n"
                             "privat7.betrag=300\n"
                             "Betrieb12.Name=Werbung\n"
                             "betrieb3.zeitraum=Jaehrlich\n"
                             "betrieb3.betrag=99\n"
                             "waehrung=EUR\n"
                             "betrieb12.zeitraum=jährlich\n"
                             "\n[Andere]\nx=1\n";
    Calculation read;
    ASSERT_TRUE(Parse(text, read).ok());
    ASSERT_TRUE(read.breakdown.has_value());
    // Missing keys take defaults: a name or amount becomes empty, as for betrieb3 without a name,
    // and a period becomes monthly, as for privat7. Likewise the working days below become "20".
    const std::vector<FixedCostLine> expected = {
        {CostGroup::Operating, "", "99", CostPeriod::Year},
        {CostGroup::Operating, "Werbung", "", CostPeriod::Year},
        {CostGroup::Private, "", "300", CostPeriod::Month},
    };
    EXPECT_EQ(read.breakdown->lines, expected);
    EXPECT_EQ(read.breakdown->workingDays, "20");
    // The unknown key stays in its section, the other section after it.
    const std::string written = CalculationText(read);
    // The section was read as "[FIXKOSTEN]" but is looked up in the spelling the writer uses.
    const size_t section = written.find("[Fixkosten]");
    const size_t kept = written.find("waehrung=EUR\n");
    const size_t other = written.find("[Andere]\nx=1\n");
    ASSERT_NE(section, std::string::npos);
    EXPECT_GT(kept, section);
    EXPECT_GT(other, kept);
    // The file's numbers are not stored in the lines, so 3 and 12 are written as 1 and 2. Reading
    // that text must still give an equal calculation, unknown entries included.
    Calculation again;
    ASSERT_TRUE(Parse(written, again).ok());
    EXPECT_EQ(again, read);
}

// An unknown key alone does not create a breakdown, yet the section has to be written again to
// carry it.
TEST(FixedCostFile, ASectionOfOnlyLaterKeysHoldsNoBreakdownAndKeepsThem) {
    Calculation read;
    ASSERT_TRUE(Parse(std::string(kHead) + "\n[Fixkosten]\nwaehrung=EUR\n", read).ok());
    EXPECT_FALSE(read.breakdown.has_value());
    EXPECT_NE(CalculationText(read).find("[Fixkosten]\nwaehrung=EUR\n"), std::string::npos);
}

TEST(FixedCostFile, ADamagedLineIsRefusedWithAMessageNamingIt) {
    struct Case {
        const char* section;
        const char* message;
    };
    // kHead has 14 lines; the section starts with a blank line and its header.
    const std::vector<Case> cases = {
        {"betrieb1.zeitraum=wöchentlich\n",
         "Die Aufstellung der Fixkosten ist beschädigt: Zeile 17 (\xE2\x80\x9E"
         "betrieb1.zeitraum\xE2\x80\x9C): "
         "\xE2\x80\x9Ewöchentlich\xE2\x80\x9C ist kein Zeitraum; erlaubt sind \xE2\x80\x9Emonatlich\xE2\x80\x9C und "
         "\xE2\x80\x9Ejährlich\xE2\x80\x9C."},
        {"betrieb1.betrag=1\nbetrieb101.betrag=1\n",
         "Die Aufstellung der Fixkosten ist beschädigt: Zeile 18 (\xE2\x80\x9E"
         "betrieb101.betrag\xE2\x80\x9C): "
         "Die Nummer einer Kostenzeile muss zwischen 1 und 100 liegen."},
        {"zinsen0.name=x\n",
         "Die Aufstellung der Fixkosten ist beschädigt: Zeile 17 (\xE2\x80\x9Ezinsen0.name\xE2\x80\x9C): "
         "Die Nummer einer Kostenzeile muss zwischen 1 und 100 liegen."},
        {"privat2.betrag=1\nPRIVAT2.BETRAG=2\n",
         "Die Aufstellung der Fixkosten ist beschädigt: Zeile 18 (\xE2\x80\x9EPRIVAT2.BETRAG\xE2\x80\x9C): "
         "Der Eintrag steht mehr als einmal darin."},
        // A line break could not stand in the amount's field: the file is refused, not shortened.
        {"betrieb1.betrag=12\\n34\n",
         "Die Aufstellung der Fixkosten ist beschädigt: Zeile 17 (\xE2\x80\x9E"
         "betrieb1.betrag\xE2\x80\x9C): "
         "Der Wert enthält einen Zeilenumbruch; sein Eingabefeld fasst nur eine Zeile."},
        {"arbeitstage=20\narbeitstage=21\n",
         "Die Aufstellung der Fixkosten ist beschädigt: Zeile 18 (\xE2\x80\x9E"
         "arbeitstage\xE2\x80\x9C): "
         "Der Eintrag steht mehr als einmal darin."},
    };
    for (const Case& c : cases) {
        // Parsing starts from a filled calculation, so that a partial overwrite before the refusal
        // would show in the comparison below.
        Calculation read = Shop();
        const CalculationStatus status = Parse(std::string(kHead) + "\n[Fixkosten]\n" + c.section, read);
        EXPECT_EQ(status.error, CalculationError::BadFixedCost) << c.section;
        EXPECT_EQ(OpenFailureReason(status), c.message) << c.section;
        EXPECT_EQ(read, Shop()) << "a refused file changes nothing";
    }
    // A name of 201 characters is no name the window could have written.
    Calculation read;
    // One character over the limit; the round trip below uses names of exactly 200.
    const CalculationStatus status =
        Parse(std::string(kHead) + "\n[Fixkosten]\nbetrieb1.name=" + std::string(201, 'x') + "\n", read);
    EXPECT_EQ(OpenFailureReason(status),
              "Die Aufstellung der Fixkosten ist beschädigt: Zeile 17 (\xE2\x80\x9E"
              "betrieb1.name\xE2\x80\x9C): "
              "Die Bezeichnung ist länger als 200 Zeichen.");
}

TEST(FixedCostFile, AHundredLinesInEveryGroupWithLongTextsRoundTrip) {
    Calculation full = Shop();
    full.breakdown->lines.clear();
    // Fills the groups in the order of kCostGroups, which is also the order of reading back. The
    // amounts end in a tab and two control characters, so the text must carry these unchanged, and
    // the periods alternate to show up lines that got swapped.
    for (const CostGroupInfo& info : kCostGroups)
        for (size_t i = 0; i < kMaxLinesPerGroup; ++i)
            full.breakdown->lines.push_back({info.group, std::string(200, 'n'), std::string(1000, '9') + "\t\x01\x7F",
                                             i % 2 ? CostPeriod::Year : CostPeriod::Month});
    Calculation read;
    const std::string text = CalculationText(full);
    // Even this fullest breakdown has to fit the size limit for a calculation file.
    ASSERT_LE(text.size(), kMaxCalculationBytes);
    ASSERT_TRUE(Parse(text, read).ok());
    EXPECT_EQ(read, full);
}
