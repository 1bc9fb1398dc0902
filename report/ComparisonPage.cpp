// The page from top to bottom: title and date, the calculations compared,
// the table, the rule of the marks, and the disclaimer at the foot. Where a
// figure is too wide for its column, the table becomes a line per row.
#include "report/ComparisonPage.h"

#include "analysis/PlanningText.h"
#include "planning/ComparisonTable.h"
#include "platform/gdi/DCStateGuard.h"
#include "report/ReportDocument.h"
#include "report/ReportSheet.h"

namespace labels = report_labels;

namespace {

using namespace report_sheet;

// The drawing's text: 9 points, as the other pages' drawings.
constexpr int kDrawingTextHeight = 12;
constexpr int kTableRowHeight = 19;
// A header row, a row per input and figure, two lines of notes.
constexpr int kTableHeight = (1 + static_cast<int>(kComparisonRowCount) + 2) * kTableRowHeight;

class ComparisonLayout : public ReportSheet {
public:
    ComparisonLayout(CDC& dc, const BreakEvenReport& report, bool draw) : ReportSheet(dc, draw), m_report(report) {}

    void Run() {
        DrawHeader(labels::kComparisonTitle, m_report.date, m_report.inputs.name, m_report.inputs.note);
        DrawSources();
        DrawTable();
        DrawRule();
        DrawFooter(PageNumberText(m_report, DrawComparisonPage));
    }

private:
    void DrawSources() {
        DrawHeading(labels::kComparisonSources);
        for (size_t c = 0; c < m_report.comparison.size(); ++c) {
            DrawRow(m_report.comparison[c].title.c_str(),
                    c < m_report.comparisonSources.size() ? m_report.comparisonSources[c] : CString());
            if (c < m_report.comparisonTyped.size())
                m_y += Text("Eingegeben: " + m_report.comparisonTyped[c], m_left + kLabelWidth + 10, m_y, m_right,
                            kSmallHeight, false) +
                       4;
        }
        m_y += 8;
    }

    void DrawTable() {
        DrawHeading(labels::kComparisonTable);
        if (!ComparisonTableFits(m_dc, Width(), m_report.comparison, kDrawingTextHeight)) {
            DrawTableAsLines();
            return;
        }
        if (m_draw) {
            const CRect area(m_left, m_y, m_right, m_y + kTableHeight);
            DrawComparisonTable(m_dc, area, m_report.comparison, kDrawingTextHeight);
        }
        m_y += kTableHeight + 10;
    }

    // Without the table's shades the best values say so in words.
    void DrawTableAsLines() {
        const BestCells best = FindBestCells(m_report.comparison);
        for (size_t row = 0; row < kComparisonRowCount; ++row) {
            CString line = CString(kComparisonRows[row].caption) + ":";
            for (size_t c = 0; c < m_report.comparison.size(); ++c)
                line += CString(c ? "; " : " ") + m_report.comparison[c].title.c_str() + " " +
                        PlanningFigureText(m_report.comparison[c].cells[row]) + (best[c][row] ? " (bester Wert)" : "");
            m_y += Text(line, m_left, m_y, m_right, kSmallHeight, false) + 3;
        }
        m_y += 10;
    }

    void DrawRule() { m_y += Text(labels::kComparisonRule, m_left, m_y, m_right, kSmallHeight, false) + 8; }

    const BreakEvenReport& m_report;
};

}  // namespace

void DrawComparisonPage(CDC& dc, const BreakEvenReport& report) {
    DCStateGuard keepState(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    ComparisonLayout(dc, report, true).Run();
}
