/*
 * Turns the tornado figures into drawing cells and, for screen readers, into a sentence per bar.
 * TornadoChartCells measures the texts first, because their widths decide how much room is left
 * for the bars; ProfitScale then maps profits to x positions within that room. Each bar is drawn
 * as two segments that start at the plan profit's x. DrawTornadoChart paints the same cells, while
 * DescribeTornadoChart needs no device context.
 */
#include "planning/TornadoChart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/PlanningText.h"
#include "chart/ChartFonts.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/SaturatingCast.h"

namespace {

constexpr COLORREF kMinusColor = RGB(70, 110, 190);  // -10 %
constexpr COLORREF kPlusColor = RGB(230, 150, 40);   // +10 %
constexpr COLORREF kAxisColor = RGB(0, 0, 0);

// Where profits land on the x axis: the bars' span and the plan profit, with room to spare.
class ProfitScale {
public:
    // The plan profit seeds both ends, so it lies inside the range even when the bars all fall to
    // one side of it.
    ProfitScale(const TornadoFigures& tornado, int left, int right) : m_left(left), m_right(right) {
        m_low = m_high = tornado.planProfit;
        for (const TornadoBar& bar : tornado.bars) {
            m_low = std::min({m_low, bar.profitAtMinus, bar.profitAtPlus});
            m_high = std::max({m_high, bar.profitAtMinus, bar.profitAtPlus});
        }
        // No swing at all still needs a width to draw the plan line in.
        if (!(m_high - m_low > 0) || !std::isfinite(m_high - m_low)) {
            // With plan and bars all at 500 the pad is max(1, 50) = 50, the range becomes 450 to
            // 550 and the plan line lands in the middle. The minimum of 1 keeps the range from
            // being empty when the profit is 0.
            const double pad = std::max(1.0, std::fabs(m_low) / 10);
            m_low -= pad;
            m_high += pad;
        }
    }
    // Maps the low end to m_left and the high end to m_right. With a range of 100 to 300 drawn
    // from x 50 to 250, a profit of 150 has share (75 - 50) / (150 - 50) = 0.25 and lands at x
    // 100.
    int X(double profit) const {
        // Halves of the range keep the subtraction finite near the double's ends.
        const double share = (profit / 2 - m_low / 2) / (m_high / 2 - m_low / 2);
        return m_left + TruncateToInt(std::round(share * (m_right - m_left)));
    }

private:
    int m_left, m_right;
    double m_low = 0, m_high = 0;
};

// The segment may run either way from fromX, so the edges are sorted before the rectangle is
// built.
void AddSegment(DrawingCells& drawing, int fromX, int toX, int top, int bottom, COLORREF color) {
    if (fromX == toX) ++toX;  // a swing too small to see still shows its side
    drawing.AddFill(CRect(std::min(fromX, toX), top, std::max(fromX, toX), bottom), color);
}

// Lays the two entries out from left to right, each starting three box widths after the previous
// label. The box is centred in the line: a line height of 18 gives a box of 9 that starts 4 below
// the top.
void AddLegend(DrawingCells& drawing, CDC& dc, int left, int top, int lineHeight) {
    const int box = std::max(4, lineHeight / 2);
    int x = left;
    for (const auto& [color, text] : {std::pair{kMinusColor, "-10 %"}, std::pair{kPlusColor, "+10 %"}}) {
        const CSize extent = dc.GetTextExtent(text);
        const CRect label(x + box + 3, top, x + box + 3 + extent.cx + 1, top + lineHeight);
        drawing.Add(CRect(x, top, label.right + 2, top + lineHeight));
        drawing.AddFill(CRect(x, top + (lineHeight - box) / 2, x + box, top + (lineHeight - box) / 2 + box), color);
        drawing.AddText(text, extent, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x = label.right + 3 * box;
    }
}

// A bar's two values as the chart writes them, each with its extent.
struct BarTexts {
    CString minus, plus;
    CSize minusExtent, plusExtent;
};

}  // namespace

DrawingCells TornadoChartCells(CDC& dc, const CRect& area, const TornadoFigures& tornado, int fontHeight) {
    CFont font;
    CreateLabelFont(font, -fontHeight);
    // Has to come before the first GetTextExtent, which measures with the selected font. Being
    // declared after the font, the guard is also destroyed before it.
    SelectionGuard useFont(dc, font);
    DrawingCells drawing;
    drawing.fontHeight = fontHeight;
    // With a reason set, the message is the whole chart and the profits are not read.
    if (tornado.reason) {
        CString text = "Kein Tornado-Diagramm: ";
        text += tornado.reason;
        drawing.Add(area);
        drawing.AddText(dc, text, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return drawing;
    }

    const int lineHeight = fontHeight * 3 / 2;
    // Rows: the plan line's label, four bars, the legend.
    const int barRowHeight = std::max(lineHeight, (area.Height() - 2 * lineHeight) / 4);
    // This one text sets the width of the name column; a longer factor name would not widen it.
    const int factorWidth = dc.GetTextExtent("Kosten/Stück").cx + fontHeight;
    std::vector<BarTexts> values;
    values.reserve(tornado.bars.size());
    int valueWidth = 0;
    for (const TornadoBar& bar : tornado.bars) {
        BarTexts texts{EuroText(bar.profitAtMinus), EuroText(bar.profitAtPlus), {}, {}};
        texts.minusExtent = dc.GetTextExtent(texts.minus);
        texts.plusExtent = dc.GetTextExtent(texts.plus);
        valueWidth =
            std::max({valueWidth, static_cast<int>(texts.minusExtent.cx), static_cast<int>(texts.plusExtent.cx)});
        values.push_back(std::move(texts));
    }
    // The widest value plus a margin is kept free on both sides of the bars, so the longest bar
    // still has room for its value at either end.
    valueWidth += fontHeight / 2;
    const int barsLeft = area.left + factorWidth + valueWidth;
    // At least one unit wide, so the scale does not run backwards in a narrow area.
    const int barsRight = std::max(barsLeft + 1, area.right - valueWidth);
    const ProfitScale scale(tornado, barsLeft, barsRight);
    const int planX = scale.X(tornado.planProfit);

    // The plan label's line and each bar's line are cells of their own: the
    // label and the bars within move with the figures, the cells stay.
    CString planText = "Plan: ";
    planText += EuroText(tornado.planProfit);
    CRect planLabel(area.left, area.top, area.right, area.top + lineHeight);
    const CSize planExtent = dc.GetTextExtent(planText);
    const int planTextWidth = planExtent.cx;
    // Centred on the plan line but kept inside the area. The inner max matters when the text is
    // wider than the area: std::clamp requires that its upper bound is not below its lower one.
    planLabel.left = std::clamp(planX - planTextWidth / 2, area.left, std::max(area.left, area.right - planTextWidth));
    drawing.Add(CRect(area.left, area.top, area.right, area.top + lineHeight));
    drawing.AddText(planText, planExtent, planLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    int top = area.top + lineHeight;
    for (size_t i = 0; i < tornado.bars.size(); ++i) {
        const TornadoBar& bar = tornado.bars[i];
        const BarTexts& texts = values[i];
        const int gap = std::max(1, barRowHeight / 6);
        const int barTop = top + gap, barBottom = top + barRowHeight - gap;
        drawing.Add(CRect(area.left, top, area.left + factorWidth, top + barRowHeight));
        drawing.AddText(dc, bar.factor, CRect(area.left, top, area.left + factorWidth, top + barRowHeight),
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        drawing.Add(CRect(area.left + factorWidth, top, area.right, top + barRowHeight));
        const int minusX = scale.X(bar.profitAtMinus), plusX = scale.X(bar.profitAtPlus);
        // Both segments start at planX; if both profits lie on the same side of the plan, the +10
        // % segment is added later, over the other.
        AddSegment(drawing, planX, minusX, barTop, barBottom, kMinusColor);
        AddSegment(drawing, planX, plusX, barTop, barBottom, kPlusColor);
        // Each value beside the end of its own side of the bar.
        const bool minusLeft = bar.profitAtMinus <= bar.profitAtPlus;
        const CString& leftText = minusLeft ? texts.minus : texts.plus;
        const CString& rightText = minusLeft ? texts.plus : texts.minus;
        const CSize& leftExtent = minusLeft ? texts.minusExtent : texts.plusExtent;
        const CSize& rightExtent = minusLeft ? texts.plusExtent : texts.minusExtent;
        // The box ends a quarter of the font height before the bar. With a font height of 12 and a
        // widest text of 60, valueWidth is 66 and the box is 63 wide.
        drawing.AddText(leftText, leftExtent,
                        CRect(std::min(planX, std::min(minusX, plusX)) - valueWidth, top,
                              std::min(planX, std::min(minusX, plusX)) - fontHeight / 4, top + barRowHeight),
                        DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        drawing.AddText(rightText, rightExtent,
                        CRect(std::max(planX, std::max(minusX, plusX)) + fontHeight / 4, top,
                              std::max(planX, std::max(minusX, plusX)) + valueWidth, top + barRowHeight),
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The plan line over the bars, a piece in each bar's line.
        drawing.AddLine(planX, top, planX, top + barRowHeight, kAxisColor);
        top += barRowHeight;
    }
    AddLegend(drawing, dc, barsLeft, top, lineHeight);
    return drawing;
}

void DrawTornadoChart(CDC& dc, const CRect& area, const TornadoFigures& tornado, int fontHeight) {
    PaintCells(dc, TornadoChartCells(dc, area, tornado, fontHeight));
}

CString DescribeTornadoChart(const TornadoFigures& tornado) {
    CString text = "Gewinn bei der Planmenge, je Größe um 10 % verändert. ";
    if (tornado.reason) return text + "Kein Diagramm: " + tornado.reason;
    text += "Plan: " + EuroText(tornado.planProfit) + ".";
    for (const TornadoBar& bar : tornado.bars)
        text += CString(" ") + bar.factor + " -10 %: " + EuroText(bar.profitAtMinus) +
                ", +10 %: " + EuroText(bar.profitAtPlus) + ".";
    return text;
}
