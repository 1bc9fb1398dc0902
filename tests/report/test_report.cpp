// The break-even report read back with tools nobody here wrote: pdftotext,
// pdfinfo and pdfimages for the PDF, xmllint and rsvg-convert for the SVG,
// Python's csv module for the CSV. Expected figures are worked out by hand.
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "platform/core/AtomicFileWriter.h"
#include "platform/gdi/CBitmapDC.h"
#include "platform/user/dialogs/CPrintDialog.h"
#include "report/BreakEvenReport.h"
#include "report/ReportChart.h"
#include "report/ReportFiles.h"
#include "report/ReportPage.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

// 14 November 2023, 22:13:20 UTC: the same calendar day in every time zone
// from UTC-12 to UTC+1 only, so the zone is pinned.
constexpr std::time_t kNow = 1'700'000'000;

struct PinnedZone {
    PinnedZone() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
} g_zone;

BreakEvenReport Report(const char* price, const char* cost, const char* fixedCosts, const char* change) {
    return MakeBreakEvenReport(ReportInputs{price, cost, fixedCosts, change}, kNow);
}

const std::regex kOnePage("Pages:\\s+1\\n");

bool HasOnePage(const std::string& info) { return std::regex_search(info, kOnePage); }

std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Runs of white space as one space: a paragraph's line breaks do not matter.
std::string Squeezed(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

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
        const char* legend;  // what the chart's legend shows
        const char* margin;
        const char* ratio;
        const char* quantity;
        const char* revenue;
    } cases[] = {
        // 100 / 3 = 33,333...; 33,333... × 10 = 333,33
        {"10", "7", "100", "Break-Even: 33.33", "3,00", "30,00 %", "33,33", "333,33"},
        // thousands dots are dropped on reading: 1000000 / 234 = 4273,504...; × 1234 = 5273504,27
        {"1.234", "1.000", "1.000.000", "Break-Even: 4273.50", "234,00", "18,96 %", "4.273,50", "5.273.504,27"},
        // the fields are read with no decimals: 9,99 is 10 and 7,4 is 7
        {"9,99", "7,4", "50", "Break-Even: 16.67", "3,00", "30,00 %", "16,67", "166,67"},
        // negative fixed costs: -300 / 2 = -150
        {"5", "3", "-300", "Break-Even: -150.00", "2,00", "40,00 %", "-150,00", "-750,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        const BreakEvenReport report = Report(c.price, c.cost, c.fixedCosts, "10");
        ASSERT_TRUE(report.hasBreakEven);
        EXPECT_EQ(report.chart.seriesNames[kBreakEvenSeries].str(), c.legend);
        EXPECT_EQ(report.contributionMargin.str(), c.margin);
        EXPECT_EQ(report.contributionRatio.str(), c.ratio);
        EXPECT_EQ(report.breakEvenQuantity.str(), c.quantity);
        EXPECT_EQ(report.breakEvenRevenue.str(), c.revenue);
        EXPECT_EQ(report.date.str(), "14.11.2023");
    }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + "/" + c.cost + "/" + c.fixedCosts);
        const BreakEvenReport report = Report(c.price, c.cost, c.fixedCosts, "5");
        EXPECT_FALSE(report.hasBreakEven);
        EXPECT_NE(report.reason.str().find(c.because), std::string::npos) << report.reason.str();
        EXPECT_TRUE(report.breakEvenQuantity.IsEmpty());
    }
}

TEST_F(ReportFilesTest, PdfIsOneSearchablePageWithInputsFiguresAnswersAndTable) {
    const fs::path pdf = Save("report.pdf", ReportPdf(Report("10", "7", "100", "10")));
    EXPECT_TRUE(HasOnePage(Output("pdfinfo \'" + pdf.string() + "\'")));
    EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("A4"), std::string::npos);
    const std::string text = Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -"));
    for (const char* expected :
         {"Break-Even-Analyse", "14.11.2023", "Verkaufspreis/Stück: 10", "Kosten/Stück: 7", "Fixkosten: 100",
          "Preisänderung/Prozent: 10", "Deckungsbeitrag je Stück: 3,00", "Deckungsbeitragsquote: 30,00 %",
          "Break-Even-Menge: 33,33", "Break-Even-Umsatz: 333,33",
          // the chart's own texts, as text
          "Break Even", "Break-Even: 33.33", "Umsatz/Kosten",
          // margin 30 %: a 10 % cut needs 10 / 20 more, a 10 % increase allows 10 / 40 less
          "Um den Roh-Gewinn zu halten, muß die Verkaufsmenge um 50.00 Prozent erhöht werden.",
          "Die Verkaufsmenge darf bis zu 25.00 Prozent zurückgehen. Der Rohgewinn ist größer.",
          // table rows: 0 %, 50 % (16,67 units), 100 % (profit exactly nothing, without a sign), 200 %
          "0,00 0,00 100,00 -100,00", "50 % 16,67 166,67 216,67 -50,00", "100 % 33,33 333,33 333,33 0,00",
          "200 % 66,67 666,67 566,67 100,00", "Alle Angaben ohne Gewährleistung."}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // The chart is vectors: no picture anywhere in the file (the list is only its two header lines).
    const std::string images = Output("pdfimages -list '" + pdf.string() + "'");
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

TEST_F(ReportFilesTest, ExtremeInputsStayOnOnePageWithEveryWordInsideTheSheet) {
    const struct {
        const char* price;
        const char* cost;
        const char* fixedCosts;
        const char* expected;
    } cases[] = {
        {"1000000000000000", "1", "1000000000000000", "Break-Even-Menge: 1,00"},
        {"0,01", "0", "100", "größer als 0"},  // 0,01 reads as 0: no price
        {"1.000.000.000.000.000.000.000", "1", "1000000", "Alle Angaben"},
        {"10", "7", "-1000000000000000", "Break-Even-Menge: -333.333.333.333.333,31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const fs::path pdf = Save("extreme.pdf", ReportPdf(Report(c.price, c.cost, c.fixedCosts, "0,01")));
        EXPECT_TRUE(HasOnePage(Output("pdfinfo \'" + pdf.string() + "\'")));
        EXPECT_NE(Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -")).find(c.expected), std::string::npos);
        EXPECT_NE(Squeezed(Output("pdftotext '" + pdf.string() + "' -")).find("Alle Angaben ohne Gewährleistung."),
                  std::string::npos);
        // A4 is 595 x 842 points: every word's box lies within it.
        const std::string boxes = Output("pdftotext -bbox '" + pdf.string() + "' -");
        const std::regex word("xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\"");
        int words = 0;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
            ++words;
            EXPECT_GE(std::stod((*it)[1]), 0.0);
            EXPECT_GE(std::stod((*it)[2]), 0.0);
            EXPECT_LE(std::stod((*it)[3]), 595.3) << it->str();
            EXPECT_LE(std::stod((*it)[4]), 842.0) << it->str();
        }
        EXPECT_GT(words, 40);
    }
}

TEST_F(ReportFilesTest, SvgIsWellFormedAndRendersAsTheChartDrawnOnTheScreen) {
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

    // The same drawing steps into a picture, as the window draws them.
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
    const std::string csv = ReportCsv(Report("10", "7", "100", "10"));
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    // Every line ends in CRLF; no bare LF.
    EXPECT_EQ(std::regex_replace(csv, std::regex("\r\n"), "").find('\n'), std::string::npos);
    const fs::path file = Save("table.csv", csv);
    const std::string parsed = Output(
        "python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    for row in csv.reader(f, delimiter=';'): print('|'.join(row))\" '" +
        file.string() + "'");
    EXPECT_EQ(parsed,
              "Anteil der Break-Even-Menge in Prozent|Menge|Umsatz|Kosten|Gewinn/Verlust\n"
              "0|0,00|0,00|100,00|-100,00\n"
              "50|16,67|166,67|216,67|-50,00\n"
              "100|33,33|333,33|333,33|0,00\n"
              "150|50,00|500,00|450,00|50,00\n"
              "200|66,67|666,67|566,67|100,00\n");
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
