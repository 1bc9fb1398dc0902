// The line chart's scale: axis ranges, the data-to-pixel mapping, axis lines,
// labels, grid and zero line.
//
// Where the data leave an axis without extent (every x equal, every y 0, no
// series) the formulas would divide by zero; the chart then puts everything
// on the middle of that axis: points, a single label and a single grid line.
#include <algorithm>
#include <cmath>

#include "chart/ChartFonts.h"
#include "chart/ChartScale.h"
#include "chart/DataChart.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/SaturatingCast.h"

namespace {

// Turns the series' data into axis ranges, then places points, labels and grid lines in the plot
// rectangle by those ranges. CalcRanges has to run first: it writes m_nXMin, m_nXMax, m_dYMin and
// m_dYMax, which the mapping and drawing methods read along with the rectangles set by the layout.
// MapPoint, the labels and the grid each compute positions on their own, so a change to one
// formula has to be repeated in the others, or points, labels and lines drift apart.
constexpr int kXAxisStart = 32768;
constexpr double kIntRange = 2147483648.0;

// y rounded up to the next multiple of the unit, at least one unit beyond.
// Within the int range and with a unit of at least 1 this is the integer
// formula on the truncated value; otherwise (a fractional unit, values beyond
// the int range) the same rounding done in floating point.
double RoundUp(double y, double unit) {
    // The bounds keep both casts in range and the divisor u at 1 or more. With unit 10, y 23 gives
    // (23 + 10) / 10 = 3, so 30; y 20 also gives 30, because a value already on a multiple still
    // moves up a whole unit.
    if (unit >= 1 && unit < kIntRange && std::fabs(y) < kIntRange) {
        const long long u = static_cast<long long>(unit);
        // NOLINTNEXTLINE(bugprone-integer-division): truncating to whole units is the rounding
        return static_cast<double>((static_cast<long long>(y) + u) / u) * unit;
    }
    // With unit 0.5, y 0.7 gives floor(1.4) + 1 = 2, so 1.0.
    return (std::floor(y / unit) + 1) * unit;
}

// Mirror image of RoundUp for negative y. With unit 10, -23 gives (-23 - 10) / 10 = -3, so -30,
// and -20 gives -30 too. Integer division truncates toward zero, so the unit has to be subtracted
// first to get below y.
double RoundDown(double y, double unit) {
    if (unit >= 1 && unit < kIntRange && std::fabs(y) < kIntRange) {
        const long long u = static_cast<long long>(unit);
        // NOLINTNEXTLINE(bugprone-integer-division): truncating to whole units is the rounding
        return static_cast<double>((static_cast<long long>(y) - u) / u) * unit;
    }
    return -(std::floor(-y / unit) + 1) * unit;
}

}  // namespace

using chart_scale::HasExtent;
using chart_scale::Scale;
using chart_scale::StrideFor;

// Returns false when no series reaches an x above 0; the y range then stays unrounded. The y range
// is widened outward from 0, so 0 is on the axis even when all data lie above or below it.
bool CDataChart::CalcRanges() {
    // Starts high so that smaller x values replace it. It also caps the axis start: data beginning
    // at 40000 still get an axis from 32768.
    m_nXMin = kXAxisStart;
    m_nXMax = 0;
    m_dYMin = 0.0;
    m_dYMax = 0.0;
    for (int i = 0; i < m_pSeriesList->GetCount(); ++i) {
        CDataSeries* series = SeriesAt(i);
        int minX = 0, maxX = 0;
        double minY = 0.0, maxY = 0.0;
        if (series->GetXRange(minX, maxX)) {
            m_nXMin = std::min(m_nXMin, minX);
            m_nXMax = std::max(m_nXMax, maxX);
        }
        if (series->GetYRange(minY, maxY)) {
            m_dYMin = std::min(m_dYMin, minY);
            m_dYMax = std::max(m_dYMax, maxY);
        }
    }
    if (m_nXMax == 0) return false;

    // A step of 0 or less counts as 1, which keeps the modulo below from dividing by zero.
    // DrawXLabels and DrawVertGrid apply the same rule and have to agree with it.
    const long long step = std::max(1, m_nXStep);
    const long long span = static_cast<long long>(m_nXMax) - m_nXMin;
    // Only the upper end moves, so that the range holds whole steps: 0 to 95 with step 10 leaves
    // remainder 5 and becomes 0 to (9 + 1) * 10 = 100.
    if (span % step != 0) m_nXMax = ClampToInt(m_nXMin + (span / step + 1) * step);

    // Written as a negation so that a NaN unit leaves here too, with the raw y range kept.
    if (!(m_dYUnit > 0)) return true;
    // A minimum of 0 stays, since RoundDown would move it a whole unit lower and open an empty
    // band under the data.
    m_dYMin = m_dYMin >= 0 ? 0.0 : RoundDown(m_dYMin, m_dYUnit);
    m_dYMax = RoundUp(m_dYMax, m_dYUnit);
    return true;
}

// Linear and without clipping: values outside the ranges land outside the plot. With a plot from
// 100 to 500 and x from 0 to 100, x 25 gives 400 / 100 * 25 = 100, so pixel 200. Pixel y grows
// downward, so dy is subtracted from the bottom.
CPoint CDataChart::MapPoint(int x, double y) const {
    const double plotWidth = static_cast<double>(m_rcPlot.right) - m_rcPlot.left;
    const double plotHeight = static_cast<double>(m_rcPlot.bottom) - m_rcPlot.top;
    const double xRange = static_cast<double>(m_nXMax) - m_nXMin;
    const double dx = xRange != 0 ? plotWidth / xRange * (static_cast<double>(x) - m_nXMin) : plotWidth / 2;
    const double yRange = m_dYMax - m_dYMin;
    double dy = plotHeight / 2;
    if (yRange != 0) {
        dy = plotHeight * (y - m_dYMin) / yRange;
        // Ranges near the ends of the double range: the same share, taken in halves.
        if (!std::isfinite(dy)) dy = plotHeight * ((y * 0.5 - m_dYMin * 0.5) / (m_dYMax * 0.5 - m_dYMin * 0.5));
    }
    return CPoint(SaturatingAdd(m_rcPlot.left, TruncateToInt(dx)), SaturatingSub(m_rcPlot.bottom, TruncateToInt(dy)));
}

// The axes are the inner edges of the two label strips, which the layout lets meet at the plot's
// lower left corner. No pen is selected here; the one current in dc draws them.
void CDataChart::DrawAxes(CDC& dc) {
    dc.MoveTo(m_rcYLabels.right, m_rcYLabels.bottom);
    dc.LineTo(m_rcYLabels.right, m_rcYLabels.top);
    dc.MoveTo(m_rcXLabels.left, m_rcXLabels.top);
    dc.LineTo(m_rcXLabels.right, m_rcXLabels.top);
}

// Positions are measured from half a font height below the strip's bottom, so that bottom-aligned
// text straddles its grid line instead of standing on it.
bool CDataChart::DrawYLabels(CDC& dc) {
    if (!m_bShowYLabels || m_nYDivisions <= 0) return false;
    const int divisions = m_nYDivisions;
    const double range = m_dYMax - m_dYMin;
    const double step = range / divisions;
    const int fontHeight = m_rcYLabels.Width() / 4;
    const double plotHeight = static_cast<double>(m_rcPlot.bottom) - m_rcPlot.top;

    const LabelTextScope labelText(dc, fontHeight);
    // NOLINTNEXTLINE(bugprone-integer-division): labels sit on whole pixels
    const double base = static_cast<double>(m_rcYLabels.bottom) + fontHeight / 2;
    CString text;
    if (!HasExtent(range)) {
        text.Format("%g", m_dYMin);
        CRect rect(m_rcYLabels.left, m_rcYLabels.top, m_rcYLabels.right, TruncateToInt(base - plotHeight / 2));
        dc.DrawText(text, &rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    } else {
        // Both ends get a label, so 5 divisions give 6. Each rectangle reaches from its own
        // position up to the next label's.
        for (int k = 0; k <= divisions; ++k) {
            // %g keeps six significant digits, so 1234567 shows as 1.23457e+06.
            text.Format("%g", k * step + m_dYMin);
            CRect rect(m_rcYLabels.left, TruncateToInt(base - Scale((k + 1) * step, plotHeight, range)),
                       m_rcYLabels.right, TruncateToInt(base - Scale(k * step, plotHeight, range)));
            dc.DrawText(text, &rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
        }
    }
    if (!m_strYAxisTitle.IsEmpty()) {
        CFont titleFont;
        CreateLabelFont(titleFont, SaturatingMul(2, fontHeight), 900);
        SelectionGuard useTitleFont(dc, titleFont);
        CRect rect = m_rcYLabels;
        dc.DrawText(m_strYAxisTitle, &rect, DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
    }
    return true;
}

bool CDataChart::DrawXLabels(CDC& dc) {
    const long long step = std::max(1, m_nXStep);
    // Exact after CalcRanges has succeeded: 0 to 100 with step 10 gives 10. Without any series the
    // range runs from 32768 down to 0; step 10 then gives -3276, and no label is drawn.
    const int intervals = TruncateToInt((static_cast<double>(m_nXMax) - m_nXMin) / static_cast<double>(step));
    const int fontHeight = TruncateToInt(m_rcXLabels.Height() * 0.3333333333333333);
    const double plotWidth = static_cast<double>(m_rcPlot.right) - m_rcPlot.left;

    const LabelTextScope labelText(dc, fontHeight);
    CString text;
    if (intervals == 0) {
        text.Format("%d", m_nXMin);
        CRect rect(m_rcXLabels.left, m_rcXLabels.top, SaturatingAdd(m_rcXLabels.left, TruncateToInt(plotWidth)),
                   m_rcXLabels.bottom);
        dc.DrawText(text, &rect, DT_CENTER | DT_SINGLELINE);
    } else if (intervals > 0) {
        // Each label is centred in a rectangle one interval wide. With a plot 400 wide and 10
        // intervals, half is 20, and label 3 at 120 spans 100 to 140.
        const double half = plotWidth / (2.0 * intervals);
        const long long stride = StrideFor(intervals, m_rcPlot.Width());
        // DrawVertGrid takes the same stride, so labels and lines coincide.
        for (long long k = 0; k <= intervals; k += stride) {
            text.Format("%lld", m_nXMin + k * step);
            const double position = plotWidth / static_cast<double>(intervals) * static_cast<double>(k);
            CRect rect(SaturatingAdd(m_rcXLabels.left, TruncateToInt(position - half)), m_rcXLabels.top,
                       SaturatingAdd(m_rcXLabels.left, TruncateToInt(position + half)), m_rcXLabels.bottom);
            dc.DrawText(text, &rect, DT_CENTER | DT_SINGLELINE);
        }
    }
    if (!m_strXAxisTitle.IsEmpty()) {
        CFont titleFont;
        CreateLabelFont(titleFont, SaturatingMul(2, fontHeight));
        SelectionGuard useTitleFont(dc, titleFont);
        CRect rect = m_rcXLabels;
        dc.DrawText(m_strXAxisTitle, &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    }
    return true;
}

// Shares its divisions and step with DrawYLabels: 0 to 30 in 5 divisions puts a line every 6
// units, each beside its label.
bool CDataChart::DrawHorzGrid(CDC& dc) {
    if (m_nYDivisions <= 0) return false;
    const int divisions = m_nYDivisions;
    const double range = m_dYMax - m_dYMin;
    const double step = range / divisions;
    const double plotHeight = static_cast<double>(m_rcPlot.bottom) - m_rcPlot.top;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectionGuard usePen(dc, pen);
    if (!HasExtent(range)) {
        const int y = TruncateToInt(m_rcPlot.bottom - plotHeight / 2);
        dc.MoveTo(m_rcPlot.left, y);
        dc.LineTo(m_rcPlot.right, y);
        return true;
    }
    for (int k = 0; k <= divisions; ++k) {
        const int y = TruncateToInt(m_rcPlot.bottom - Scale(k * step, plotHeight, range));
        dc.MoveTo(m_rcPlot.left, y);
        dc.LineTo(m_rcPlot.right, y);
    }
    return true;
}

bool CDataChart::DrawVertGrid(CDC& dc) {
    // CalcRanges leaves 0 here when it fails, and there is no x scale to draw.
    if (m_nXMax == 0) return false;
    const long long step = std::max(1, m_nXStep);
    const int intervals = TruncateToInt((static_cast<double>(m_nXMax) - m_nXMin) / static_cast<double>(step));
    const double plotWidth = static_cast<double>(m_rcPlot.right) - m_rcPlot.left;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectionGuard usePen(dc, pen);
    if (intervals == 0) {
        const int x = SaturatingAdd(m_rcPlot.left, TruncateToInt(plotWidth / 2));
        dc.MoveTo(x, m_rcPlot.top);
        dc.LineTo(x, m_rcPlot.bottom);
        return true;
    }
    const long long stride = StrideFor(intervals, m_rcPlot.Width());
    for (long long k = 0; k <= intervals; k += stride) {
        const int x = SaturatingAdd(m_rcPlot.left,
                                    TruncateToInt(plotWidth / static_cast<double>(intervals) * static_cast<double>(k)));
        dc.MoveTo(x, m_rcPlot.top);
        dc.LineTo(x, m_rcPlot.bottom);
    }
    return true;
}

void CDataChart::DrawZeroLine(CDC& dc) {
    const double plotHeight = static_cast<double>(m_rcPlot.bottom) - m_rcPlot.top;
    const double range = m_dYMax - m_dYMin;
    // The height of value 0 above the plot's bottom: for -10 to 30 that is 10 / 40, a quarter of
    // the plot height.
    const int zero = HasExtent(range) ? TruncateToInt(Scale(-m_dYMin, plotHeight, range)) : 0;
    const int y = SaturatingSub(m_rcPlot.bottom, zero);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectionGuard usePen(dc, pen);
    dc.MoveTo(m_rcPlot.left, y);
    dc.LineTo(m_rcPlot.right, y);
}
