// What every page of the report shares: the A4 sheet with its 2 cm margins,
// text broken into lines within a column, rules, the header with the title
// and the date, headings, "label: value" rows and the disclaimer at the foot.
// Positions are in 96ths of an inch from the sheet's edge; a context on a
// printer reports where its printable area starts, and the page is moved by
// that much. A page whose parts give each other room is laid out twice:
// once to measure (nothing is drawn), then to draw.
#pragma once

#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"

namespace report_sheet {
constexpr int kTitleHeight = 28;
constexpr int kHeadingHeight = 16;
constexpr int kTextHeight = 13;
constexpr int kSmallHeight = 11;
constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 190;
constexpr int kFooterHeight = 24;
constexpr int kPageNumberWidth = 90;
}  // namespace report_sheet

class ReportSheet {
public:
    ReportSheet(CDC& dc, bool draw);

protected:
    int Width() const { return m_right - m_left; }
    // How far the body runs over the space above the footer (0 or less when it fits).
    int Overrun() const;

    // Text broken into lines within left..right from `top`; returns the height it took.
    int Text(const CString& text, int left, int top, int right, int height, bool bold, UINT align = DT_LEFT);
    void Rule(int y);
    // The title and the date; below them the calculation's name and note where it has them.
    void DrawHeader(const CString& title, const CString& date, const CString& name, const CString& note);
    void DrawHeading(const char* text);
    // "label:" in the left column, the value beside it; the row grows with the value's lines.
    void DrawRow(const CString& label, const CString& value, int labelWidth = report_sheet::kLabelWidth);
    // The disclaimer, and the page's number beside it ("Seite 1 von 2").
    void DrawFooter(const CString& pageNumber);

    CDC& m_dc;
    bool m_draw;
    int m_left, m_right, m_top, m_bottom, m_y;
};
