// The page from top to bottom: title and date, inputs, results, the chart,
// the price questions' answers, the table around the break-even point, and
// the disclaimer at the foot.
#include "report/ReportPage.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SelectionGuard.h"
#include "report/ReportChart.h"
#include "report/ReportNumbers.h"
#include "res/InputLabels.h"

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
constexpr int kMinTextHeight = 7;
constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 230;
constexpr COLORREF kRuleColor = RGB(128, 128, 128);

void CreateReportFont(CFont& font, int height, bool bold) {
    font.CreateFont(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

// One line of text in `rect`; a text too wide for it is drawn smaller, down
// to a size that is still legible.
void DrawFitted(CDC& dc, const CString& text, CRect rect, int height, bool bold, UINT align) {
    for (int h = height;; --h) {
        CFont font;
        CreateReportFont(font, h, bold);
        SelectionGuard useFont(dc, font);
        if (h > kMinTextHeight && dc.GetTextExtent(text).cx > rect.Width()) continue;
        dc.DrawText(text, &rect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return;
    }
}

// Text wrapped at spaces within the width; returns the height it took.
int DrawParagraph(CDC& dc, const CString& text, int left, int top, int width, int height, bool draw = true) {
    CFont font;
    CreateReportFont(font, height, false);
    SelectionGuard useFont(dc, font);
    CRect rect(left, top, left + width, top);
    dc.DrawText(text, &rect, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    const int used = rect.Height();
    rect.right = left + width;
    if (draw) dc.DrawText(text, &rect, DT_WORDBREAK | DT_NOPREFIX);
    return used;
}

void DrawRule(CDC& dc, int left, int right, int y) {
    CPen pen(PS_SOLID, 1, kRuleColor);
    SelectionGuard usePen(dc, pen);
    dc.MoveTo(left, y);
    dc.LineTo(right, y);
}

// A number for a table cell: German form, or with an exponent where even the
// smallest type would not hold all its digits.
CString CellNumber(CDC& dc, double value, int decimals, int width) {
    CString text = GermanNumber(value, decimals);
    CFont font;
    CreateReportFont(font, kMinTextHeight, false);
    SelectionGuard useFont(dc, font);
    if (dc.GetTextExtent(text).cx <= width) return text;
    CString exponent;
    exponent.Format("%.4e", value);
    std::string plain = exponent.str();
    std::replace(plain.begin(), plain.end(), '.', ',');
    return CString(std::move(plain));
}

class PageLayout {
public:
    PageLayout(CDC& dc, const BreakEvenReport& report) : m_dc(dc), m_report(report) {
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

    void Draw() {
        const int savedMode = m_dc.SetBkMode(TRANSPARENT);
        const COLORREF savedColor = m_dc.SetTextColor(RGB(0, 0, 0));
        DrawHeader();
        DrawInputs();
        DrawResults();
        DrawChart();
        DrawPriceAnswers();
        DrawTable();
        DrawFooter();
        m_dc.SetTextColor(savedColor);
        m_dc.SetBkMode(savedMode);
    }

private:
    int Width() const { return m_right - m_left; }

    void DrawHeader() {
        DrawFitted(m_dc, labels::kTitle, CRect(m_left, m_y, m_right - 120, m_y + 36), kTitleHeight, true, DT_LEFT);
        DrawFitted(m_dc, m_report.date, CRect(m_right - 120, m_y, m_right, m_y + 36), kTextHeight, false, DT_RIGHT);
        m_y += 40;
        DrawRule(m_dc, m_left, m_right, m_y);
        m_y += 10;
    }

    void DrawHeading(const char* text) {
        DrawFitted(m_dc, text, CRect(m_left, m_y, m_right, m_y + 24), kHeadingHeight, true, DT_LEFT);
        m_y += 26;
    }

    void DrawRow(const char* label, const CString& value) {
        DrawFitted(m_dc, CString(label) + ":", CRect(m_left, m_y, m_left + kLabelWidth, m_y + kRowHeight), kTextHeight,
                   false, DT_LEFT);
        DrawFitted(m_dc, value, CRect(m_left + kLabelWidth + 10, m_y, m_right, m_y + kRowHeight), kTextHeight, false,
                   DT_LEFT);
        m_y += kRowHeight;
    }

    void DrawInputs() {
        DrawHeading("Eingaben");
        DrawRow(InputName(input_labels::kPrice), m_report.inputs.price);
        DrawRow(InputName(input_labels::kCost), m_report.inputs.cost);
        DrawRow(InputName(input_labels::kFixedCosts), m_report.inputs.fixedCosts);
        DrawRow(InputName(input_labels::kPriceChange), m_report.inputs.priceChange);
        m_y += 8;
    }

    void DrawResults() {
        DrawHeading("Ergebnis");
        if (!m_report.hasBreakEven) {
            m_y += DrawParagraph(m_dc, m_report.reason, m_left, m_y, Width(), kTextHeight) + 8;
            return;
        }
        DrawRow(labels::kMargin, m_report.contributionMargin);
        DrawRow(labels::kRatio, m_report.contributionRatio);
        DrawRow(labels::kQuantity, m_report.breakEvenQuantity);
        DrawRow(labels::kRevenue, m_report.breakEvenRevenue);
        m_y += 8;
    }

    void DrawChart() {
        const int width = std::min(kReportChartWidth, Width());
        if (m_report.chart.chartDue) {
            const CPoint origin = m_dc.GetViewportOrg();
            m_dc.SetViewportOrg(origin.x + m_left, origin.y + m_y);
            DrawBreakEvenChart(m_dc, m_report.chart, CSize(width, kReportChartHeight));
            m_dc.SetViewportOrg(origin.x, origin.y);
            m_y += kReportChartHeight + 12;
            return;
        }
        // Where the screen shows no chart, the page says so in the chart's place.
        m_y +=
            DrawParagraph(m_dc, "Für diese Eingaben zeigt Quorvex kein Diagramm.", m_left, m_y, Width(), kTextHeight) +
            12;
    }

    void DrawPriceAnswers() {
        DrawHeading("Preisänderung");
        const struct {
            const char* label;
            const CString& answer;
        } answers[] = {{labels::kPriceDecrease, m_report.priceDecreaseAnswer},
                       {labels::kPriceIncrease, m_report.priceIncreaseAnswer}};
        for (const auto& a : answers) {
            DrawFitted(m_dc, CString(a.label) + ":", CRect(m_left, m_y, m_right, m_y + kRowHeight), kTextHeight, true,
                       DT_LEFT);
            m_y += kRowHeight;
            m_y += DrawParagraph(m_dc, a.answer, m_left, m_y, Width(), kTextHeight) + 6;
        }
        m_y += 4;
    }

    void DrawTable() {
        if (!m_report.hasBreakEven) return;
        DrawHeading("Gewinn und Verlust um die Break-Even-Menge");
        const int share = 90;
        const int column = (Width() - share) / 4;
        const int gap = 6;
        auto cell = [&](int index) {
            const int left = index == 0 ? m_left : m_left + share + (index - 1) * column;
            const int right = index == 0 ? m_left + share : left + column;
            return CRect(left, m_y, right - gap, m_y + kRowHeight);
        };
        const char* headers[] = {"Anteil", labels::kTableQuantity, labels::kTableRevenue, labels::kTableCost,
                                 labels::kTableProfit};
        for (int i = 0; i < 5; ++i) DrawFitted(m_dc, headers[i], cell(i), kTextHeight, true, DT_RIGHT);
        m_y += kRowHeight;
        DrawRule(m_dc, m_left, m_right, m_y);
        m_y += 2;
        for (const ReportTableRow& row : m_report.table) {
            CString percent;
            percent.Format("%d %%", row.percent);
            DrawFitted(m_dc, percent, cell(0), kTextHeight, false, DT_RIGHT);
            const double values[] = {row.quantity, row.revenue, row.cost, row.profit};
            for (int i = 0; i < 4; ++i)
                DrawFitted(m_dc, CellNumber(m_dc, values[i], 2, column - gap), cell(i + 1), kTextHeight, false,
                           DT_RIGHT);
            m_y += kRowHeight;
        }
    }

    void DrawFooter() {
        DrawRule(m_dc, m_left, m_right, m_bottom - 24);
        DrawFitted(m_dc, input_labels::kDisclaimer, CRect(m_left, m_bottom - 20, m_right, m_bottom), kSmallHeight,
                   false, DT_LEFT);
    }

    CDC& m_dc;
    const BreakEvenReport& m_report;
    int m_left, m_right, m_top, m_bottom, m_y;
};

}  // namespace

void DrawReportPage(CDC& dc, const BreakEvenReport& report) { PageLayout(dc, report).Draw(); }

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
