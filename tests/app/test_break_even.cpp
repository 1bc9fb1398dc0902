// The recalculation behind every keystroke: which inputs give a chart, and
// exactly what the chart is fed.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "analysis/BreakEven.h"
#include "analysis/PriceChangeAnalysis.h"
#include "app/BreakEvenChart.h"
#include "chart/DataChart.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/ChartText.h"

namespace {

// One point as read back from a chart series. x is a whole number while y keeps its fraction, so a
// break-even at 33.33 pieces stands at x = 33 but carries the revenue of the exact quantity,
// 333.33.
struct Point {
    int x;
    double y;
};

// Stands in for the main window: a bare dialog with four edit fields. RecalculateBreakEven reads
// those fields and leaves its result in the global g_pDataChart, so the tests look there, and a
// null pointer means no chart is shown.
class BreakEvenTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and keeps the test body from running on half-created
    // windows.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create("", "", 0, CRect(0, 0, 600, 600), nullptr, 0));
        // Only the first element spells out std::pair; the braces after it take their type from
        // that one.
        for (auto [field, id] : {std::pair{&cost, 1003}, {&price, 1002}, {&fixedCosts, 1004}, {&change, 1011}})
            ASSERT_TRUE(field->Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &dialog, id));
        // The area is 410 by 244 pixels. The pixel strips compared in the tests below count on
        // this size, so changing it means working those out again.
        g_rcChart = CRect(120, 232, 530, 476);
    }
    // The chart outlives a test unless it is deleted here, and this runs while its parent dialog,
    // a fixture member, still exists. Resetting the pointer keeps the next test from seeing a dead
    // chart; after invalid input it is already null, and deleting null does nothing.
    void TearDown() override {
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }
    // Takes the texts as a user would type them, with a decimal comma and dots between thousands,
    // in the order price, cost, fixed costs, price change.
    void Recalculate(const char* p, const char* k, const char* f, const char* c = "") {
        price.SetWindowText(p);
        cost.SetWindowText(k);
        fixedCosts.SetWindowText(f);
        change.SetWindowText(c);
        // The struct lists cost before price, unlike the parameters above. All four are pointers
        // to the same type, so a swap would still compile.
        RecalculateBreakEven(&dialog, BreakEvenFields{&cost, &price, &fixedCosts, &change});
    }
    // Reads a series until GetPoint reports no further point. A series that does not exist gives
    // an empty list, but the chart itself must exist.
    static std::vector<Point> Points(int series) {
        std::vector<Point> points;
        CDataSeries* s = g_pDataChart->FindSeries(series);
        int x = 0;
        double y = 0;
        for (int i = 0; s && s->GetPoint(i, x, y); ++i) points.push_back({x, y});
        return points;
    }
    // The sizes are compared with ASSERT because the loop indexes both lists. That leaves only
    // this helper; the calling test goes on.
    static void ExpectPoints(int series, const std::vector<Point>& expected) {
        const std::vector<Point> actual = Points(series);
        ASSERT_EQ(actual.size(), expected.size()) << "series " << series;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].x, expected[i].x) << "series " << series << " point " << i;
            // The tolerance is relative for large values and absolute below 1: at 1.1e8 it allows
            // 0.11, at 0.4 it allows 1e-9.
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9 * std::max(1.0, std::fabs(expected[i].y)))
                << "series " << series << " point " << i;
        }
    }
    // The chart window as a paint event draws it.
    static QImage Render() {
        QWidget* widget = platform::qt::WidgetOf(g_pDataChart);
        QImage image(widget->size(), QImage::Format_RGB32);
        // Only DrawChildren is passed to render, so Qt does not fill in a window background, and
        // pixels the chart's own painting misses stay magenta.
        image.fill(Qt::magenta);
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    // Members are destroyed in reverse order, so the four fields go before the dialog that is
    // their parent.
    CWnd dialog, cost, price, fixedCosts, change;
};

}  // namespace

// Runs each row through the text fields and checks the chart at three levels: its place in the
// dialog, the points of its series, and the painted pixels. The break-even quantity is B = F / (P
// - K); the marker is the vertical line drawn there.
TEST_F(BreakEvenTest, WorkedCasesFeedTheChartExactly) {
    struct Case {
        const char *p, *k, *f;
        // The expected points of series 0, 1 and 2, in that order.
        std::vector<Point> revenue, costs, marker;
        std::string xTitle, breakEvenName;
        int xStep;  // shown by the x labels 0, x step, 2 × x step
    };
    // The exact break-even of 10/7/100: 100 / (10 - 7).
    const double b = 100.0 / 3.0;
    // With B of 1 or more the axis counts pieces and x drops the fraction. With B below 1 but not
    // 0, one x unit stands for B pieces and the title names the factor: 10/5/2 gives B = 0.4, so x
    // = 1 means revenue 0.4 * 10 = 4 and costs 2 + 0.4 * 5 = 4. Negative fixed costs work the same
    // way, -20 / 5 = -4. B = 0 cannot serve as a unit, so 10/7/0 counts single pieces and puts the
    // marker at 1, although the lines meet at 0.
    const Case cases[] = {
        {"10",
         "7",
         "100",
         {{0, 0}, {33, b * 10}, {66, 2 * b * 10}},
         {{0, 100}, {33, 100 + b * 7}, {66, 100 + 2 * b * 7}},
         {{33, 0}, {33, b * 10}},
         "Stückzahl",
         "Break-Even: 33.33",
         33},
        {"10",
         "5",
         "2",
         {{0, 0}, {1, 4}, {2, 8}},
         {{0, 2}, {1, 4}, {2, 6}},
         {{1, 0}, {1, 4}},
         "Stückzahl * 0.40",
         "Break-Even: 0.40",
         1},
        {"10",
         "1",
         "7",
         {{0, 0}, {1, 70.0 / 9}, {2, 140.0 / 9}},
         {{0, 7}, {1, 7 + 7.0 / 9}, {2, 7 + 14.0 / 9}},
         {{1, 0}, {1, 70.0 / 9}},
         "Stückzahl * 0.78",
         "Break-Even: 0.78",
         1},
        // B = 1 / 8 = 0.125 exactly: "%.2f" rounds the half up.
        {"10",
         "2",
         "1",
         {{0, 0}, {1, 1.25}, {2, 2.5}},
         {{0, 1}, {1, 1.25}, {2, 1.5}},
         {{1, 0}, {1, 1.25}},
         "Stückzahl * 0.13",
         "Break-Even: 0.13",
         1},
        // The axis title formats 1 / s with s = 1 / B: B = 9 / 40 = 0.225 is a hair
        // above 0.225 as a double, 1 / s a hair below, so the title rounds down
        // where the legend, formatting B, rounds up. Likewise 1078 / 19600 = 0.055.
        {"40",
         "0",
         "9",
         {{0, 0}, {1, 9}, {2, 18}},
         {{0, 9}, {1, 9}, {2, 9}},
         {{1, 0}, {1, 9}},
         "Stückzahl * 0.22",
         "Break-Even: 0.23",
         1},
        {"19600",
         "0",
         "1078",
         {{0, 0}, {1, 1078}, {2, 2156}},
         {{0, 1078}, {1, 1078}, {2, 1078}},
         {{1, 0}, {1, 1078}},
         "Stückzahl * 0.05",
         "Break-Even: 0.06",
         1},
        {"10",
         "7",
         "0",
         {{0, 0}, {1, 10}, {2, 20}},
         {{0, 0}, {1, 7}, {2, 14}},
         {{1, 0}, {1, 10}},
         "Stückzahl",
         "Break-Even: 0.00",
         1},
        {"10",
         "5",
         "-20",
         {{0, 0}, {1, -40}, {2, -80}},
         {{0, -20}, {1, -40}, {2, -60}},
         {{1, 0}, {1, -40}},
         "Stückzahl * -4.00",
         "Break-Even: -4.00",
         1},
        {"11",
         "10",
         "10.000.000",
         {{0, 0}, {10000000, 1.1e8}, {20000000, 2.2e8}},
         {{0, 1e7}, {10000000, 1.1e8}, {20000000, 2.1e8}},
         {{10000000, 0}, {10000000, 1.1e8}},
         "Stückzahl",
         "Break-Even: 10000000.00",
         10000000},
        // Inputs are rounded to whole numbers first: 9,5 counts as 10.
        {"9,5",
         "7",
         "100",
         {{0, 0}, {33, b * 10}, {66, 2 * b * 10}},
         {{0, 100}, {33, 100 + b * 7}, {66, 100 + 2 * b * 7}},
         {{33, 0}, {33, b * 10}},
         "Stückzahl",
         "Break-Even: 33.33",
         33},
    };
    for (const Case& c : cases) {
        // Names the row in every failure below, including those raised inside ExpectPoints, which
        // does not know the inputs.
        SCOPED_TRACE(std::string(c.p) + "/" + c.k + "/" + c.f);
        Recalculate(c.p, c.k, c.f);
        ASSERT_NE(g_pDataChart, nullptr);
        EXPECT_EQ(g_pDataChart->GetParent(), &dialog);
        EXPECT_EQ(g_pDataChart->GetDlgCtrlID(), 1010);
        CRect rect;
        g_pDataChart->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while g_rcChart is relative to the dialog.
        dialog.ScreenToClient(&rect);
        EXPECT_EQ(rect, g_rcChart);
        ExpectPoints(0, c.revenue);
        ExpectPoints(1, c.costs);
        ExpectPoints(2, c.marker);
        // The line chart as painted: its title, x labels and x-axis title (every break-even
        // chart has two x intervals and a 120-pixel legend: support/ChartText.h).
        const std::string x1 = std::to_string(c.xStep), x2 = std::to_string(2 * c.xStep);
        // The painted chart is compared with an image holding nothing but the expected texts, so
        // only strips free of lines and other drawing can be checked.
        const QImage image = Render();
        const QImage alone = fixtures::ChartTextsAlone(
            image.size(), fixtures::BreakEvenTitleAndXLabels("0", x1.c_str(), x2.c_str(), c.xTitle.c_str()));
        // Right of the y labels (the top one reaches into the title band).
        EXPECT_TRUE(fixtures::SamePixelsIn(image, alone, QRect(QPoint(34, 3), QPoint(404, 23))));
        // QRect built from two points includes both corners. This strip ends at 284, 120 pixels
        // before the title strip's 404, which leaves out the legend.
        EXPECT_TRUE(fixtures::SamePixelsIn(image, alone, QRect(QPoint(34, 220), QPoint(284, 240))));
        EXPECT_EQ(g_pDataChart->GetYDivisions(), 3);
        // Indexed by series id, as are the names below: revenue black, costs blue, marker red.
        const COLORREF colors[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
        const char* names[] = {"Umsatz", "Kosten", c.breakEvenName.c_str()};
        for (int id = 0; id < 3; ++id) {
            CDataSeries* series = g_pDataChart->FindSeries(id);
            ASSERT_NE(series, nullptr);
            EXPECT_EQ(series->GetColor(), colors[id]);
            EXPECT_EQ(series->GetWidth(), 1);
            EXPECT_EQ(series->GetMarker(), 0);
            EXPECT_EQ(series->GetName(), names[id]);
        }
    }
}

// Adds the y axis to the check, which the table test leaves out because its y labels differ from
// row to row.
TEST_F(BreakEvenTest, TheChartOf10_7_100ShowsBothAxisTitlesAndAllLabels) {
    Recalculate("10", "7", "100");
    ASSERT_NE(g_pDataChart, nullptr);
    const QImage image = Render();
    // y strip (5, 24, 33, 219), fh = 7, base 222; y 0..670 in 3 steps of 223.333, 65 pixels each.
    std::vector<fixtures::ChartText> texts = fixtures::BreakEvenTitleAndXLabels("0", "33", "66", "Stückzahl");
    // Each label box is 65 pixels high and stacked upwards from the base: 222, 157, 92, 27. The
    // top one therefore starts at -38, above the image, and its text can reach into the title
    // band.
    const std::vector<fixtures::ChartText> yTexts = {
        {"0", CRect(5, 157, 33, 222), 7, 0, fixtures::kYLabel},
        {"223.333", CRect(5, 92, 33, 157), 7, 0, fixtures::kYLabel},
        {"446.667", CRect(5, 27, 33, 92), 7, 0, fixtures::kYLabel},
        {"670", CRect(5, -38, 33, 27), 7, 0, fixtures::kYLabel},
        {"Umsatz/Kosten", CRect(5, 24, 33, 219), 14, 900, fixtures::kYTitle},
    };
    texts.insert(texts.end(), yTexts.begin(), yTexts.end());
    const QImage alone = fixtures::ChartTextsAlone(image.size(), texts);
    // Starts at x = 5 rather than 34, because here the y labels belong to the expected image.
    EXPECT_TRUE(fixtures::SamePixelsIn(image, alone, QRect(QPoint(5, 3), QPoint(404, 23))));
    EXPECT_TRUE(fixtures::SamePixelsIn(image, alone, QRect(QPoint(5, 24), QPoint(32, 240))));
    EXPECT_TRUE(fixtures::SamePixelsIn(image, alone, QRect(QPoint(34, 220), QPoint(284, 240))));
}

TEST_F(BreakEvenTest, InvalidInputsLeaveTheChartAreaEmpty) {
    struct Case {
        const char *p, *k, *f;
    };
    // The last two rows fail for reasons of size. 11/10/10000001 has a margin of 1 and is one euro
    // over the limit; 1e308 minus -1e308 is 2e308, more than a double can hold.
    const Case cases[] = {
        {"", "7", "100"},          // no price
        {"0", "7", "100"},         // price 0
        {"0,4", "0", "100"},       // rounds to 0
        {"abc", "7", "100"},       // not a number reads as 0
        {"10", "10", "100"},       // no margin
        {"10", "12", "100"},       // negative margin
        {"11", "10", "10000001"},  // fixed costs above ten million
        {"1e308", "-1e308", "0"},  // margin overflows: no finite chart
    };
    for (const Case& c : cases) {
        // A valid chart is put up before every row, so the null pointer afterwards proves that the
        // old chart was removed and not merely that none was created.
        Recalculate("10", "7", "100");
        ASSERT_NE(g_pDataChart, nullptr);
        // The chart shown vanishes at the first invalid keystroke.
        Recalculate(c.p, c.k, c.f);
        EXPECT_EQ(g_pDataChart, nullptr) << c.p << "/" << c.k << "/" << c.f;
    }
}

TEST_F(BreakEvenTest, ThePriceChangeFieldPlaysNoPart) {
    Recalculate("10", "7", "100", "");
    const std::vector<Point> before = Points(0);
    Recalculate("10", "7", "100", "99,99");
    ASSERT_NE(g_pDataChart, nullptr);
    EXPECT_EQ(Points(0).size(), before.size());
    // Exact equality is right here: both runs compute the same figures from the same inputs. Point
    // 1 is the one at the break-even.
    EXPECT_EQ(Points(0)[1].y, before[1].y);
}

// Tries every pair of these texts as price and cost with five fixed costs, 17 * 17 * 5 = 1445
// combinations. They include numbers beyond the range of a double (1e400), a subnormal one
// (1e-320), and text that is only partly a number.
TEST_F(BreakEvenTest, AnyTextGivesAFiniteChartOrNone) {
    const char* texts[] = {"",
                           "-",
                           "1e400",
                           "-1e400",
                           "1e308",
                           "-1e308",
                           "1e-320",
                           "0x1A",
                           "inf",
                           "nan",
                           "1.000.000.000.000.000.000",
                           "12abc",
                           "7 000",
                           "-0,4",
                           "99,995",
                           "1e300",
                           "-1e300"};
    for (const char* p : texts)
        for (const char* k : texts)
            for (const char* f : {"100", "-1e300", "1e7", "0", "1e-300"}) {
                Recalculate(p, k, f);
                // No chart is an accepted answer; only a chart with an infinite or undefined value
                // fails.
                if (!g_pDataChart) continue;
                for (int id = 0; id < 3; ++id)
                    for (const Point& point : Points(id))
                        ASSERT_TRUE(std::isfinite(point.y)) << p << "/" << k << "/" << f;
            }
}

TEST(PriceChangeAnalysis, TheIncreaseAlwaysAnswersBetweenZeroAndHundredPercent) {
    for (double price : {1.0, 7.0, 100.0, 1e6})
        for (double cost : {0.0, 0.5, 3.0, 99.0})
            for (double change : {0.01, 1.0, 50.0, 400.0}) {
                // The question needs a positive margin, so pairs such as price 1 and cost 3 are
                // left out.
                if (price - cost <= 0) continue;
                const CString text = AnalysePriceChange(PriceDirection::Increase, price, cost, change);
                double figure = -1;
                // sscanf returns 1 only if the sentence begins with exactly these words and a
                // number follows, so this checks the wording as well as the figure.
                ASSERT_EQ(std::sscanf(text, "Die Verkaufsmenge darf bis zu %lf", &figure), 1) << text.GetString();
                EXPECT_GT(figure, 0);
                EXPECT_LT(figure, 100);
            }
}

// The computation on its own, without windows: which inputs make a chart due.
TEST(BreakEvenFeed, IsDueExactlyForAPositivePriceAMarginAndFixedCostsUpToTenMillion) {
    struct Case {
        double p, k, f;
        bool due;
    };
    // Zero and negative fixed costs still make a chart due. The upper limit is inclusive: 1e7
    // passes, 1e7 + 1 does not.
    const Case cases[] = {
        {10, 7, 100, true},   {0, 7, 100, false},  {10, 10, 100, false},
        {10, 12, 100, false}, {11, 10, 1e7, true}, {11, 10, 1e7 + 1, false},
        {10, 7, -20, true},   {10, 7, 0, true},    {1e308, -1e308, 0, false},
    };
    for (const Case& c : cases) {
        const BreakEvenChartFeed feed = ComputeBreakEven(c.p, c.k, c.f);
        EXPECT_EQ(feed.chartDue, c.due) << c.p << "/" << c.k << "/" << c.f;
    }
    // P = 10, K = 5, F = 2: B = 2 / 5 = 0.4 < 1, so the axis counts in units of B and the marker stands at 1.
    const BreakEvenChartFeed feed = ComputeBreakEven(10, 5, 2);
    EXPECT_DOUBLE_EQ(feed.breakEven, 0.4);
    // The feed is one flat list of points tagged with their series. Index 6 is the marker's foot
    // and index 7 its top.
    EXPECT_EQ(feed.points[6].series, kBreakEvenSeries);
    EXPECT_EQ(feed.points[6].x, 1);
    EXPECT_DOUBLE_EQ(feed.points[7].y, 4.0);  // R = b * P = 0.4 * 10
    EXPECT_STREQ(feed.xAxisTitle, "Stückzahl * 0.40");
    EXPECT_EQ(feed.xStep, 0);  // 0.4 truncated; the chart itself turns 0 into 1
}

// The figures every display shares, worked out by hand; the amounts are
// rounded to whole euros first, as the fields are read.
TEST(BreakEvenFigures, WorkedCasesFromTheRoundedAmounts) {
    struct Case {
        double p, k, f;
        BreakEvenReason reason;
        // The first three are the rounded inputs, the rest follow from them: 10/7/100 has margin
        // 3, ratio 3 / 10 = 30 percent, quantity 100 / 3 and revenue 10 times that.
        double price, cost, fixedCosts, margin, ratio, quantity, revenue;
    };
    using R = BreakEvenReason;
    // A missing price is reported before a missing margin: -5/-7 would leave a margin of 2 but
    // answers NoPrice. Without a usable margin all derived figures are 0. In the last row the
    // margin of 1 is sound, but the revenue 2 * 1e308 overflows, so margin and ratio stay and only
    // quantity and revenue become 0.
    const Case cases[] = {
        {10, 7, 100, R::None, 10, 7, 100, 3, 30, 100.0 / 3, 1000.0 / 3},
        // 8,75 counts as 9 and 11.261.834,28 as 11.261.834: margin 2, ratio 2 / 9.
        {8.75, 7, 11261834.28, R::None, 9, 7, 11261834, 2, 200.0 / 9, 5630917, 50678253},
        {9.5, 2.675, 0, R::None, 10, 3, 0, 7, 70, 0, 0},
        {12.5, -0.4, 13, R::None, 13, 0, 13, 13, 100, 1, 13},
        {10, 5, -20, R::NegativeFixedCosts, 10, 5, -20, 5, 50, -4, -40},
        {1e300, 0, 100, R::None, 1e300, 0, 100, 1e300, 100, 1e-298, 100},
        {0, 7, 100, R::NoPrice, 0, 7, 100, 0, 0, 0, 0},
        {-5, -7, 100, R::NoPrice, -5, -7, 100, 0, 0, 0, 0},
        {0.4, 0, 100, R::NoPrice, 0, 0, 100, 0, 0, 0, 0},
        {10, 10, 100, R::NoMargin, 10, 10, 100, 0, 0, 0, 0},
        {10, 9.6, 100, R::NoMargin, 10, 10, 100, 0, 0, 0, 0},
        {1e308, -1e308, 0, R::OutOfRange, 1e308, -1e308, 0, 0, 0, 0, 0},
        {1e300, 1, 1e300, R::None, 1e300, 1, 1e300, 1e300, 100, 1, 1e300},
        {2, 1, 1e308, R::OutOfRange, 2, 1, 1e308, 1, 50, 0, 0},
    };
    for (const Case& c : cases) {
        const BreakEvenFigures f = AnalyseBreakEven(c.p, c.k, c.f);
        const std::string label = std::to_string(c.p) + "/" + std::to_string(c.k) + "/" + std::to_string(c.f);
        EXPECT_EQ(f.reason, c.reason) << label;
        // Negative fixed costs carry a quantity and a revenue, -4 and -40 in the table, yet do not
        // count as having a break-even.
        EXPECT_EQ(f.HasBreakEven(), c.reason == R::None) << label;
        for (const auto& [actual, expected] : {std::pair{f.price, c.price},
                                               {f.cost, c.cost},
                                               {f.fixedCosts, c.fixedCosts},
                                               {f.margin, c.margin},
                                               {f.ratio, c.ratio},
                                               {f.quantity, c.quantity},
                                               {f.revenue, c.revenue}})
            EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << label;
    }
}

// The chart adds only its own limit to the figures: fixed costs up to ten million.
TEST(BreakEvenFigures, TheChartFeedTakesTheFiguresQuantity) {
    // The middle row has negative fixed costs: HasBreakEven is false for it, but the chart is
    // still due, so the feed must not depend on that answer.
    for (const auto& [p, k, f] : {std::tuple{10.0, 7.0, 100.0}, {10.0, 5.0, -20.0}, {9.5, 2.675, 0.0}}) {
        const BreakEvenFigures figures = AnalyseBreakEven(p, k, f);
        const BreakEvenChartFeed feed = ComputeBreakEven(figures);
        ASSERT_TRUE(feed.chartDue);
        // Compared exactly, since the feed is meant to pass the quantity on and not compute it
        // again.
        EXPECT_EQ(feed.breakEven, figures.quantity);
    }
    // One euro above the limit the figures still give a break-even, at 10,000,001 pieces; only the
    // chart is withheld.
    EXPECT_TRUE(AnalyseBreakEven(11, 10, 1e7 + 1).HasBreakEven());
    EXPECT_FALSE(ComputeBreakEven(AnalyseBreakEven(11, 10, 1e7 + 1)).chartDue);
}
