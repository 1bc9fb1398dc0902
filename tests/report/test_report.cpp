// The break-even report read back with tools nobody here wrote: pdftotext,
// pdfinfo and pdfimages for the PDF, xmllint and rsvg-convert for the SVG,
// Python's csv module for the CSV. Expected figures are worked out by hand.
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "platform/core/AtomicFileWriter.h"
#include "platform/gdi/CBitmapDC.h"
#include "platform/gdi/CSvgDC.h"
#include "platform/user/dialogs/CPrintDialog.h"
#include "report/BreakEvenReport.h"
#include "report/ReportChart.h"
#include "report/ReportDocument.h"
#include "report/ReportFiles.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PinnedTimeZone.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;
using fixtures::Output;
using fixtures::Squeezed;

namespace {

// 14 November 2023, 22:13:20 UTC: the same calendar day in every time zone
// from UTC-12 to UTC+1 only, so the zone is pinned.
constexpr std::time_t kNow = 1'700'000'000;

const fixtures::PinnedTimeZone g_zone;

BreakEvenReport Report(const char* price, const char* cost, const char* fixedCosts, const char* change) {
    return MakeBreakEvenReport(ReportInputs{price, cost, fixedCosts, change}, kNow);
}

const std::regex kOnePage("Pages:\\s+1\\n");

bool HasOnePage(const std::string& info) { return std::regex_search(info, kOnePage); }

class ReportFilesTest : public ::testing::Test {
protected:
    fs::path Save(const std::string& name, const std::string& bytes) {
        fs::path path = scratch.path() / name;
        fixtures::WriteFile(path, bytes);
        return path;
    }
    fixtures::TempDir scratch{"report"};
};

}  // namespace

TEST(ReportFigures, FiguresAreInGermanFormWithTheLegendsRounding) {
    struct Case {
        const char* price;
        const char* cost;
        const char* fixedCosts;
        const char* legend;      // what the chart's legend shows on screen
        const char* pageLegend;  // and on the page, with its unit
        const char* margin;
        const char* ratio;
        const char* quantity;
        const char* revenue;
    } cases[] = {
        // 100 / 3 = 33,333...; 33,333... × 10 = 333,33
        {"10", "7", "100", "Break-Even: 33.33", "Break-Even: 33,33 Stück", "3,00 €", "30,00 %", "33,33 Stück",
         "333,33 €"},
        // thousands dots are dropped on reading: 1000000 / 234 = 4273,504...; × 1234 = 5273504,27
        {"1.234", "1.000", "1.000.000", "Break-Even: 4273.50", "Break-Even: 4.273,50 Stück", "234,00 €", "18,96 %",
         "4.273,50 Stück", "5.273.504,27 €"},
        // the fields are read with no decimals: 9,99 is 10 and 7,4 is 7
        {"9,99", "7,4", "50", "Break-Even: 16.67", "Break-Even: 16,67 Stück", "3,00 €", "30,00 %", "16,67 Stück",
         "166,67 €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        const BreakEvenReport report = Report(c.price, c.cost, c.fixedCosts, "10");
        ASSERT_TRUE(report.hasBreakEven);
        EXPECT_EQ(report.chart.seriesNames[kBreakEvenSeries].str(), c.legend);
        EXPECT_EQ(report.pageChart.seriesNames[kBreakEvenSeries].str(), c.pageLegend);
        EXPECT_EQ(report.pageChart.title.str(), "Break-Even");
        EXPECT_EQ(report.pageChart.yAxisTitle.str(), "Umsatz/Kosten in €");
        EXPECT_EQ(report.contributionMargin.str(), c.margin);
        EXPECT_EQ(report.contributionRatio.str(), c.ratio);
        EXPECT_EQ(report.breakEvenQuantity.str(), c.quantity);
        EXPECT_EQ(report.breakEvenRevenue.str(), c.revenue);
        EXPECT_EQ(report.date.str(), "14.11.2023");
    }
    // The scaled axis' title in German: 2 / 5 = 0,40.
    EXPECT_EQ(Report("10", "5", "2", "10").pageChart.xAxisTitle.str(), "Stückzahl * 0,40");
}

TEST(ReportFigures, WithoutABreakEvenTheReportSaysWhyInWords) {
    struct Case {
        const char* price;
        const char* cost;
        const char* fixedCosts;
        const char* because;
    } cases[] = {
        {"7", "7", "100", "liegt nicht über den Kosten"},
        {"6", "7", "100", "liegt nicht über den Kosten"},
        {"0", "0", "100", "größer als 0"},
        {"10", "7", "", "Bitte geben Sie"},
        {"", "", "", "Bitte geben Sie"},
        {"  ", "7", "100", "Bitte geben Sie"},
        // negative fixed costs: the screen places -20 / 5 = -4, the page says what it means
        {"10", "5", "-20", "Schon jedes verkaufte Stück bringt Gewinn"},
        {"5", "3", "-300", "Schon jedes verkaufte Stück bringt Gewinn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + "/" + c.cost + "/" + c.fixedCosts);
        const BreakEvenReport report = Report(c.price, c.cost, c.fixedCosts, "5");
        EXPECT_FALSE(report.hasBreakEven);
        EXPECT_NE(report.reason.str().find(c.because), std::string::npos) << report.reason.str();
        EXPECT_TRUE(report.breakEvenQuantity.IsEmpty());
    }
    const BreakEvenReport negative = Report("10", "5", "-20", "5");
    EXPECT_TRUE(negative.chart.chartDue);  // the window shows its chart
    EXPECT_EQ(negative.contributionMargin.str(), "5,00 €");
    const std::string text = ReportText(negative);
    EXPECT_EQ(text.find("Break-Even-Menge:"), std::string::npos) << text;
    EXPECT_EQ(text.find("Anteil"), std::string::npos) << text;
}

// What the page, the CSV and the clipboard say of each input: the amount
// computed with, and the text as typed where that is not exactly it.
TEST(ReportFigures, InputsShowTheAmountsComputedWith) {
    const std::string zeros = std::string(126, '0') + "12";  // the field reads 126 zeros and "1"
    const struct {
        std::string price, cost, fixedCosts, change;
        const char* priceLine;
        const char* fixedCostsLine;
        const char* changeLine;
        const char* margin;
    } cases[] = {
        {"8,75", "7", "11.261.834,28", "5", "8,75 (gerechnet mit 9,00 €)",
         "11.261.834,28 (gerechnet mit 11.261.834,00 €)", "5,00 %", "2,00 €"},
        {"10", "7", "100", "5,555", "10,00 €", "100,00 €", "5,555 (gerechnet mit 5,55 %)", "3,00 €"},
        {zeros, "0", "100", "5", nullptr, "100,00 €", "5,00 %", "1,00 €"},
        {"1e300", "0", "100", "5", "1e300 (gerechnet mit 1 × 10^300 €)", "100,00 €", "5,00 %", "1 × 10^300 €"},
        {"12abc", "0,4", "", "", "12abc (gerechnet mit 12,00 €)", "(leer, gerechnet mit 0,00 €)",
         "(leer, gerechnet mit 0,00 %)", ""},
        {"1.000.000.000.000.000", "999.999.999.999.900", "9.876.543", "3", "1.000.000.000.000.000,00 €",
         "9.876.543,00 €", "3,00 %", "100,00 €"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price.substr(0, 20));
        const BreakEvenReport report = MakeBreakEvenReport(
            ReportInputs{c.price.c_str(), c.cost.c_str(), c.fixedCosts.c_str(), c.change.c_str()}, kNow);
        if (c.priceLine) {
            EXPECT_EQ(InputLine(report.shownInputs[0]).str(), c.priceLine);
        }
        EXPECT_EQ(InputLine(report.shownInputs[2]).str(), c.fixedCostsLine);
        EXPECT_EQ(InputLine(report.shownInputs[3]).str(), c.changeLine);
        EXPECT_EQ(report.contributionMargin.str(), c.margin);
        const std::string text = ReportText(report);
        if (c.priceLine) {
            EXPECT_NE(text.find(std::string("Verkaufspreis/Stück: ") + c.priceLine), std::string::npos);
        }
    }
    // A text beyond the 127 bytes the field reads is marked, and the rest not printed.
    const BreakEvenReport longText = Report(zeros.c_str(), "0", "100", "5");
    EXPECT_EQ(InputLine(longText.shownInputs[0]).str(), std::string(126, '0') + "1… (gerechnet mit 1,00 €)");
}

TEST_F(ReportFilesTest, PdfIsOneSearchablePageWithInputsFiguresAnswersAndTable) {
    const fs::path pdf = Save("report.pdf", ReportPdf(Report("10", "7", "100", "10")));
    EXPECT_TRUE(HasOnePage(Output("pdfinfo \'" + pdf.string() + "\'")));
    EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("A4"), std::string::npos);
    const std::string text = Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -"));
    for (const char* expected :
         {"Break-Even-Analyse", "14.11.2023", "Verkaufspreis/Stück: 10,00 €", "Kosten/Stück: 7,00 €",
          "Fixkosten: 100,00 €", "Preisänderung/Prozent: 10,00 %", report_labels::kRounding,
          "Deckungsbeitrag je Stück: 3,00 €", "Deckungsbeitragsquote: 30,00 %", "Break-Even-Menge: 33,33 Stück",
          "Break-Even-Umsatz: 333,33 €",
          // the chart's own texts, as text, in the page's words
          "Break-Even: 33,33", "Umsatz/Kosten", "Stückzahl", "446,67",
          // margin 30 %: a 10 % cut needs 10 / 20 more, a 10 % increase allows 10 / 40 less
          "Preissenkung um 10,00 %:", "Um den Rohgewinn zu halten, muss die Verkaufsmenge um 50,00 % steigen.",
          "Preiserhöhung um 10,00 %:",
          "Die Verkaufsmenge darf um bis zu 25,00 % zurückgehen, ohne dass der Rohgewinn sinkt.",
          // table rows: 0 %, 50 % (16,67 units), 100 % (profit exactly nothing, without a sign), 200 %
          "0,00 Stück 0,00 € 100,00 € -100,00 €", "50 % 16,67 Stück 166,67 € 216,67 € -50,00 €",
          "100 % 33,33 Stück 333,33 € 333,33 € 0,00 €", "200 % 66,67 Stück 666,67 € 566,67 € 100,00 €",
          "Alle Angaben ohne Gewährleistung."}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // One spelling of each word on the page.
    for (const char* mixed : {"Break Even", "muß", "Roh-Gewinn", "Prozent erh"})
        EXPECT_EQ(text.find(mixed), std::string::npos) << mixed;
    // The chart is vectors: no picture anywhere in the file (the list is only its two header lines).
    const std::string images = Output("pdfimages -list '" + pdf.string() + "'");
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// The inputs that broke the page, one table: every word within the sheet,
// none over another, none below 7 points, the figures whole.
TEST_F(ReportFilesTest, ExtremeInputsStayOnOnePageWithEveryWordWholeAndApart) {
    const std::string zeros = std::string(126, '0') + "12";
    const struct {
        std::string price, cost, fixedCosts;
        std::vector<std::string> expected;
    } cases[] = {
        {"1000000000000000", "1", "1000000000000000", {"Break-Even-Menge: 1,00 Stück"}},
        {"0,01", "0", "100", {"größer als 0"}},  // 0,01 reads as 0: no price
        {"1.000.000.000.000.000.000.000", "1", "1000000", {"Alle Angaben"}},
        {"10", "7", "-1000000000000000", {"Die Fixkosten sind negativ"}},
        {"8,75", "7", "11.261.834,28", {"8,75 (gerechnet mit 9,00 €)", "Deckungsbeitragsquote: 22,22 %"}},
        {zeros, "0", "100", {"(gerechnet mit 1,00 €)", "Break-Even-Menge: 100,00 Stück"}},
        {"1e300", "0", "100", {"Deckungsbeitrag je Stück: 1 × 10^300 €"}},
        // 9.876.543 / 1 = 9.876.543 pieces; the y axis runs to 2 × 19.753.086 rounded up to tens,
        // 39.506.180, in thirds: German numbers, whole, no exponent.
        {"2",
         "1",
         "9.876.543",
         {"13.168.726,67", "26.337.453,33", "39.506.180", "Break-Even-Menge: 9.876.543,00 Stück"}},
        {"1.000.000.000.000.000",
         "999.999.999.999.900",
         "9.876.543",
         {"Break-Even-Umsatz: 98.765.430.000.000.000.000,00 €"}},
    };
    const std::regex word("xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)<");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price.substr(0, 30));
        const fs::path pdf = Save(
            "extreme.pdf", ReportPdf(MakeBreakEvenReport(
                               ReportInputs{c.price.c_str(), c.cost.c_str(), c.fixedCosts.c_str(), "0,01"}, kNow)));
        EXPECT_TRUE(HasOnePage(Output("pdfinfo \'" + pdf.string() + "\'")));
        const std::string text = Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -"));
        for (const std::string& expected : c.expected) EXPECT_NE(text.find(expected), std::string::npos) << expected;
        EXPECT_EQ(text.find("e+"), std::string::npos);
        EXPECT_NE(Squeezed(Output("pdftotext '" + pdf.string() + "' -")).find("Alle Angaben ohne Gewährleistung."),
                  std::string::npos);
        // A4 is 595 x 842 points: every word's box lies within it, with the
        // 2 cm margin on the left, apart from every other word and at least
        // 7 points high.
        const std::string boxes = Output("pdftotext -bbox '" + pdf.string() + "' -");
        struct Box {
            double x0, y0, x1, y1;
            std::string text;
        };
        std::vector<Box> words;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
            words.push_back(
                {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
        EXPECT_GT(words.size(), 40u);
        for (size_t i = 0; i < words.size(); ++i) {
            const Box& a = words[i];
            EXPECT_GE(a.x0, 56.0) << a.text;
            EXPECT_GE(a.y0, 0.0) << a.text;
            EXPECT_LE(a.x1, 595.3) << a.text;
            EXPECT_LE(a.y1, 842.0) << a.text;
            // A word turned upright (the y-axis title) is as wide as its type is high.
            // (A lone symbol's box is its glyph's, not its type's.)
            const bool upright = a.text.size() >= 3 && a.y1 - a.y0 > 2 * (a.x1 - a.x0);
            if (std::regex_search(a.text, std::regex("[0-9A-Za-z]"))) {
                EXPECT_GE(upright ? a.x1 - a.x0 : a.y1 - a.y0, 7.0) << a.text;
            }
            for (size_t j = i + 1; j < words.size(); ++j) {
                const Box& b = words[j];
                const double overlapX = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const double overlapY = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                EXPECT_FALSE(overlapX > 0.5 && overlapY > 0.5) << a.text << " over " << b.text;
            }
        }
    }
}

// Sloped lines were staircases of 1/96-inch rectangles (538 "re" on one
// page). The page's content, uncompressed by qpdf, now draws every line with
// "m" and "l"; the few rectangles left are the frames and fills.
TEST_F(ReportFilesTest, LinesOnThePageAreStrokedPathsNotRectangles) {
    if (Output("command -v qpdf").empty()) GTEST_SKIP() << "qpdf is not installed (scripts/install-deps installs it)";
    const fs::path pdf = Save("lines.pdf", ReportPdf(Report("10", "7", "100", "10")));
    const fs::path plain = scratch.path() / "plain.pdf";
    Output("qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" + plain.string() + "'");
    const std::string content = fixtures::ReadFile(plain);
    auto count = [&](const char* op) {
        const std::regex operation(std::string("(^|\\s)") + op + "\\n");
        return std::distance(std::sregex_iterator(content.begin(), content.end(), operation), std::sregex_iterator());
    };
    // Revenue and cost lines (two segments each), the marker, two axes,
    // three rules and three legend samples at least.
    EXPECT_GE(count("l"), 13);
    // The chart's frame, the legend's box and their fills.
    EXPECT_LE(count("re"), 6);

    // The chart as SVG: lines are paths or polylines; no rectangle is a
    // pixel's width or height (the frames and the text cells are larger).
    const std::string svg = ChartSvg(Report("10", "7", "100", "10"), CSize(410, 244));
    const auto elements = [&](const char* name) {
        const std::regex element(std::string("<") + name + "[\\s>]");
        return std::distance(std::sregex_iterator(svg.begin(), svg.end(), element), std::sregex_iterator());
    };
    EXPECT_GE(elements("path") + elements("polyline") + elements("line"), 5);
    const std::regex rect("<rect [^>]*width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        EXPECT_GT(std::stod((*it)[1]), 1.5) << it->str();
        EXPECT_GT(std::stod((*it)[2]), 1.5) << it->str();
    }
}

TEST_F(ReportFilesTest, SvgIsWellFormedAndRendersAsThePictureOfTheChart) {
    const BreakEvenReport report = Report("10", "7", "100", "10");
    const CSize size(410, 244);  // the dialog's chart area
    const fs::path svg = Save("chart.svg", ChartSvg(report, size));
    EXPECT_EQ(Output("xmllint --noout '" + svg.string() + "' 2>&1; echo $?"), "0\n");
    const fs::path rendered = scratch.path() / "rendered.png";
    const std::string convert =
        "rsvg-convert -w 410 -h 244 -b white -o '" + rendered.string() + "' '" + svg.string() + "'; echo $?";
    ASSERT_EQ(Output(convert), "0\n");
    QImage fromSvg(QString::fromStdString(rendered.string()));
    ASSERT_EQ(fromSvg.size(), QSize(410, 244));

    // The same drawing steps into a picture.
    const std::string png = ChartPng(report, size, 1.0);
    QImage onScreen = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()));
    ASSERT_EQ(onScreen.size(), QSize(410, 244));
    fromSvg = fromSvg.convertToFormat(QImage::Format_RGB32);
    onScreen = onScreen.convertToFormat(QImage::Format_RGB32);

    // Antialiased edges and glyphs differ; shapes and colours must not: few
    // pixels differ much, and the red marker and blue cost line are where they are.
    int different = 0;
    for (int y = 0; y < 244; ++y)
        for (int x = 0; x < 410; ++x) {
            const QColor a = fromSvg.pixelColor(x, y), b = onScreen.pixelColor(x, y);
            const int deviation =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            if (deviation > 96) ++different;
        }
    EXPECT_LT(different, 410 * 244 / 50) << different;
    auto countColour = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const int redOnScreen = countColour(onScreen, qRgb(255, 0, 0));
    EXPECT_GT(redOnScreen, 50);
    EXPECT_NEAR(countColour(fromSvg, qRgb(255, 0, 0)), redOnScreen, redOnScreen / 4.0);
}

TEST_F(ReportFilesTest, PngHasTheDevicePixelsOfItsScale) {
    const BreakEvenReport report = Report("10", "7", "100", "10");
    for (const double scale : {1.0, 2.0}) {
        const std::string png = ChartPng(report, CSize(410, 244), scale);
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()));
        EXPECT_EQ(image.size(), QSize(static_cast<int>(410 * scale), static_cast<int>(244 * scale)));
    }
    EXPECT_TRUE(ChartPng(Report("7", "7", "100", "10"), CSize(410, 244), 1.0).empty());
    EXPECT_TRUE(ChartSvg(Report("", "", "", ""), CSize(410, 244)).empty());
}

TEST_F(ReportFilesTest, CsvOpensInASpreadsheetReaderAsTheTable) {
    const std::string csv = ReportCsv(Report("8,75", "7", "100", "10"));
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    // Every line ends in CRLF; no bare LF.
    EXPECT_EQ(std::regex_replace(csv, std::regex("\r\n"), "").find('\n'), std::string::npos);
    const fs::path file = Save("table.csv", csv);
    const std::string parsed = Output(
        "python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    for row in csv.reader(f, delimiter=';'): print('|'.join(row))\" '" +
        file.string() + "'");
    // 8,75 counts as 9: margin 2, ratio 2 / 9 = 22,22 %, 100 / 2 = 50 pieces.
    EXPECT_EQ(parsed,
              "Break-Even-Analyse|14.11.2023\n"
              "\n"
              "Eingabe|Gerechnet mit|Einheit|Hinweis\n"
              "Verkaufspreis/Stück|9,00|€|eingegeben: 8,75\n"
              "Kosten/Stück|7,00|€|\n"
              "Fixkosten|100,00|€|\n"
              "Preisänderung/Prozent|10,00|%|\n"
              "Quorvex rechnet, wie im Programmfenster, mit Verkaufspreis/Stück, Kosten/Stück und Fixkosten auf ganze "
              "Euro gerundet.\n"
              "\n"
              "Ergebnis|Wert|Einheit\n"
              "Deckungsbeitrag je Stück|2,00|€\n"
              "Deckungsbeitragsquote|22,22|%\n"
              "Break-Even-Menge|50,00|Stück\n"
              "Break-Even-Umsatz|450,00|€\n"
              "\n"
              "Anteil der Break-Even-Menge in Prozent|Menge (Stück)|Umsatz (€)|Kosten (€)|Gewinn/Verlust (€)\n"
              "0|0,00|0,00|100,00|-100,00\n"
              "50|25,00|225,00|275,00|-50,00\n"
              "100|50,00|450,00|450,00|0,00\n"
              "150|75,00|675,00|625,00|50,00\n"
              "200|100,00|900,00|800,00|100,00\n");
    // Every field with a decimal comma is quoted.
    EXPECT_FALSE(std::regex_search(csv, std::regex("(^|;|\n)-?[0-9]+,[0-9]"))) << csv;
}

// LibreOffice Calc opens the file with a German user's settings, once with
// its default separators (tab, comma and semicolon) and once with the
// semicolon alone: every figure is one cell holding a number, not text, the
// planning figures and their price table included.
TEST_F(ReportFilesTest, CsvReadsAsNumbersInLibreOfficeUnderBothImportSettings) {
    if (Output("command -v soffice").empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/install-deps installs libreoffice-calc-nogui";
    // 8,75 counts as 9: margin 2, break-even 50; a plan of 80 pieces, no target profit.
    const fs::path file =
        Save("Auswertung.csv", ReportCsv(MakeBreakEvenReport(ReportInputs{"8,75", "7", "100", "10", "80", ""}, kNow)));
    const std::string script = std::string(QUORVEX_SOURCE_DIR) + "/tests/support/calc_cells.py";
    const std::string expectedTable =
        "s:Anteil der Break-Even-Menge in Prozent|s:Menge (Stück)|s:Umsatz (€)|s:Kosten (€)|s:Gewinn/Verlust (€)\n"
        "n:0|n:0|n:0|n:100|n:-100\n"
        "n:50|n:25|n:225|n:275|n:-50\n"
        "n:100|n:50|n:450|n:450|n:0\n"
        "n:150|n:75|n:675|n:625|n:50\n"
        "n:200|n:100|n:900|n:800|n:100\n";
    for (const char* separators : {"9/44/59", "59"}) {
        SCOPED_TRACE(separators);
        // One LibreOffice profile for both: it is made at the first start.
        const fs::path work = scratch.path() / "calc";
        fs::create_directories(work);
        const std::string cells =
            Output("python3 '" + script + "' '" + file.string() + "' " + separators + " '" + work.string() + "'");
        EXPECT_NE(cells.find("s:Verkaufspreis/Stück|n:9|s:€|s:eingegeben: 8,75\n"), std::string::npos) << cells;
        EXPECT_NE(cells.find("s:Deckungsbeitragsquote|n:22.22|s:%\n"), std::string::npos) << cells;
        EXPECT_NE(cells.find("s:Break-Even-Umsatz|n:450|s:€\n"), std::string::npos) << cells;
        EXPECT_NE(cells.find(expectedTable), std::string::npos) << cells;
        // 30 pieces above break-even of 80; leverage 160 / 60; floor 7 + 100 / 80, ceiling 9 - 100 / 80.
        for (const char* planning :
             {"s:Planmenge (Stück)|n:80|s:Stück\n", "s:Zielgewinn||s:€|s:(leer)\n",
              "s:Sicherheitsabstand in Prozent|n:37.5|s:%\n", "s:Operativer Hebel|n:2.67\n",
              "s:Menge für den Zielgewinn||s:Stück|s:kein Zielgewinn eingegeben\n",
              "s:Preisuntergrenze langfristig|n:8.25|s:€\n", "s:Höchste Kosten/Stück|n:7.75|s:€\n"})
            EXPECT_NE(cells.find(planning), std::string::npos) << planning << "\n" << cells;
        // Each price change: new price, margin, 100 / margin, the buttons' relation with a margin of
        // 2 / 9, and 80 x margin - 100.
        const std::string expectedSensitivity =
            "s:Preisänderung in Prozent|s:Neuer Preis (€)|s:DB je Stück (€)|s:Break-Even-Menge (Stück)|"
            "s:Absatz nötig in Prozent|s:Gewinn bei der Planmenge (€)\n"
            "n:-20|n:7.2|n:0.2|n:500|n:900|n:-84\n"
            "n:-15|n:7.65|n:0.65|n:153.85|n:207.69|n:-48\n"
            "n:-10|n:8.1|n:1.1|n:90.91|n:81.82|n:-12\n"
            "n:-5|n:8.55|n:1.55|n:64.52|n:29.03|n:24\n"
            "n:0|n:9|n:2|n:50|n:0|n:60\n"
            "n:5|n:9.45|n:2.45|n:40.82|n:-18.37|n:96\n"
            "n:10|n:9.9|n:2.9|n:34.48|n:-31.03|n:132\n"
            "n:15|n:10.35|n:3.35|n:29.85|n:-40.3|n:168\n"
            "n:20|n:10.8|n:3.8|n:26.32|n:-47.37|n:204\n";
        EXPECT_NE(cells.find(expectedSensitivity), std::string::npos) << cells;
        // Price 8,10 / 9,90, unit cost 6,30 / 7,70, quantity 72 / 88, fixed costs 90 / 110.
        EXPECT_NE(cells.find("s:Preis|n:-12|n:132\ns:Kosten/Stück|n:116|n:4\ns:Menge|n:44|n:76\n"
                             "s:Fixkosten|n:70|n:50\n"),
                  std::string::npos)
            << cells;
    }
}

TEST_F(ReportFilesTest, AFailedWriteLeavesTheOlderFileAndNoTraceAndSaysWhy) {
    const fs::path target = scratch.path() / "Break-Even-Analyse.pdf";
    fixtures::WriteFile(target, std::string("older report"));
    const std::string pdf = ReportPdf(Report("10", "7", "100", "10"));
    CString reason;
    platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::Write);
    const bool written = WriteReportFile(target.string(), pdf, reason);
    platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::None);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason.str(), "Auf dem Datenträger ist nicht genug Platz.");
    EXPECT_EQ(fixtures::ReadFile(target), "older report");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(WriteReportFile((scratch.path() / "missing" / "x.pdf").string(), pdf, reason));
    EXPECT_EQ(reason.str(), "Der Ordner existiert nicht.");

    ASSERT_TRUE(WriteReportFile(target.string(), pdf, reason));
    EXPECT_EQ(fixtures::ReadFile(target), pdf);

    // A name of 250 bytes, which the file system takes, is saved as any other.
    const fs::path longName = scratch.path() / (std::string(246, 'B') + ".pdf");
    EXPECT_TRUE(WriteReportFile(longName.string(), pdf, reason)) << reason.GetString();
    EXPECT_EQ(fixtures::ReadFile(longName), pdf);
}

TEST_F(ReportFilesTest, PrintingIntoAFileNeedsNoPrinter) {
    std::unique_ptr<CPageDC> printer = CPrintDialog::CreateDefaultPrinterDC();
    ASSERT_NE(printer, nullptr);
    const fs::path output = scratch.path() / "printed.pdf";
    ASSERT_TRUE(PrintReport(*printer, Report("10", "7", "100", "10"), output.c_str()));
    printer.reset();
    const std::string text = Squeezed(Output("pdftotext -layout '" + output.string() + "' -"));
    EXPECT_NE(text.find("Break-Even-Menge: 33,33"), std::string::npos) << text;
    EXPECT_TRUE(HasOnePage(Output("pdfinfo \'" + output.string() + "\'")));
}

TEST(ReportFormat, TheExtensionTypedWinsOverTheFilterChosen) {
    EXPECT_EQ(ReportFormatFor("svg", 1), ReportFormat::Svg);
    EXPECT_EQ(ReportFormatFor("PNG", 1), ReportFormat::Png);
    EXPECT_EQ(ReportFormatFor("Csv", 2), ReportFormat::Csv);
    EXPECT_EQ(ReportFormatFor("pdf", 4), ReportFormat::Pdf);
    EXPECT_EQ(ReportFormatFor("", 2), ReportFormat::Svg);
    EXPECT_EQ(ReportFormatFor("txt", 3), ReportFormat::Png);
    EXPECT_EQ(ReportFormatFor("", 4), ReportFormat::Csv);
    EXPECT_EQ(ReportFormatFor("", 9), ReportFormat::Pdf);
}

// Where Qt's SVG is missing (the Windows build) the dialog offers three types,
// and every position still names the format it shows.
TEST(ReportFormat, TheSaveFilterAndItsPositionsAgree) {
    struct Row {
        ReportFormat format;
        int withSvg;
        int withoutSvg;
    };
    const Row rows[] = {
        {ReportFormat::Pdf, 1, 1}, {ReportFormat::Svg, 2, 1}, {ReportFormat::Png, 3, 2}, {ReportFormat::Csv, 4, 3}};
    const bool svg = CSvgDC::IsAvailable();
    EXPECT_EQ(ReportSaveFilter(), svg ? "PDF-Dokument (*.pdf)|*.pdf|SVG-Grafik des Diagramms (*.svg)|*.svg|"
                                        "PNG-Bild des Diagramms (*.png)|*.png|CSV-Tabelle (*.csv)|*.csv||"
                                      : "PDF-Dokument (*.pdf)|*.pdf|PNG-Bild des Diagramms (*.png)|*.png|"
                                        "CSV-Tabelle (*.csv)|*.csv||");
    for (const Row& row : rows) {
        const int position = svg ? row.withSvg : row.withoutSvg;
        EXPECT_EQ(ReportFilterIndexOf(row.format), position) << static_cast<int>(row.format);
        if (svg || row.format != ReportFormat::Svg) {
            EXPECT_EQ(ReportFormatFor("", position), row.format);
        }
    }
}
