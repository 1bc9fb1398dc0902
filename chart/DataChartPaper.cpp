// The line chart's labels on paper. The window places its labels by the
// formulas of its layout, which on a page cut long y labels at the chart's
// edge, draw the y-axis title over them and let the two zeros at the origin
// run into each other. On paper the label strips are measured instead: the
// y strip is as wide as its widest label plus the turned axis title beside
// it, the x labels start below the y axis' lowest label, and the x-axis title
// stands below them. Numbers are German (1.234.567 and 233,33), never in
// exponent form.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/ChartFonts.h"
#include "chart/ChartScale.h"
#include "chart/DataChart.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/NumberFormat.h"
#include "util/SaturatingCast.h"

using chart_scale::HasExtent;
using chart_scale::Scale;
using chart_scale::StrideFor;

namespace {

constexpr int kLegendGap = 5;
constexpr int kLabelGap = 6;  // between a label and its axis
constexpr int kTitleGap = 4;  // between the labels and an axis title
// 7 points at the page's 96 units per inch, rounded up.
constexpr int kLeastFontHeight = 10;

// Whole values without decimals, others with two, or with as many as the
// step between labels needs to tell them apart.
CString PaperNumber(double value, double step) {
    const double whole = std::round(value);
    if (std::fabs(value - whole) <= 1e-9 * std::max(1.0, std::fabs(value))) return GermanNumber(whole, 0);
    int decimals = 2;
    if (step > 0 && step < 0.01) decimals = std::min(12, static_cast<int>(std::ceil(-std::log10(step))) + 1);
    return GermanNumber(value, decimals);
}

std::vector<CString> YLabelTexts(double yMin, double yMax, int divisions) {
    const double range = yMax - yMin;
    if (!HasExtent(range) || divisions <= 0) return {PaperNumber(yMin, 0)};
    const double step = range / divisions;
    std::vector<CString> texts;
    for (int k = 0; k <= divisions; ++k) texts.push_back(PaperNumber(k * step + yMin, step));
    return texts;
}

int TextWidth(CDC& dc, int height, const CString& text) {
    CFont font;
    CreateLabelFont(font, height);
    SelectionGuard useFont(dc, font);
    return dc.GetTextExtent(text).cx;
}

int LineHeight(CDC& dc, int height) {
    CFont font;
    CreateLabelFont(font, height);
    SelectionGuard useFont(dc, font);
    return dc.GetTextExtent("0").cy;
}

}  // namespace

int CDataChart::PaperFontHeight() const {
    // The window's label size (a quarter of its 7 % label strip), not below 7 points.
    return std::max(kLeastFontHeight, TruncateToInt(m_rcArea.Width() * 0.07 / 4));
}

bool CDataChart::CalcPaperLayout(CDC& dc) {
    CalcFrame();
    // The y range decides the labels, and the labels the strip: the ranges
    // come first, on a frame that only needs to be wide enough to exist.
    m_rcPlot = m_rcArea;
    if (!CalcRanges()) {
        CalcLayout();
        return false;
    }
    const int fontHeight = PaperFontHeight();
    const int titleHeight = fontHeight + fontHeight / 2;
    const int lineHeight = LineHeight(dc, fontHeight);
    const int titleLineHeight = LineHeight(dc, titleHeight);

    int widest = 0;
    for (const CString& text : YLabelTexts(m_dYMin, m_dYMax, m_nYDivisions))
        widest = std::max(widest, TextWidth(dc, fontHeight, text));
    const int titleColumn = m_strYAxisTitle.IsEmpty() ? 0 : titleLineHeight + kTitleGap;
    const long long strip = std::min<long long>(titleColumn + widest + kLabelGap, m_rcArea.Width() / 2);

    // Below the axis: half a label (the y axis' lowest label reaches that far),
    // the x labels, then the x-axis title.
    const int labelsTop = lineHeight / 2 + 2;
    const int row = labelsTop + lineHeight + (m_strXAxisTitle.IsEmpty() ? 0 : kTitleGap + titleLineHeight) + 2;
    const int labelsRight = ClampToInt(m_rcArea.left + strip);
    const int axis = std::max(m_rcArea.top + 1, m_rcArea.bottom - row);
    m_rcYLabels = CRect(m_rcArea.left, m_rcArea.top, labelsRight, axis);
    CalcLegendWidth();
    m_rcXLabels =
        CRect(labelsRight, axis, SaturatingSub(m_rcArea.right, m_rcLegend.Width() + kLegendGap), m_rcArea.bottom);
    m_rcPlot = CRect(m_rcXLabels.left, m_rcArea.top, m_rcXLabels.right, m_rcXLabels.top);
    return CalcRanges();
}

void CDataChart::DrawPaperYLabels(CDC& dc) {
    const int fontHeight = PaperFontHeight();
    const double range = m_dYMax - m_dYMin;
    const double plotHeight = static_cast<double>(m_rcPlot.bottom) - m_rcPlot.top;
    const std::vector<CString> texts = YLabelTexts(m_dYMin, m_dYMax, m_nYDivisions);
    {
        const LabelTextScope labelText(dc, fontHeight);
        for (size_t k = 0; k < texts.size(); ++k) {
            const double share = texts.size() == 1
                                     ? plotHeight / 2
                                     : Scale(static_cast<double>(k) * (range / m_nYDivisions), plotHeight, range);
            const int y = TruncateToInt(m_rcPlot.bottom - share);
            CRect rect(m_rcYLabels.left, SaturatingSub(y, fontHeight), m_rcYLabels.right - kLabelGap,
                       SaturatingAdd(y, fontHeight));
            dc.DrawText(texts[k], &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        }
    }
    if (m_strYAxisTitle.IsEmpty()) return;
    // Turned a quarter to the left, it runs upward from its start point with
    // its cell to the right of it: centred on the plot, at the strip's edge.
    const int titleHeight = fontHeight + fontHeight / 2;
    const int width = TextWidth(dc, titleHeight, m_strYAxisTitle);
    const int centre = m_rcPlot.top + m_rcPlot.Height() / 2;
    CFont titleFont;
    CreateLabelFont(titleFont, titleHeight, 900);
    const LabelTextScope labelText(dc, fontHeight);
    SelectionGuard useTitleFont(dc, titleFont);
    dc.TextOut(m_rcYLabels.left, std::min(m_rcPlot.bottom, centre + width / 2), m_strYAxisTitle);
}

void CDataChart::DrawPaperXLabels(CDC& dc) {
    const int fontHeight = PaperFontHeight();
    const int lineHeight = LineHeight(dc, fontHeight);
    const int top = m_rcXLabels.top + lineHeight / 2 + 2;
    const long long step = std::max(1, m_nXStep);
    const int intervals = TruncateToInt((static_cast<double>(m_nXMax) - m_nXMin) / static_cast<double>(step));
    const double plotWidth = static_cast<double>(m_rcPlot.right) - m_rcPlot.left;
    {
        const LabelTextScope labelText(dc, fontHeight);
        auto draw = [&](long long value, double position) {
            const int centre = SaturatingAdd(m_rcXLabels.left, TruncateToInt(position));
            CRect rect(SaturatingSub(centre, 1000), top, SaturatingAdd(centre, 1000), top + lineHeight);
            dc.DrawText(GermanNumber(static_cast<double>(value), 0), &rect,
                        DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
        };
        if (intervals == 0) {
            draw(m_nXMin, plotWidth / 2);
        } else if (intervals > 0) {
            const long long stride = StrideFor(intervals, m_rcPlot.Width());
            for (long long k = 0; k <= intervals; k += stride)
                draw(m_nXMin + k * step, plotWidth / static_cast<double>(intervals) * static_cast<double>(k));
        }
    }
    if (m_strXAxisTitle.IsEmpty()) return;
    const int titleHeight = fontHeight + fontHeight / 2;
    CFont titleFont;
    CreateLabelFont(titleFont, titleHeight);
    const LabelTextScope labelText(dc, fontHeight);
    SelectionGuard useTitleFont(dc, titleFont);
    CRect rect(m_rcXLabels.left, top + lineHeight + kTitleGap, m_rcXLabels.right, m_rcXLabels.bottom);
    dc.DrawText(m_strXAxisTitle, &rect, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
}
