// The page from top to bottom: title and date, the two inputs with the
// amounts computed with, the result rows, the sensitivity table, the tornado
// chart, and the disclaimer at the foot, drawn in one pass: the tornado
// takes the room the rows above leave; where it has no bars, its reason
// stands in one line.
#include "report/PlanningPage.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "analysis/PlanningText.h"
#include "chart/ChartFonts.h"
#include "planning/SensitivityTable.h"
#include "planning/TornadoChart.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/DCStateGuard.h"
#include "platform/gdi/SelectionGuard.h"
#include "report/ReportDocument.h"
#include "report/ReportSheet.h"
#include "res/InputLabels.h"

namespace labels = report_labels;

namespace {

using namespace report_sheet;

// The result captions are longer than the first page's labels.
constexpr int kCaptionWidth = 250;
// The drawings' text: 9 points, as the chart's labels on the first page.
constexpr int kDrawingTextHeight = 12;
// A header row, nine price changes and the line of footnotes.
constexpr int kTableHeight = 11 * 19;
constexpr int kLeastTornadoHeight = 120;
constexpr int kMostTornadoHeight = 260;
constexpr int kTornadoReasonHeight = 24;

class PlanningLayout : public ReportSheet {
public:
    PlanningLayout(CDC& dc, const BreakEvenReport& report) : ReportSheet(dc, true), m_report(report) {}

    void Run() {
        DrawHeader(labels::kPlanningTitle, m_report.date, m_report.inputs.name, m_report.inputs.note);
        DrawInputs();
        DrawResults();
        DrawSensitivity();
        DrawTornado();
        DrawFooter(PageNumberText(m_report, DrawPlanningPage));
    }

private:
    void DrawInputs() {
        DrawHeading(labels::kPlanningInputs);
        for (const ReportInput& input : m_report.planningInputs) DrawRow(input.label, InputLine(input), kCaptionWidth);
        m_y += 2 + Text(m_report.planningBasis, m_left, m_y + 2, m_right, kSmallHeight, false) + 8;
    }

    void DrawResults() {
        DrawHeading(labels::kPlanningResults);
        for (const PlanningResultLine& line : kPlanningResultLines)
            DrawRow(line.caption, PlanningFigureText(m_report.planning.*line.figure), kCaptionWidth);
        m_y += 8;
    }

    void DrawSensitivity() {
        DrawHeading(labels::kSensitivity);
        if (!TableFits()) {
            DrawSensitivityAsLines();
            return;
        }
        const CRect area(m_left, m_y, m_right, m_y + kTableHeight);
        DrawSensitivityTable(m_dc, area, m_report.planning, kDrawingTextHeight);
        m_y += kTableHeight + 10;
    }

    // Whether every column can be as wide as its widest text (as the table
    // lays them out) within the page: figures near the end of what a double
    // holds are too wide side by side.
    bool TableFits() {
        CFont font;
        CreateLabelFont(font, -kDrawingTextHeight);
        SelectionGuard useFont(m_dc, font);
        std::vector<int> widest;
        for (const char* column : kSensitivityColumns) widest.push_back(m_dc.GetTextExtent(column).cx);
        for (const SensitivityRow& row : m_report.planning.sensitivity) {
            const CString cells[] = {PercentChangeText(row.percent),       SensitivityCellText(row.price),
                                     SensitivityCellText(row.margin),      SensitivityCellText(row.breakEven),
                                     SensitivityCellText(row.salesChange), SensitivityCellText(row.planProfit)};
            for (size_t c = 0; c < widest.size(); ++c) widest[c] = std::max(widest[c], m_dc.GetTextExtent(cells[c]).cx);
        }
        const int pad = std::max(4, m_dc.GetTextExtent("0").cx);
        int total = 0;
        for (const int width : widest) total += width + pad;
        return total <= Width();
    }

    // The table as a line per price change, which wraps where it must.
    void DrawSensitivityAsLines() {
        for (const SensitivityRow& row : m_report.planning.sensitivity) {
            const PlanningFigure cells[] = {row.price, row.margin, row.breakEven, row.salesChange, row.planProfit};
            CString line = PercentChangeText(row.percent) + ":";
            for (size_t c = 0; c < std::size(cells); ++c)
                line += CString(c ? "; " : " ") + kSensitivityColumns[c + 1] + " " + PlanningFigureText(cells[c]);
            m_y += Text(line, m_left, m_y, m_right, kSmallHeight, false) + 3;
        }
        m_y += 10;
    }

    void DrawTornado() {
        DrawHeading(labels::kTornado);
        // Everything above has its place: the chart takes what is left.
        const int height = m_report.planning.tornado.reason
                               ? kTornadoReasonHeight
                               : std::clamp(-Overrun() - 8, kLeastTornadoHeight, kMostTornadoHeight);
        const CRect area(m_left, m_y, m_right, m_y + height);
        DrawTornadoChart(m_dc, area, m_report.planning.tornado, kDrawingTextHeight);
        m_y += height;
    }

    const BreakEvenReport& m_report;
};

}  // namespace

void DrawPlanningPage(CDC& dc, const BreakEvenReport& report) {
    DCStateGuard keepState(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    PlanningLayout(dc, report).Run();
}
