// The chart's layout and scale as numbers: rectangles, legend width, axis
// ranges with their rounding, the data-to-pixel mapping, the legend's line
// fitting, and what the chart does where the formulas have no answer.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/DataChart.h"
#include "platform/user/window/CWnd.h"

namespace {

// The chart with its layout and scale open to inspection.
class ChartProbe : public CDataChart {
public:
    using CDataChart::CalcLayout;
    using CDataChart::CalcLegendHeight;
    using CDataChart::CalcLegendLines;
    using CDataChart::m_bShowLegend;
    using CDataChart::m_dYMax;
    using CDataChart::m_dYMin;
    using CDataChart::m_dYUnit;
    using CDataChart::m_nXMax;
    using CDataChart::m_nXMin;
    using CDataChart::m_rcArea;
    using CDataChart::m_rcClient;
    using CDataChart::m_rcInner;
    using CDataChart::m_rcLegend;
    using CDataChart::m_rcPlot;
    using CDataChart::m_rcTitle;
    using CDataChart::m_rcXLabels;
    using CDataChart::m_rcYLabels;
    using CDataChart::MapPoint;
};

// Each test gets a fresh fixture, and with it a parent window of its own. The charts are local
// unique_ptr objects in the test bodies, so they are destroyed before the fixture and its
// m_parent.
class ChartLayout : public testing::Test {
protected:
    // The assertion is fatal: if the parent can't be created, the test body is not run and no
    // chart is made on a missing parent.
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create("STATIC", "Dialog", WS_POPUP, CRect(0, 0, 1000, 800), nullptr, 0));
    }

    // A chart window of the given client size.
    std::unique_ptr<ChartProbe> MakeChart(int width, int height) {
        auto chart = std::make_unique<ChartProbe>();
        // This uses EXPECT because the ASSERT macros need a function returning void. After a
        // failed Create the chart is still returned, and the test goes on with the failure
        // recorded.
        EXPECT_TRUE(
            chart->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_parent, 1010));
        return chart;
    }

    // The break-even chart of P = 10, K = 7, F = 100 as the recalculation feeds it.
    std::unique_ptr<ChartProbe> MakeBreakEvenChart(int width = 410, int height = 244) {
        auto chart = MakeChart(width, height);
        const double b = 100.0 / 3.0;
        chart->SetChartType(1);
        chart->AddPoint(0, 0, 0.0);
        chart->AddPoint(0, 33, b * 10);
        chart->AddPoint(0, 66, 2 * (b * 10));
        chart->AddPoint(1, 0, 100.0);
        chart->AddPoint(1, 33, 100.0 + b * 7);
        chart->AddPoint(1, 66, 100.0 + 2 * (b * 7));
        // Two points with the same x form a vertical line from 0 up to the crossing at 333.33.
        chart->AddPoint(2, 33, 0.0);
        chart->AddPoint(2, 33, b * 10);
        chart->SetTitle("Break Even");
        chart->SetYAxisTitle("Umsatz/Kosten");
        chart->SetXAxisTitle("Stückzahl");
        // The step equals the distance of the points, so the largest x, 66, is already a multiple
        // (66 % 33 = 0) and the axis ends there.
        chart->SetXStep(33);
        chart->SetYDivisions(3);
        // Names come after the points because AddPoint creates a series, while SetSeriesName
        // refuses an id that has none.
        chart->SetSeriesName(0, "Umsatz");
        chart->SetSeriesName(1, "Kosten");
        chart->SetSeriesName(2, "Break-Even: 33.33");
        return chart;
    }

    CWnd m_parent;
};

TEST_F(ChartLayout, BreakEvenChartAtTheDialogsSize) {
    auto chart = MakeBreakEvenChart();
    EXPECT_TRUE(chart->CalcLayout());
    // 410 / 80 = 5 and 244 / 80 = 3 pixels of margin; the title takes a tenth of the bottom.
    EXPECT_EQ(chart->m_rcClient, CRect(0, 0, 410, 244));
    EXPECT_EQ(chart->m_rcInner, CRect(5, 3, 405, 241));
    // The title ends at y = 241 / 10 = 24, measured from the window's top and not from the inner
    // rectangle's, so it is 21 pixels high.
    EXPECT_EQ(chart->m_rcTitle, CRect(5, 3, 405, 24));
    EXPECT_EQ(chart->m_rcArea, CRect(5, 24, 405, 241));
    // W = 400, H = 217: 7 % of W is 28, 90 % of H is 195.
    EXPECT_EQ(chart->m_rcYLabels, CRect(5, 24, 33, 219));
    // "Break-Even: 33.33" estimates 12 × 17 / 2 + 45 = 147 > 120 = 30 % of W.
    EXPECT_EQ(chart->m_rcLegend, CRect(285, 24, 405, 241));
    // The right edge stays 5 pixels clear of the legend: 285 - 5 = 280. The X labels and the plot
    // share their left and right edges, so labels line up with the points above them.
    EXPECT_EQ(chart->m_rcXLabels, CRect(33, 219, 280, 241));
    EXPECT_EQ(chart->m_rcPlot, CRect(33, 24, 280, 219));
    EXPECT_EQ(chart->m_nXMin, 0);
    EXPECT_EQ(chart->m_nXMax, 66);
    EXPECT_EQ(chart->m_dYMin, 0.0);
    // The largest value is 666.67 on the revenue line, which goes up to the next multiple of 10.
    EXPECT_EQ(chart->m_dYMax, 670.0);
}

TEST_F(ChartLayout, WithoutTitleTheAreaIsTheInnerRectangle) {
    auto chart = MakeChart(410, 244);
    chart->AddPoint(0, 1, 1.0);
    chart->CalcLayout();
    EXPECT_EQ(chart->m_rcArea, chart->m_rcInner);
    EXPECT_EQ(chart->m_rcPlot.top, 3);
    // The inner height is 244 - 2 × 3 = 238, and 90 % of it is 214 in integer arithmetic, which
    // puts the bottom at 217. The width is 7 % of 400 = 28, as with a title.
    EXPECT_EQ(chart->m_rcYLabels, CRect(5, 3, 33, 3 + 238 * 90 / 100));
}

TEST_F(ChartLayout, WithTheLegendOffThePlotReachesFivePixelsShortOfTheArea) {
    auto chart = MakeBreakEvenChart();
    // The flag is written straight into the member, so it takes effect only through the CalcLayout
    // call that follows.
    chart->m_bShowLegend = false;
    chart->CalcLayout();
    EXPECT_EQ(chart->m_rcLegend.Width(), 0);
    // Without a legend the plot ends at 405 - 5 = 400 instead of 280, so it gains the whole 120
    // pixels of the legend column.
    EXPECT_EQ(chart->m_rcPlot.right, chart->m_rcArea.right - 5);
}

TEST_F(ChartLayout, LegendWidthIsTheLongestEstimateBetween88AndThirtyPercent) {
    struct Case {
        int clientWidth;
        std::vector<const char*> names;
        int legendWidth;
    };
    // The 30 % limit is applied after the minimum of 88 and wins over it: in the 200 pixel chart
    // the estimate of 51 is first raised to 88, then cut to 58.
    const std::vector<Case> cases = {
        {410, {"Umsatz", "Kosten", "Break-Even: 1234.56"}, 120},  // 12 × 19 / 2 + 45 = 159 > 120
        {410, {"a", "b"}, 88},                                    // estimates 51
        {410, {}, 88},
        {410, {"Umsatz/Kosten"}, 120},  // 12 × 13 / 2 + 45 = 123 > 120
        {610, {"Umsatz/Kosten"}, 123},  // W = 596, 30 % = 178
        {200, {"a", "b"}, 58},          // W = 196, 30 % = 58
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientWidth);
        auto chart = MakeChart(c.clientWidth, 244);
        for (size_t i = 0; i < c.names.size(); ++i) {
            chart->AddPoint(static_cast<int>(i), 1, 1.0);
            chart->SetSeriesName(static_cast<int>(i), c.names[i]);
        }
        chart->CalcLayout();
        EXPECT_EQ(chart->m_rcLegend.Width(), c.legendWidth);
        // The column is anchored at the right, so a wider legend takes its pixels from the plot.
        EXPECT_EQ(chart->m_rcLegend.right, chart->m_rcArea.right);
    }
}

TEST_F(ChartLayout, AnUnnamedSeriesIsNamedBeforeTheLegendIsMeasuredAndKeepsTheName) {
    auto chart = MakeChart(410, 244);
    chart->AddPoint(42, 1, 1.0);
    chart->SetSeriesName(42, "");
    chart->CalcLayout();
    // The default name is read back from the series itself, not from a layout result, which shows
    // that the layout writes it into the model.
    EXPECT_EQ(chart->FindSeries(42)->GetName(), "Data Series 42");
}

// One row of the range table. The index in the outer vector becomes the series id, and result is
// what CalcLayout returns beside the four range limits.
struct RangeCase {
    const char* name;
    std::vector<std::vector<std::pair<int, double>>> series;
    int xStep;
    bool result;
    int xMin, xMax;
    double yMin, yMax;
};

TEST_F(ChartLayout, AxisRanges) {
    // X goes up to the next multiple of the step: 100 % 30 = 10, so 100 + 30 - 10 = 120. Y always
    // moves at least one unit outwards, so 30 gives 40 and -20 gives -30, while a lower limit of 0
    // stays. Zero belongs to every y range: for the single value -25 the maximum starts at 0 and
    // becomes 10. The minimum x can't exceed 32768. If the largest x is not above 0, the result is
    // false and y keeps its unrounded 0..25.
    const std::vector<RangeCase> cases = {
        {"x 0..100 step 30", {{{0, 1}}, {{50, 2}}, {{100, 3}}}, 30, true, 0, 120, 0, 10},
        {"x 0..100 step 25", {{{0, 1}}, {{50, 2}}, {{100, 3}}}, 25, true, 0, 100, 0, 10},
        // A step of 0 or below is stored as 1: 7 % 1 = 0 keeps 7 (with -3 it would become 3).
        {"x 0..7 step 0", {{{0, 1}, {7, 2}}}, 0, true, 0, 7, 0, 10},
        {"x 0..7 step -3", {{{0, 1}, {7, 2}}}, -3, true, 0, 7, 0, 10},
        {"y 0..2500", {{{1, 0}, {2, 2500}}}, 1, true, 1, 2, 0, 2510},
        {"all x at or below 0", {{{-5, 3}, {0, 25}}}, 1, false, -5, 0, 0, 25},
        {"all x from 40000", {{{40000, 1}, {50000, 2}}}, 1, true, 32768, 50000, 0, 10},
        {"largest y 25", {{{1, 25}}}, 1, true, 1, 1, 0, 30},
        {"largest y 30", {{{1, 30}}}, 1, true, 1, 1, 0, 40},
        {"largest y 0", {{{1, 0}}}, 1, true, 1, 1, 0, 10},
        {"smallest y -25", {{{1, -25}}}, 1, true, 1, 1, -30, 10},
        {"smallest y -20", {{{1, -20}}}, 1, true, 1, 1, -30, 10},
        {"smallest y -5", {{{1, -5}}}, 1, true, 1, 1, -10, 10},
        {"smallest y -0.5", {{{1, -0.5}}}, 1, true, 1, 1, -10, 10},
        {"largest y 25.9", {{{1, 25.9}}}, 1, true, 1, 1, 0, 30},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = MakeChart(410, 244);
        for (size_t s = 0; s < c.series.size(); ++s)
            for (const auto& [x, y] : c.series[s]) chart->AddPoint(static_cast<int>(s), x, y);
        chart->SetXStep(c.xStep);
        // The limits are compared even when the result is false, because CalcLayout leaves the
        // collected ranges in the members in that case too.
        EXPECT_EQ(chart->CalcLayout(), c.result);
        EXPECT_EQ(chart->m_nXMin, c.xMin);
        EXPECT_EQ(chart->m_nXMax, c.xMax);
        EXPECT_EQ(chart->m_dYMin, c.yMin);
        EXPECT_EQ(chart->m_dYMax, c.yMax);
    }
}

TEST_F(ChartLayout, RepeatedLayoutsGiveTheSameRanges) {
    auto chart = MakeBreakEvenChart();
    chart->CalcLayout();
    // 670 is itself a multiple of 10, so rounding the stored range again would give 680. Each
    // layout must therefore start again from the points.
    const double first = chart->m_dYMax;
    chart->CalcLayout();
    EXPECT_EQ(chart->m_dYMax, first);
    EXPECT_EQ(chart->m_nXMax, 66);
}

TEST_F(ChartLayout, PointsMapByTheFormulas) {
    auto chart = MakeBreakEvenChart();
    chart->CalcLayout();
    // Plot (33, 24, 280, 219): pw = 247, ph = 195; x 0..66, y 0..670.
    // px = 33 + trunc(247 / 66 × x), py = 219 − trunc(195 × y / 670).
    const double b = 100.0 / 3.0;
    // Truncation goes towards zero on both sides of the origin. For x = -33 the offset -123.5
    // becomes -123, which gives 33 - 123 = -90. Points outside the ranges are not clipped by the
    // mapping.
    const struct {
        int x;
        double y;
        CPoint pixel;
    } cases[] = {
        {0, 0.0, CPoint(33, 219)},
        {33, b * 10, CPoint(156, 122)},              // 33 + trunc(123.5), 219 − trunc(97.01)
        {66, 2 * (b * 10), CPoint(280, 25)},         // 33 + 247, 219 − trunc(194.03)
        {0, 100.0, CPoint(33, 190)},                 // 219 − trunc(29.10)
        {66, 100.0 + 2 * (b * 7), CPoint(280, 55)},  // 219 − trunc(164.93)
        {1, 670.0, CPoint(36, 24)},                  // 33 + trunc(3.74), 219 − 195
        {-33, -670.0, CPoint(-90, 414)},             // outside the ranges: the same formulas
    };
    for (const auto& c : cases) EXPECT_EQ(chart->MapPoint(c.x, c.y), c.pixel) << c.x << "," << c.y;
}

// The scale divides by the extent of the axis, so an extent of 0 needs its own answer. It is
// decided per axis: the other one keeps its normal mapping.
TEST_F(ChartLayout, WithoutExtentAnAxisPutsEverythingOnItsMiddle) {
    // Every x equal: the x axis has no extent.
    auto sameX = MakeChart(410, 244);
    sameX->AddPoint(0, 5, 1.0);
    sameX->AddPoint(0, 5, 9.0);
    sameX->CalcLayout();
    EXPECT_EQ(sameX->m_nXMin, sameX->m_nXMax);
    const CRect plot = sameX->m_rcPlot;
    EXPECT_EQ(sameX->MapPoint(5, 1.0).x, plot.left + plot.Width() / 2);

    // Every y 0 and no rounding (x maximum 0): the y axis has no extent.
    auto zeroY = MakeChart(410, 244);
    zeroY->AddPoint(0, -3, 0.0);
    zeroY->AddPoint(0, 0, 0.0);
    // False reports that no x lies above 0, yet the rectangles and ranges are filled in and
    // MapPoint can be used.
    EXPECT_FALSE(zeroY->CalcLayout());
    EXPECT_EQ(zeroY->m_dYMax, zeroY->m_dYMin);
    const CRect zeroPlot = zeroY->m_rcPlot;
    EXPECT_EQ(zeroY->MapPoint(-3, 0.0), CPoint(zeroPlot.left, zeroPlot.bottom - zeroPlot.Height() / 2));
    // The x axis still runs from -3 to 0, so its largest value lands on the right edge although y
    // has no extent.
    EXPECT_EQ(zeroY->MapPoint(0, 0.0).x, zeroPlot.right);
}

TEST_F(ChartLayout, YUnitBelowOneRoundsToMultiplesOfTheUnitAndNoUnitSkipsRounding) {
    struct Case {
        double unit;
        double low, high;
        double yMin, yMax;
    };
    // With a unit of 0.25, -0.3 / 0.25 = -1.2 is cut to -1 and moved one further to -2, giving
    // -0.5. In the same way 3.1 / 0.25 = 12.4 becomes 13 and gives 3.25. A unit of 0 or below
    // leaves both values as they are, which avoids a division by zero.
    const Case cases[] = {
        {0.25, -0.3, 3.1, -0.5, 3.25},
        {0.5, 0.0, 2.0, 0.0, 2.5},
        {0.0, -7.5, 25.0, -7.5, 25.0},
        {-1.0, -7.5, 25.0, -7.5, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        auto chart = MakeChart(410, 244);
        chart->m_dYUnit = c.unit;
        chart->AddPoint(0, 1, c.low);
        chart->AddPoint(0, 2, c.high);
        EXPECT_TRUE(chart->CalcLayout());
        EXPECT_DOUBLE_EQ(chart->m_dYMin, c.yMin);
        EXPECT_DOUBLE_EQ(chart->m_dYMax, c.yMax);
    }
}

TEST_F(ChartLayout, ValuesFarBeyondTheIntRangeStillGetARangeThatHoldsThem) {
    auto chart = MakeChart(410, 244);
    chart->AddPoint(0, std::numeric_limits<int>::min(), -1e300);
    chart->AddPoint(0, std::numeric_limits<int>::max(), 1e300);
    // 2147483647 % 7 is 1, so rounding up would add 6 and leave the int range. The maximum has to
    // stay where it is.
    chart->SetXStep(7);
    EXPECT_TRUE(chart->CalcLayout());
    EXPECT_LE(chart->m_dYMin, -1e300);
    EXPECT_GE(chart->m_dYMax, 1e300);
    EXPECT_EQ(chart->m_nXMax, std::numeric_limits<int>::max());
    const CRect plot = chart->m_rcPlot;
    // The distance between the two x values is 4294967295, more than an int holds, so the mapping
    // can't compute it in int. The tolerance of one pixel below allows for truncation after
    // floating-point rounding.
    EXPECT_EQ(chart->MapPoint(std::numeric_limits<int>::min(), -1e300), CPoint(plot.left, plot.bottom));
    const CPoint top = chart->MapPoint(std::numeric_limits<int>::max(), 1e300);
    EXPECT_NEAR(top.x, plot.right, 1);
    EXPECT_NEAR(top.y, plot.top, 1);
}

TEST_F(ChartLayout, LegendLinesWrapAFittingNameAndServeEntriesFromTheTop) {
    struct Case {
        const char* name;
        int clientHeight;  // no title: plot height = (height - 2 × (height / 80)) × 90 / 100
        std::vector<std::string> names;
        std::vector<int> lines;
    };
    const std::string wrapped = "Break-Even: 1234.56";                 // 19 characters, 12 a line: 2 lines
    const std::string threeLines = "Break-Even analysis of 30 chars";  // 31 characters: 3 lines
    const std::vector<Case> cases = {
        {"room for everything", 244, {"Umsatz", "Kosten", wrapped}, {1, 1, 2}},
        {"room for one line only", 62, {wrapped}, {1}},
        {"three wanted, two given", 85, {threeLines}, {2}},
        {"more entries than fit", 120, {"a", "b", "c", "d", "e", "f"}, {1, 1, 1, 0, 0, 0}},
        {"extra lines in turns", 110, {wrapped, threeLines}, {2, 1}},
        {"no series", 244, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = MakeChart(410, c.clientHeight);
        for (size_t i = 0; i < c.names.size(); ++i) {
            chart->AddPoint(static_cast<int>(i), 1, 1.0);
            chart->SetSeriesName(static_cast<int>(i), c.names[i].c_str());
        }
        // The layout must come first, since the legend column and the plot height that limit the
        // lines are set there.
        chart->CalcLayout();
        const std::vector<int> lines = chart->CalcLegendLines();
        EXPECT_EQ(lines, c.lines);
        EXPECT_LE(chart->CalcLegendHeight(lines), chart->m_rcPlot.Height() - 29);
    }
}

TEST_F(ChartLayout, LegendHeightAddsFirstAndFurtherLinesPerEntry) {
    auto chart = MakeChart(410, 244);
    for (int i = 0; i < 3; ++i) chart->AddPoint(i, 1, 1.0);
    // The vector holds one line count per series in order. An entry with 0 lines is not shown and
    // adds no height.
    EXPECT_EQ(chart->CalcLegendHeight({0, 0, 0}), 0);
    EXPECT_EQ(chart->CalcLegendHeight({1, 0, 0}), 22);
    EXPECT_EQ(chart->CalcLegendHeight({1, 1, 2}), 22 + 22 + 22 + 17);
    EXPECT_EQ(chart->CalcLegendHeight({0, 3, 0}), 22 + 2 * 17);
}

TEST_F(ChartLayout, AColumnTooNarrowForFourCharactersALineDoesNotWrap) {
    // 100 pixels wide: 30 % of 98 is 29, less than the 45 of sample and margins.
    auto chart = MakeChart(100, 244);
    chart->AddPoint(0, 1, 1.0);
    chart->AddPoint(1, 1, 1.0);
    chart->SetSeriesName(0, "Break-Even: 33.33");
    chart->SetSeriesName(1, "Kosten");
    chart->CalcLayout();
    // There is height enough for a second line, but no width is left for text once sample and
    // margins are taken off. The long name therefore stays on one line.
    EXPECT_EQ(chart->CalcLegendLines(), (std::vector<int>{1, 1}));
}

}  // namespace
