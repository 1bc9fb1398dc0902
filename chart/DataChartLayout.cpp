// The chart window's layout, the line chart's drawing order, background and title.
#include <algorithm>

#include "chart/ChartFonts.h"
#include "chart/DataChart.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/SaturatingCast.h"

namespace {
// Splits the drawing surface into title, label strips, plot and legend, and paints the line chart
// into them back to front. CalcLayout goes from the outside in, each rectangle built from earlier
// ones, and ends with the axis ranges; the drawing methods only read these members, so a layout
// has to be calculated before DrawLineChart.
constexpr int kLegendMinWidth = 88;
// Also taken off when the legend is hidden, so the plot then ends 5 pixels short of the area.
constexpr int kLegendGap = 5;
}  // namespace

// A given drawing size replaces the window's client size. The margin is an 80th per side: 800 by
// 600 gives 10 and 7. Without a title m_rcTitle keeps its old value, so it must not be read then.
void CDataChart::CalcFrame() {
    if (m_pDrawingSize) m_rcClient = CRect(0, 0, m_pDrawingSize->cx, m_pDrawingSize->cy);
    else GetClientRect(&m_rcClient);
    const int mx = m_rcClient.Width() / 80;
    const int my = m_rcClient.Height() / 80;
    m_rcInner = CRect(m_rcClient.left + mx, m_rcClient.top + my, m_rcClient.right - mx, m_rcClient.bottom - my);
    if (!m_strTitle.IsEmpty()) {
        // A tenth of the bottom coordinate itself: the client area starts at (0, 0).
        m_rcTitle = CRect(m_rcInner.left, m_rcInner.top, m_rcInner.right, m_rcInner.bottom / 10);
        m_rcArea = CRect(m_rcInner.left, m_rcInner.bottom / 10, m_rcInner.right, m_rcInner.bottom);
    } else {
        m_rcArea = m_rcInner;
    }
}

// The order matters: CalcLegendWidth needs m_rcArea, and the x strip and plot need the legend's
// width. The rectangles are set even when the result is false, which only reports that CalcRanges
// found no usable x range.
bool CDataChart::CalcLayout() {
    CalcFrame();
    const long long width = m_rcArea.Width();
    const long long height = m_rcArea.Height();
    const int labelsRight = ClampToInt(m_rcArea.left + width * 7 / 100);
    const int labelsTop = ClampToInt(m_rcArea.top + height * 90 / 100);
    m_rcYLabels = CRect(m_rcArea.left, m_rcArea.top, labelsRight, labelsTop);
    CalcLegendWidth();
    const int legendWidth = m_rcLegend.Width();
    m_rcXLabels =
        CRect(labelsRight, labelsTop, SaturatingSub(m_rcArea.right, legendWidth + kLegendGap), m_rcArea.bottom);
    m_rcPlot = CRect(m_rcXLabels.left, m_rcArea.top, m_rcXLabels.right, m_rcXLabels.top);
    return CalcRanges();
}

bool CDataChart::CalcLegendWidth() {
    // A hidden legend keeps this empty rectangle at the right edge, so its width counts as 0.
    m_rcLegend = CRect(m_rcArea.right, m_rcArea.top, m_rcArea.right, m_rcArea.bottom);
    if (!m_bShowLegend) return true;
    const long long maxWidth = static_cast<long long>(m_rcArea.Width()) * 30 / 100;
    long long widest = 0;
    for (int i = 0; i < m_pSeriesList->GetCount(); ++i) {
        CDataSeries* series = SeriesAt(i);
        if (series->GetName().IsEmpty()) {
            CString name;
            name.Format("Data Series %d", series->GetID());
            // The generated name is stored in the series, so CalcLegendLines and DrawLegend later
            // find it there.
            series->SetName(name);
        }
        // Half the font size per character, plus the 5 + 40 pixels DrawLegend leaves before the
        // text: size 14 and 20 characters give 185. CalcLegendLines repeats this estimate to
        // decide on wrapping.
        const long long estimate =
            static_cast<long long>(series->GetLegendFontSize()) * series->GetName().GetLength() / 2 + 45;
        if (estimate >= widest) widest = estimate;
    }
    // The 30 % cap wins over the minimum: an area 200 wide gives 60, not 88.
    const long long legendWidth = std::min(maxWidth, std::max<long long>(widest, kLegendMinWidth));
    m_rcLegend.left = ClampToInt(m_rcArea.right - legendWidth);
    return true;
}

void CDataChart::DrawLineChart(CDC& dc) {
    // Has to come first, as its filled rectangle covers the whole client area.
    DrawBackground(dc);
    DrawTitle(dc);
    DrawAxes(dc);
    if (m_bPaperLayout) {
        if (m_bShowYLabels) DrawPaperYLabels(dc);
        if (m_bShowXLabels) DrawPaperXLabels(dc);
    } else {
        if (m_bShowYLabels) DrawYLabels(dc);
        if (m_bShowXLabels) DrawXLabels(dc);
    }
    if (m_bShowGrid) {
        DrawHorzGrid(dc);
        DrawVertGrid(dc);
    }
    // With no negative range, zero lies on the x axis itself and needs no line.
    if (m_dYMin < 0 && m_bShowZeroLine) DrawZeroLine(dc);
    // Last to first, so the first series lies on top.
    for (int i = m_pSeriesList->GetCount() - 1; i >= 0; --i) DrawSeries(dc, SeriesAt(i));
    if (m_bShowLegend) DrawLegend(dc);
}

bool CDataChart::DrawBackground(CDC& dc) {
    // The current pen, black and one pixel wide, frames the window.
    CBrush brush(m_crBackground);
    SelectionGuard useBrush(dc, brush);
    dc.Rectangle(&m_rcClient);
    return true;
}

bool CDataChart::DrawTitle(CDC& dc) {
    if (m_strTitle.IsEmpty()) return false;
    CFont font;
    CreateLabelFont(font, m_rcTitle.Height());
    // Text cells are filled with the background colour, so it is matched to the chart and put back
    // afterwards for later drawing.
    const COLORREF oldBackground = dc.SetBkColor(m_crBackground);
    {
        SelectionGuard useFont(dc, font);
        CRect rect = m_rcTitle;
        dc.DrawText(m_strTitle, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SetBkColor(oldBackground);
    return true;
}
