/*
 * Turns the page's device measurements into margins, then lets each drawing step place its text or
 * rule at the running position m_y and, apart from the footer, move m_y down past it. Text does
 * the same line breaking and returns the same height whether or not m_draw is set, so a measuring
 * pass ends at the same m_y as a drawing pass and Overrun can be asked after either.
 */
#include "report/ReportSheet.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SelectionGuard.h"
#include "report/ReportText.h"
#include "res/InputLabels.h"

using namespace report_sheet;

namespace {

// A4 at 96 units per inch, for contexts that are no page.
constexpr int kSheetWidth = 794;
constexpr int kSheetHeight = 1123;
constexpr int kMargin = 76;  // 2 cm
constexpr int kDateWidth = 120;
constexpr COLORREF kRuleColor = RGB(128, 128, 128);

}  // namespace

ReportSheet::ReportSheet(CDC& dc, bool draw) : m_dc(dc), m_draw(draw) {
    int sheetWidth = dc.GetDeviceCaps(PHYSICALWIDTH);
    int sheetHeight = dc.GetDeviceCaps(PHYSICALHEIGHT);
    // A screen or memory context reports 0 here. The A4 fallback gives margins at 76 and 718, so
    // 642 units between them, the width of the chart.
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

int ReportSheet::Overrun() const { return m_y - (m_bottom - kFooterHeight - 6); }

int ReportSheet::Text(const CString& text, int left, int top, int right, int height, bool bold, UINT align) {
    CFont font;
    CreateReportFont(font, height, bold);
    // Declared after the font, so it is destroyed first, while the font still exists.
    SelectionGuard useFont(m_dc, font);
    const int lineHeight = m_dc.GetTextExtent("Ag", 2).cy;
    const std::vector<CString> lines = BreakIntoLines(m_dc, text, right - left);
    int y = top;
    for (const CString& line : lines) {
        if (m_draw) {
            CRect rect(left, y, right, y + lineHeight);
            m_dc.DrawText(line, &rect, align | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
        // Advances outside the test of m_draw, or measuring would return 0.
        y += lineHeight;
    }
    return y - top;
}

void ReportSheet::Rule(int y) {
    if (!m_draw) return;
    CPen pen(PS_SOLID, 1, kRuleColor);
    SelectionGuard usePen(m_dc, pen);
    m_dc.MoveTo(m_left, y);
    m_dc.LineTo(m_right, y);
}

void ReportSheet::DrawHeader(const CString& title, const CString& date, const CString& name, const CString& note) {
    Text(title, m_left, m_y, m_right - kDateWidth, kTitleHeight, true);
    Text(date, m_right - kDateWidth, m_y + 12, m_right, kTextHeight, false, DT_RIGHT);
    m_y += 40;
    if (!name.IsEmpty()) m_y += Text(name, m_left, m_y, m_right, kHeadingHeight, true) + 2;
    if (!note.IsEmpty()) m_y += Text(note, m_left, m_y, m_right, kTextHeight, false) + 2;
    if (!name.IsEmpty() || !note.IsEmpty()) m_y += 4;
    Rule(m_y);
    m_y += 10;
}

void ReportSheet::DrawHeading(const char* text) {
    Text(text, m_left, m_y + 2, m_right, kHeadingHeight, true);
    m_y += 26;
}

void ReportSheet::DrawRow(const CString& label, const CString& value, int labelWidth) {
    const int labelHeight = Text(label + ":", m_left, m_y + 3, m_left + labelWidth, kTextHeight, false);
    const int valueHeight = Text(value, m_left + labelWidth + 10, m_y + 3, m_right, kTextHeight, false);
    m_y += std::max(kRowHeight, std::max(labelHeight, valueHeight) + 5);
}

// Placed from m_bottom and leaves m_y alone, so it can come before or after the body.
void ReportSheet::DrawFooter(const CString& pageNumber) {
    Rule(m_bottom - kFooterHeight);
    Text(input_labels::kDisclaimer, m_left, m_bottom - 20, m_right - kPageNumberWidth, kSmallHeight, false);
    Text(pageNumber, m_right - kPageNumberWidth, m_bottom - 20, m_right, kSmallHeight, false, DT_RIGHT);
}
