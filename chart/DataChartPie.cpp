// Chart kind 4: every series as a pie of its own in a grid of cells, its
// points as slices in palette colours, labelled with their x values, the
// series name as caption. Slices too thin to see are left out; what they
// leave of the circle is painted black and labelled with their number.
//
// A pie whose values sum to zero has no shares, and a cell too small for a
// positive radius has no room for a circle: either shows its caption alone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/ChartFonts.h"
#include "chart/ChartPalette.h"
#include "chart/DataChart.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/SaturatingCast.h"

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kLeastShare = 0.004363323129861111;
constexpr int kLabelHeight = 12;
constexpr int kCaptionHeight = 16;

// A series' y values in order, and their sum.
double ReadValues(CDataSeries* series, std::vector<double>& values) {
    const int count = series->GetCount();
    values.assign(static_cast<size_t>(count), 0.0);
    double total = 0.0;
    for (int i = 0; i < count; ++i) {
        int x = 0;
        series->GetPoint(i, x, values[static_cast<size_t>(i)]);
        total += values[static_cast<size_t>(i)];
    }
    return total;
}

// The part of the circle in `box` from the radial point `from` counter-clockwise to `to`.
void DrawWedge(CDC& dc, const CRect& box, POINT from, POINT to, COLORREF color) {
    CBrush brush(color);
    CPen pen(PS_SOLID, 1, color);
    SelectionGuard useBrush(dc, brush);
    SelectionGuard usePen(dc, pen);
    dc.Pie(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
}

// A slice's label starts at the point `rim` on the circle and runs away from
// the centre to the cell's edge, above the point in the upper half, below it
// in the lower.
CRect SliceLabelRect(POINT rim, POINT centre, const RECT& cell) {
    const bool right = rim.x >= centre.x;
    const bool upper = rim.y <= centre.y;
    const int top = upper ? SaturatingSub(rim.y, kLabelHeight) : rim.y;
    const int bottom = upper ? rim.y : SaturatingAdd(rim.y, kLabelHeight);
    return right ? CRect(rim.x, top, cell.right, bottom) : CRect(cell.left, top, rim.x, bottom);
}

}  // namespace

void CDataChart::DrawPieCharts(CDC& dc) {
    CalcFrame();
    DrawBackground(dc);
    DrawTitle(dc);
    const int count = m_pSeriesList->GetCount();
    if (count == 0) return;
    const int rows = std::max(1, TruncateToInt(std::sqrt(static_cast<double>(count))));
    const int columns = count / rows + (count % rows != 0 ? 1 : 0);
    const long long cellWidth = static_cast<long long>(m_rcArea.Width()) / columns;
    const long long cellHeight = static_cast<long long>(m_rcArea.Height()) / rows;
    for (int i = 0; i < count; ++i) {
        const long long left = m_rcArea.left + (i % columns) * cellWidth;
        const long long top = m_rcArea.top + (i / columns) * cellHeight;
        const CRect cell(ClampToInt(left), ClampToInt(top), ClampToInt(left + cellWidth), ClampToInt(top + cellHeight));
        DrawPie(dc, SeriesAt(i), cell);
    }
}

bool CDataChart::DrawPie(CDC& dc, CDataSeries* series, const RECT& cell) {
    std::vector<double> values;
    const double total = ReadValues(series, values);

    const long long width = static_cast<long long>(cell.right) - cell.left;
    const long long pieHeight = static_cast<long long>(cell.bottom) - kCaptionHeight - cell.top;
    const int cx = ClampToInt(cell.left + width / 2);
    const int cy = ClampToInt(cell.top + pieHeight / 2);
    const long long radius = (std::min(width, pieHeight) - 60) / 2;
    const int r = ClampToInt(radius);

    const CRect caption(cell.left, ClampToInt(std::min<long long>(cell.bottom - kCaptionHeight, cy + radius + 16)),
                        cell.right, cell.bottom);
    DrawLabel(dc, series->GetName(), caption, kLabelHeight, DT_CENTER);
    if (r <= 0 || total == 0 || !std::isfinite(total)) return true;

    const POINT centre{cx, cy};
    const CRect box(SaturatingSub(cx, r), SaturatingSub(cy, r), SaturatingAdd(cx, r), SaturatingAdd(cy, r));
    const POINT threeOClock{box.right, cy};
    double drawn = 0.0;
    POINT previous = threeOClock;
    size_t colour = 0;
    int skipped = 0;
    CString text;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double share = values[static_cast<size_t>(i)] / total;
        if (!(share >= kLeastShare)) {
            ++skipped;
            continue;
        }
        const double middle = (share * 0.5 + drawn) * kTwoPi;
        drawn += share;
        const double angle = drawn * kTwoPi;
        // Counter-clockwise on the screen from 3 o'clock.
        const POINT end{SaturatingAdd(cx, TruncateToInt(r * std::cos(angle))),
                        SaturatingSub(cy, TruncateToInt(r * std::sin(angle)))};
        if (colour == kChartPalette.size()) colour = 0;
        DrawWedge(dc, box, previous, end, kChartPalette[colour++]);

        int x = 0;
        double y = 0.0;
        series->GetPoint(i, x, y);
        text.Format("%d", x);
        const POINT rim{SaturatingAdd(cx, TruncateToInt(std::cos(middle) * r)),
                        SaturatingSub(cy, TruncateToInt(std::sin(middle) * r))};
        DrawLabel(dc, text, SliceLabelRect(rim, centre, cell), kLabelHeight, rim.x >= cx ? DT_LEFT : DT_RIGHT);
        previous = end;
    }

    // What the left-out slices leave of the circle, labelled with their number.
    if (previous.x != threeOClock.x && previous.y != threeOClock.y) {
        DrawWedge(dc, box, previous, threeOClock, RGB(0, 0, 0));
        text.Format("%ds'", skipped);
        DrawLabel(dc, text, CRect(box.right, cy, cell.right, SaturatingAdd(cy, kLabelHeight)), kLabelHeight, DT_LEFT);
    }
    return true;
}

void CDataChart::DrawLabel(CDC& dc, const CString& text, const RECT& rect, int height, UINT format) {
    const LabelTextScope labelText(dc, height);
    const long long width = static_cast<long long>(rect.right) - rect.left;
    // One character per (h / 2 - 1) pixels; a rectangle narrower than the
    // text is high gets no label, since a lone "." would say nothing.
    const long long perChar = std::max(1, height / 2 - 1);
    const long long maxChars = width / perChar;
    if (width >= height && maxChars >= 1) {
        CString shown = text;
        if (shown.GetLength() > maxChars) {
            shown = text.Left(static_cast<int>(maxChars));
            if (shown.GetLength() > 10) shown = shown.Left(shown.GetLength() - 4) + " ...";
            else shown = shown.Left(shown.GetLength() - 1) + ".";
        }
        CRect box = rect;
        dc.DrawText(shown, &box, format | DT_SINGLELINE);
    }
}
