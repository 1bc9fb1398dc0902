#include "report/ReportFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/core/AtomicFileWriter.h"
#include "platform/gdi/CBitmapDC.h"
#include "platform/gdi/CPdfDC.h"
#include "platform/gdi/CSvgDC.h"
#include "report/ReportChart.h"
#include "report/ReportNumbers.h"
#include "report/ReportPage.h"
#include "res/InputLabels.h"
#include "util/NumberFormat.h"
#include "util/SaveFailureReason.h"

namespace labels = report_labels;

const char* const kReportSaveFilter =
    "PDF-Dokument (*.pdf)|*.pdf|SVG-Grafik des Diagramms (*.svg)|*.svg|PNG-Bild des Diagramms (*.png)|*.png|"
    "CSV-Tabelle (*.csv)|*.csv||";

namespace {

// A spreadsheet reads "1234,56" as a number without asking; no grouping dots.
std::string CsvNumber(double value) {
    std::string text = FormatNumberText(value, 2, false, false);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

ReportFormat ReportFormatFor(const CString& extension, int filterIndex) {
    std::string ext = extension.str();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "pdf") return ReportFormat::Pdf;
    if (ext == "svg") return ReportFormat::Svg;
    if (ext == "png") return ReportFormat::Png;
    if (ext == "csv") return ReportFormat::Csv;
    switch (filterIndex) {
    case 2: return ReportFormat::Svg;
    case 3: return ReportFormat::Png;
    case 4: return ReportFormat::Csv;
    default: return ReportFormat::Pdf;
    }
}

std::string ReportCsv(const BreakEvenReport& report) {
    std::string csv = "\xEF\xBB\xBF";
    const char* headers[] = {"Anteil der Break-Even-Menge in Prozent", labels::kTableQuantity, labels::kTableRevenue,
                             labels::kTableCost, labels::kTableProfit};
    for (size_t i = 0; i < std::size(headers); ++i) csv += (i ? ";" : "") + CsvField(headers[i]);
    csv += "\r\n";
    if (!report.hasBreakEven) return csv;
    for (const ReportTableRow& row : report.table) {
        csv += std::to_string(row.percent);
        for (const double value : {row.quantity, row.revenue, row.cost, row.profit}) csv += ";" + CsvNumber(value);
        csv += "\r\n";
    }
    return csv;
}

std::string ReportText(const BreakEvenReport& report) {
    std::string text = std::string(labels::kTitle) + " vom " + report.date.str() + "\n";
    auto line = [&](const char* label, const CString& value) {
        text += std::string(label) + ": " + value.str() + "\n";
    };
    line(InputName(input_labels::kPrice), report.inputs.price);
    line(InputName(input_labels::kCost), report.inputs.cost);
    line(InputName(input_labels::kFixedCosts), report.inputs.fixedCosts);
    line(InputName(input_labels::kPriceChange), report.inputs.priceChange);
    if (!report.hasBreakEven) return text + report.reason.str() + "\n";
    line(labels::kMargin, report.contributionMargin);
    line(labels::kRatio, report.contributionRatio);
    line(labels::kQuantity, report.breakEvenQuantity);
    line(labels::kRevenue, report.breakEvenRevenue);
    text += std::string("\nAnteil\t") + labels::kTableQuantity + "\t" + labels::kTableRevenue + "\t" +
            labels::kTableCost + "\t" + labels::kTableProfit + "\n";
    for (const ReportTableRow& row : report.table) {
        text += std::to_string(row.percent) + " %";
        for (const double value : {row.quantity, row.revenue, row.cost, row.profit})
            text += "\t" + GermanNumber(value, 2).str();
        text += "\n";
    }
    return text;
}

std::string ReportPdf(const BreakEvenReport& report) {
    CPdfDC dc;
    if (!PrintReport(dc, report)) return {};
    return dc.GetData();
}

std::string ChartSvg(const BreakEvenReport& report, CSize size) {
    if (!report.chart.chartDue) return {};
    CSvgDC dc(size.cx, size.cy, labels::kTitle);
    if (!DrawBreakEvenChart(dc, report.chart, size)) return {};
    return dc.EndDrawing();
}

std::string ChartPng(const BreakEvenReport& report, CSize size, double scale) {
    if (!report.chart.chartDue) return {};
    CBitmapDC dc(size.cx, size.cy, scale);
    if (!DrawBreakEvenChart(dc, report.chart, size)) return {};
    return dc.EncodePng();
}

bool WriteReportFile(const CString& path, const std::string& bytes, CString& reason) {
    platform::AtomicFileWriter writer(path.str());
    errno = 0;
    const bool written = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (written) return true;
    reason = SaveFailureReason(errno);
    return false;
}
