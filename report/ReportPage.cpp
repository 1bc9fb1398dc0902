// The page from top to bottom: title and date, inputs with the amounts
// computed with, results, the chart, the price questions' answers, the table
// around the break-even point, and the disclaimer at the foot. A text that is
// too long for its place wraps and its row grows; where the page would run
// over, the chart gives up height.
#include "report/ReportPage.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/DCStateGuard.h"
#include "platform/gdi/SelectionGuard.h"
#include "report/ReportChart.h"
#include "report/ReportText.h"
#include "res/InputLabels.h"
#include "util/NumberFormat.h"

namespace labels = report_labels;

namespace {

// A4 at 96 units per inch, for contexts that are no page.
constexpr int kSheetWidth = 794;
constexpr int kSheetHeight = 1123;
constexpr int kMargin = 76;  // 2 cm

constexpr int kTitleHeight = 28;
constexpr int kHeadingHeight = 16;
constexpr int kTextHeight = 13;
constexpr int kSmallHeight = 11;
constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 190;
constexpr int kShareWidth = 70;
constexpr int kCellGap = 6;
constexpr int kFooterHeight = 24;
constexpr int kLeastChartHeight = 150;
constexpr COLORREF kRuleColor = RGB(128, 128, 128);

class PageLayout {
public:
    PageLayout(CDC& dc, const BreakEvenReport& report, bool draw, int chartHeight)
        : m_dc(dc), m_report(report), m_draw(draw), m_chartHeight(chartHeight) {
        int sheetWidth = dc.GetDeviceCaps(PHYSICALWIDTH);
        int sheetHeight = dc.GetDeviceCaps(PHYSICALHEIGHT);
        if (sheetWidth <= 0 || sheetHeight <= 0) {
            sheetWidth = kSheetWidth;
            sheetHeight = kSheetHeight;
        }
        const int offsetX = dc.GetDeviceCaps(PHYSICALOFFSETX);
        const int offsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
        m_left = kMargin - offsetX;
        m_right = sheetWidth - kMargin - offsetX;
        m_top = kMargin - offsetY;
        m_bottom = sheetHeight - kMargin - offsetY;
        m_y = m_top;
    }

    // Lays the page out (and draws it, when asked to); returns how far the
    // body runs over the space above the footer (0 or less when it fits).
    int Run() {
        DrawHeader();
        DrawInputs();
        DrawResults();
        DrawChart();
        DrawPriceAnswers();
        DrawTable();
        DrawFooter();
        return m_y - (m_bottom - kFooterHeight - 6);
    }

private:
    int Width() const { return m_right - m_left; }

    // Text broken into lines within left..right from `top`; returns the height it took.
    int Text(const CString& text, int left, int top, int right, int height, bool bold, UINT align = DT_LEFT) {
        CFont font;
        CreateReportFont(font, height, bold);
        SelectionGuard useFont(m_dc, font);
        const int lineHeight = m_dc.GetTextExtent("Ag", 2).cy;
        const std::vector<CString> lines = BreakIntoLines(m_dc, text, right - left);
        int y = top;
        for (const CString& line : lines) {
            if (m_draw) {
                CRect rect(left, y, right, y + lineHeight);
                m_dc.DrawText(line, &rect, align | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            }
            y += lineHeight;
        }
        return y - top;
    }

    void Rule(int y) {
        if (!m_draw) return;
        CPen pen(PS_SOLID, 1, kRuleColor);
        SelectionGuard usePen(m_dc, pen);
        m_dc.MoveTo(m_left, y);
        m_dc.LineTo(m_right, y);
    }

    void DrawHeader() {
        Text(labels::kTitle, m_left, m_y, m_right - 120, kTitleHeight, true);
        Text(m_report.date, m_right - 120, m_y + 12, m_right, kTextHeight, false, DT_RIGHT);
        m_y += 40;
        Rule(m_y);
        m_y += 10;
    }

    void DrawHeading(const char* text) {
        Text(text, m_left, m_y + 2, m_right, kHeadingHeight, true);
        m_y += 26;
    }

    // "label:" in the left column, the value beside it; the row grows with the value's lines.
    void DrawRow(const CString& label, const CString& value) {
        const int labelHeight = Text(label + ":", m_left, m_y + 3, m_left + kLabelWidth, kTextHeight, false);
        const int valueHeight = Text(value, m_left + kLabelWidth + 10, m_y + 3, m_right, kTextHeight, false);
        m_y += std::max(kRowHeight, std::max(labelHeight, valueHeight) + 5);
    }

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

    void DrawFooter() {
        Rule(m_bottom - kFooterHeight);
        Text(input_labels::kDisclaimer, m_left, m_bottom - 20, m_right, kSmallHeight, false);
    }

    CDC& m_dc;
    const BreakEvenReport& m_report;
    bool m_draw;
    int m_chartHeight;
    int m_left, m_right, m_top, m_bottom, m_y;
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

bool PrintReport(CPageDC& dc, const BreakEvenReport& report, const char* output) {
    DOCINFO info;
    info.lpszDocName = labels::kTitle;
    info.lpszOutput = output;
    if (dc.StartDoc(&info) <= 0) return false;
    if (dc.StartPage() <= 0) {
        dc.AbortDoc();
        return false;
    }
    DrawReportPage(dc, report);
    if (dc.EndPage() <= 0 || dc.EndDoc() <= 0) {
        dc.AbortDoc();
        return false;
    }
    return true;
}
