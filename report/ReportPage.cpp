// The page from top to bottom: title and date, inputs with the amounts
// computed with, results, the chart, the price questions' answers, the table
// around the break-even point, and the disclaimer at the foot. A text that is
// too long for its place wraps and its row grows; where the page would run
// over, the chart gives up height.
#include "report/ReportPage.h"

#include <algorithm>

#include "platform/gdi/DCStateGuard.h"
#include "report/ReportChart.h"
#include "report/ReportDocument.h"
#include "report/ReportSheet.h"

namespace labels = report_labels;

namespace {

using namespace report_sheet;

constexpr int kShareWidth = 70;
constexpr int kCellGap = 6;
constexpr int kLeastChartHeight = 150;

class PageLayout : public ReportSheet {
public:
    PageLayout(CDC& dc, const BreakEvenReport& report, bool draw, int chartHeight)
        : ReportSheet(dc, draw), m_report(report), m_chartHeight(chartHeight) {}

    // Lays the page out (and draws it, when asked to); returns how far the
    // body runs over the space above the footer (0 or less when it fits).
    int Run() {
        DrawHeader(labels::kTitle, m_report.date, m_report.inputs.name, m_report.inputs.note);
        DrawInputs();
        DrawResults();
        DrawChart();
        DrawPriceAnswers();
        DrawTable();
        DrawFooter(PageNumberText(m_report, DrawReportPage));
        return Overrun();
    }

private:
    void DrawInputs() {
        DrawHeading("Eingaben");
        for (const ReportInput& input : m_report.shownInputs) DrawRow(input.label, InputLine(input));
        m_y += 2 + Text(labels::kRounding, m_left, m_y + 2, m_right, kSmallHeight, false) + 8;
    }

    void DrawResults() {
        DrawHeading("Ergebnis");
        if (m_report.hasMargin) {
            DrawRow(labels::kMargin, m_report.contributionMargin);
            DrawRow(labels::kRatio, m_report.contributionRatio);
        }
        if (m_report.hasBreakEven) {
            DrawRow(labels::kQuantity, m_report.breakEvenQuantity);
            DrawRow(labels::kRevenue, m_report.breakEvenRevenue);
        } else {
            m_y += Text(m_report.reason, m_left, m_y + 3, m_right, kTextHeight, false) + 5;
        }
        m_y += 8;
    }

    void DrawChart() {
        if (m_report.pageChart.chartDue && m_report.hasBreakEven) {
            const int width = std::min(kReportChartWidth, Width());
            if (m_draw) {
                const CPoint origin = m_dc.GetViewportOrg();
                m_dc.SetViewportOrg(origin.x + m_left, origin.y + m_y);
                DrawBreakEvenChart(m_dc, m_report.pageChart, CSize(width, m_chartHeight));
                m_dc.SetViewportOrg(origin.x, origin.y);
            }
            m_y += m_chartHeight + 12;
            return;
        }
        // Where the screen shows no chart, the page says so in the chart's place;
        // with negative fixed costs the results above have said why there is none.
        if (!m_report.chart.chartDue)
            m_y +=
                Text("Für diese Eingaben zeigt Quorvex kein Diagramm.", m_left, m_y, m_right, kTextHeight, false) + 12;
    }

    void DrawPriceAnswers() {
        DrawHeading("Preisänderung");
        for (const ReportPriceAnswer& a : m_report.priceAnswers) {
            m_y += Text(a.label + ":", m_left, m_y + 3, m_right, kTextHeight, true) + 5;
            m_y += Text(a.answer, m_left, m_y, m_right, kTextHeight, false) + 8;
        }
        m_y += 2;
    }

    void DrawTable() {
        if (!m_report.hasBreakEven) return;
        DrawHeading("Gewinn und Verlust um die Break-Even-Menge");
        const int column = (Width() - kShareWidth) / 4;
        const auto left = [&](int index) { return index == 0 ? m_left : m_left + kShareWidth + (index - 1) * column; };
        const auto right = [&](int index) {
            return (index == 0 ? m_left + kShareWidth : left(index) + column) - kCellGap;
        };
        const char* headers[] = {"Anteil", labels::kTableQuantity, labels::kTableRevenue, labels::kTableCost,
                                 labels::kTableProfit};
        for (int i = 0; i < 5; ++i) Text(headers[i], left(i), m_y + 3, right(i), kTextHeight, true, DT_RIGHT);
        m_y += kRowHeight;
        Rule(m_y);
        m_y += 2;
        for (const ReportTableRow& row : m_report.table) {
            CString percent;
            percent.Format("%d %%", row.percent);
            const CString cells[] = {percent, ReportAmount(row.quantity, 2, "Stück"), ReportAmount(row.revenue, 2, "€"),
                                     ReportAmount(row.cost, 2, "€"), ReportAmount(row.profit, 2, "€")};
            int height = 0;
            for (int i = 0; i < 5; ++i)
                height = std::max(height, Text(cells[i], left(i), m_y + 3, right(i), kTextHeight, false, DT_RIGHT));
            m_y += std::max(kRowHeight, height + 5);
        }
    }

    const BreakEvenReport& m_report;
    int m_chartHeight;
};

}  // namespace

void DrawReportPage(CDC& dc, const BreakEvenReport& report) {
    const int over = PageLayout(dc, report, false, kReportChartHeight).Run();
    const int chartHeight = over > 0 ? std::max(kLeastChartHeight, kReportChartHeight - over) : kReportChartHeight;
    DCStateGuard keepState(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    PageLayout(dc, report, true, chartHeight).Run();
}
