// The chart on pixels: the break-even chart at the dialog's chart size
// (410 × 244), markers, legend wrapping, the legend's height cap, the pie
// grid, and the cases where the formulas leave the drawing open.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "chart/DataChart.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/ChartText.h"
#include "tests/support/PaletteColours.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

using fixtures::kPalette;

COLORREF At(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

int CountIn(const QImage& image, const QRect& area, COLORREF color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += At(image, x, y) == color;
    return count;
}

// Pixels of text ink: dark grey or black (small text is drawn smoothed).
int InkIn(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
        }
    return count;
}

class ChartProbe : public CDataChart {
public:
    using CDataChart::DrawMarker;
    using CDataChart::m_bShowGrid;
    using CDataChart::m_bShowZeroLine;
};

class ChartPaint : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create("STATIC", "Dialog", WS_POPUP, CRect(0, 0, 1000, 800), nullptr, 0));
    }

    std::unique_ptr<ChartProbe> MakeChart(int width = 410, int height = 244) {
        auto chart = std::make_unique<ChartProbe>();
        EXPECT_TRUE(
            chart->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_parent, 1010));
        return chart;
    }

    // P = 10, K = 7, F = 100, fed exactly as the recalculation feeds it.
    std::unique_ptr<ChartProbe> MakeBreakEvenChart() {
        auto chart = MakeChart();
        const double b = 100.0 / (10.0 - 7.0);
        const double revenue = b * 10.0, variable = b * 7.0;
        chart->SetChartType(1);
        chart->AddPoint(0, 0, 0.0);
        chart->AddPoint(0, 33, revenue);
        chart->AddPoint(0, 66, 2 * revenue);
        chart->AddPoint(1, 0, 100.0);
        chart->AddPoint(1, 33, 100.0 + variable);
        chart->AddPoint(1, 66, 100.0 + 2 * variable);
        chart->AddPoint(2, 33, 0.0);
        chart->AddPoint(2, 33, revenue);
        chart->SetTitle("Break Even");
        chart->SetYAxisTitle("Umsatz/Kosten");
        chart->SetXAxisTitle("Stückzahl");
        chart->SetXStep(33);
        chart->SetYDivisions(3);
        chart->SetSeriesColor(0, RGB(0, 0, 0));
        chart->SetSeriesColor(1, RGB(0, 0, 255));
        chart->SetSeriesColor(2, RGB(255, 0, 0));
        for (int id = 0; id < 3; ++id) chart->SetSeriesWidth(id, 1);
        for (int id = 0; id < 3; ++id) chart->SetSeriesMarker(id, 0);
        chart->SetSeriesName(0, "Umsatz");
        chart->SetSeriesName(1, "Kosten");
        CString name;
        name.Format("Break-Even: %.2f", b);
        chart->SetSeriesName(2, name);
        return chart;
    }

    // The chart window as a paint event draws it, over a colour it never uses.
    static QImage Render(CDataChart& chart) {
        QWidget* widget = platform::qt::WidgetOf(&chart);
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(QColor(GetRValue(kUnpainted), GetGValue(kUnpainted), GetBValue(kUnpainted)));
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    CWnd m_parent;
};

// A legend text line drawn alone, as the legend draws it: bold Arial, black on white.
QImage LegendTextAlone(QSize size, int x, int y, const char* text) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::qt::ImageDC dc(image);
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Arial");
    SelectionGuard useFont(dc, font);
    dc.TextOut(x, y, text);
    return image;
}

using fixtures::ChartText;
using fixtures::kXLabel;
using fixtures::kYLabel;

QImage LabelsAlone(QSize size, const std::vector<ChartText>& labels) { return fixtures::ChartTextsAlone(size, labels); }

bool SameIn(const QImage& a, const QImage& b, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(a, x, y) != At(b, x, y)) return false;
    return true;
}

// True when one of the pixels next to (x, y) has the colour.
bool NextTo(const QImage& image, int x, int y, COLORREF color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && At(image, x + dx, y + dy) == color) return true;
    return false;
}

TEST_F(ChartPaint, BreakEvenChart) {
    auto chart = MakeBreakEvenChart();
    const QImage image = Render(*chart);
    EXPECT_EQ(CountIn(image, image.rect(), kUnpainted), 0);

    // Frame: the background rectangle over the client area with the default pen.
    for (QPoint p : {QPoint(0, 0), QPoint(409, 0), QPoint(0, 243), QPoint(409, 243), QPoint(200, 0), QPoint(0, 120),
                     QPoint(409, 120), QPoint(200, 243)})
        EXPECT_EQ(At(image, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(At(image, 2, 2), kWhite);

    // Plot (33, 24, 280, 219): pw = 247, ph = 195; x 0..66, y 0..670 (see the layout tests).
    // px = 33 + trunc(247 / 66 × x), py = 219 − trunc(195 × y / 670):
    //   x 33 → 33 + trunc(123.5) = 156;  x 66 → 33 + 247 = 280
    //   y 333.33 → 219 − trunc(97.01) = 122;  y 666.67 → 219 − trunc(194.03) = 25
    //   y 100 → 219 − trunc(29.10) = 190;  y 566.67 → 219 − trunc(164.93) = 55
    const CRect plot(33, 24, 280, 219);

    // Axes along the plot's left and bottom edges, without their end pixels.
    EXPECT_EQ(At(image, plot.left, 100), kBlack);
    EXPECT_EQ(At(image, plot.left, plot.top + 1), kBlack);
    EXPECT_EQ(At(image, 200, plot.bottom), kBlack);
    EXPECT_EQ(At(image, plot.right, plot.bottom), kWhite);

    // The red marker column from y 0 up to the revenue, its top pixel left out.
    const int markerX = 156;
    const int markerTop = 122;
    for (int y = markerTop + 1; y <= plot.bottom; ++y) EXPECT_EQ(At(image, markerX, y), kRed) << y;
    EXPECT_NE(At(image, markerX, markerTop), kRed);
    EXPECT_EQ(At(image, markerX - 1, 200), kWhite);
    EXPECT_EQ(At(image, markerX + 1, 200), kWhite);

    // Revenue (black) from the origin; its last point is not painted.
    EXPECT_EQ(At(image, plot.left, plot.bottom), kBlack);
    const QPoint revenueEnd(280, 25);
    EXPECT_EQ(At(image, revenueEnd.x(), revenueEnd.y()), kWhite);
    EXPECT_TRUE(NextTo(image, revenueEnd.x(), revenueEnd.y(), kBlack));
    // The first series lies on top where the lines meet.
    EXPECT_EQ(At(image, markerX, markerTop), kBlack);

    // Costs (blue) from the fixed costs.
    EXPECT_EQ(At(image, plot.left, 190), kBlue);
    const QPoint costEnd(280, 55);
    EXPECT_EQ(At(image, costEnd.x(), costEnd.y()), kWhite);
    EXPECT_TRUE(NextTo(image, costEnd.x(), costEnd.y(), kBlue));
    EXPECT_GT(CountIn(image, QRect(QPoint(plot.left, plot.top), QPoint(plot.right, plot.bottom)), kBlue), 200);

    // Legend box: lx 290, rx 400, lines (1, 1, 2), height 27 + 83 + 2 = 112, centred at 24 + (217 - 112) / 2.
    const QRect box(QPoint(290, 76), QPoint(399, 187));
    for (QPoint p :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(), QPoint(345, 76), QPoint(290, 130)})
        EXPECT_EQ(At(image, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(At(image, 400, 76), kWhite);
    EXPECT_EQ(At(image, 290, 188), kWhite);
    EXPECT_EQ(At(image, 289, 100), kWhite);
    EXPECT_EQ(At(image, 292, 78), kWhite);

    // Samples: 30 pixels of each series' line at top + yOff + 6.
    const struct {
        int y;
        COLORREF color;
    } samples[] = {{76 + 27 + 6, kBlack}, {76 + 49 + 6, kBlue}, {76 + 71 + 6, kRed}};
    for (const auto& s : samples) {
        for (int x = 295; x < 325; ++x) EXPECT_EQ(At(image, x, s.y), s.color) << x << "," << s.y;
        EXPECT_EQ(At(image, 325, s.y), kWhite);
    }

    // Names at lx + 40: "Umsatz", then the 17-character name wrapped at 12 characters.
    const struct {
        int y;
        const char* text;
    } names[] = {{76 + 27, "Umsatz"}, {76 + 49, "Kosten"}, {76 + 71, "Break-Even: "}, {76 + 88, "33.33"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.text);
        const QImage alone = LegendTextAlone(image.size(), 330, n.y, n.text);
        EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(330, n.y), QPoint(398, n.y + 11))));
    }
}

TEST_F(ChartPaint, AxisLabelsOfTheBreakEvenChart) {
    auto chart = MakeBreakEvenChart();
    const QImage image = Render(*chart);
    // y-label strip (5, 24, 33, 219), fh = 28 / 4 = 7, base = 219 + 7 / 2 = 222; y 0..670 in 3 steps
    // of 223.333, each 223.333 × 195 / 670 = 65 pixels. Title: height 14, upward, in the strip.
    // x-label strip (33, 219, 280, 241), fh = trunc(22 × 0.333) = 7; x 0..66 in n = 2 steps of 33,
    // pw / n = 123.5, half = 61.75. Title: height 14 at the strip's bottom.
    const std::vector<ChartText> labels = {
        {"0", CRect(5, 157, 33, 222), 7, 0, kYLabel},       // 222 − 65
        {"223.333", CRect(5, 92, 33, 157), 7, 0, kYLabel},  // 222 − 130
        {"446.667", CRect(5, 27, 33, 92), 7, 0, kYLabel},   // 222 − 195
        {"670", CRect(5, -38, 33, 27), 7, 0, kYLabel},      // 222 − 260
        {"Umsatz/Kosten", CRect(5, 24, 33, 219), 14, 900, DT_LEFT | DT_BOTTOM | DT_SINGLELINE},
        {"0", CRect(-28, 219, 94, 241), 7, 0, kXLabel},    // 33 + trunc(0 ∓ 61.75)
        {"33", CRect(94, 219, 218, 241), 7, 0, kXLabel},   // 33 + trunc(123.5 ∓ 61.75)
        {"66", CRect(218, 219, 341, 241), 7, 0, kXLabel},  // 33 + trunc(247 ∓ 61.75)
        {"Stückzahl", CRect(33, 219, 280, 241), 14, 0, DT_CENTER | DT_BOTTOM | DT_SINGLELINE},
    };
    const QImage alone = LabelsAlone(image.size(), labels);
    // Left of the y axis (x 33) and below the x axis (y 219), up to the legend column.
    EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(5, 4), QPoint(32, 240))));
    EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(34, 220), QPoint(284, 240))));
    EXPECT_GT(InkIn(alone, QRect(QPoint(5, 4), QPoint(32, 240))), 0);
}

TEST_F(ChartPaint, YLabelsOfARangeTo2510InThreeDivisions) {
    auto chart = MakeChart();
    chart->AddPoint(0, 1, 0.0);
    chart->AddPoint(0, 2, 2500.0);
    chart->SetYDivisions(3);
    chart->SetSeriesWidth(0, 1);
    chart->SetSeriesMarker(0, 0);
    const QImage image = Render(*chart);
    // No title: area (5, 3, 405, 241); "Data Series 0" estimates 123, so the legend takes 120.
    // y strip (5, 3, 33, 217), fh 7, base 220, plot height 214; y 0..2510 in steps of 836.667,
    // each 836.667 × 214 / 2510 = 71.33 pixels. x strip (33, 217, 280, 241), fh = trunc(24 × 0.333) = 8,
    // x 1..2 in one step: pw = 247, half = 123.5.
    const std::vector<ChartText> labels = {
        {"0", CRect(5, 148, 33, 220), 7, 0, kYLabel},       // 220 − trunc(71.33)
        {"836.667", CRect(5, 77, 33, 148), 7, 0, kYLabel},  // 220 − trunc(142.67)
        {"1673.33", CRect(5, 6, 33, 77), 7, 0, kYLabel},    // 220 − 214
        {"2510", CRect(5, -65, 33, 6), 7, 0, kYLabel},      // 220 − trunc(285.33)
        {"1", CRect(-90, 217, 156, 241), 8, 0, kXLabel},    // 33 + trunc(∓123.5)
        {"2", CRect(156, 217, 403, 241), 8, 0, kXLabel},    // 33 + trunc(247 ∓ 123.5)
    };
    const QImage alone = LabelsAlone(image.size(), labels);
    EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(5, 4), QPoint(32, 240))));
    EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(34, 218), QPoint(284, 240))));
}

TEST_F(ChartPaint, NoYDivisionsDrawNoYLabelsNoYTitleAndNoHorizontalGrid) {
    auto chart = MakeBreakEvenChart();
    chart->SetYDivisions(0);
    chart->m_bShowGrid = true;
    const QImage image = Render(*chart);
    // The y-label strip left of the axis stays white; x labels and vertical grid lines stay.
    EXPECT_EQ(CountIn(image, QRect(QPoint(5, 24), QPoint(32, 218)), kWhite), 28 * 195);
    EXPECT_GT(InkIn(image, QRect(QPoint(34, 220), QPoint(279, 240))), 0);
    // No horizontal line at the rows 4 divisions would use; the vertical grid at x 156 (33 + 123) is there.
    EXPECT_EQ(At(image, 100, 154), kWhite);
    EXPECT_EQ(At(image, 156, 60), kBlack);
}

TEST_F(ChartPaint, GridLinesAndTheZeroLine) {
    // No title, two one-point series (no lines of their own) named "a" and "b": legend 88 wide.
    // Area (5, 3, 405, 241): y strip (5, 3, 33, 217), x strip (33, 217, 312, 241), plot (33, 3, 312, 217),
    // pw = 279, ph = 214. x 0..10 with step 5; y −15..25 rounds to −20..30 (range 50), 5 divisions of 10.
    auto chart = MakeChart();
    chart->AddPoint(0, 0, -15.0);
    chart->AddPoint(1, 10, 25.0);
    chart->SetSeriesName(0, "a");
    chart->SetSeriesName(1, "b");
    chart->SetSeriesMarker(0, 0);
    chart->SetSeriesMarker(1, 0);
    chart->SetXStep(5);
    chart->SetYDivisions(5);
    const QImage plain = Render(*chart);
    chart->m_bShowGrid = true;
    chart->m_bShowZeroLine = true;
    const QImage image = Render(*chart);

    // Horizontal: y = trunc(217 − k × 10 × 214 / 50) = 217 − k × 42.8 → 217, 174, 131, 88, 45, 3.
    // Zero line: 217 − trunc(214 × 20 / 50) = 217 − 85 = 132.
    // Vertical: x = 33 + trunc(279 / 2 × k) → 33, 172, 312, from y 3 down to 216.
    const int rows[] = {174, 131, 132, 88, 45};
    for (int y : rows) {
        SCOPED_TRACE(y);
        for (int x : {34, 100, 250, 311}) EXPECT_EQ(At(image, x, y), kBlack) << x;
        EXPECT_EQ(At(plain, 100, y), kWhite);
    }
    for (int y : {173, 175, 130, 133, 87, 89, 44, 46}) EXPECT_EQ(At(image, 100, y), kWhite) << y;
    for (int y : {4, 60, 150, 216}) {
        EXPECT_EQ(At(image, 172, y), kBlack) << y;
        EXPECT_EQ(At(image, 312, y), kBlack) << y;
        EXPECT_EQ(At(plain, 172, y), kWhite) << y;
    }
    for (int x : {171, 173, 311 - 1}) EXPECT_EQ(At(image, x, 60), kWhite) << x;
    EXPECT_EQ(At(image, 172, 217), kBlack);  // the axis
    EXPECT_EQ(At(image, 100, 3), kBlack);    // the top grid line along the plot's top edge
}

TEST_F(ChartPaint, PointsWithDecreasingXAreJoinedInTheOrderAdded) {
    // No title, one series "a": plot (33, 3, 312, 217), pw = 279, ph = 214; x 0..9 (31 pixels
    // each), y 0..30. Points in order A (9, 10), B (0, 20), C (3, 10):
    // A = (33 + 279, 217 − trunc(71.33)) = (312, 146), B = (33, 217 − trunc(142.67)) = (33, 75),
    // C = (33 + 93, 146) = (126, 146).
    auto chart = MakeChart();
    chart->AddPoint(0, 9, 10.0);
    chart->AddPoint(0, 0, 20.0);
    chart->AddPoint(0, 3, 10.0);
    chart->SetSeriesName(0, "a");
    chart->SetSeriesColor(0, RGB(255, 0, 0));
    chart->SetSeriesWidth(0, 1);
    chart->SetSeriesMarker(0, 0);
    const QImage image = Render(*chart);
    auto redIn = [&](int x, int top, int bottom) {
        return CountIn(image, QRect(QPoint(x, top), QPoint(x, bottom)), kRed);
    };
    // A to B crosses x 172 near y 146 − 71 × 140 / 279 = 110.4; B to C crosses x 80 near 75 + 71 × 47 / 93 = 110.9.
    EXPECT_GT(redIn(172, 108, 113), 0);
    EXPECT_GT(redIn(80, 108, 113), 0);
    // Sorted by x, C would be joined to A along y 146; in the order added nothing runs there.
    // (A to B itself passes x 219 at y 122 and x 290 at y 140.)
    EXPECT_EQ(redIn(219, 140, 152), 0);
    EXPECT_EQ(redIn(290, 144, 150), 0);
}

TEST_F(ChartPaint, FourPiesFillA2By2GridWithTheirRadiusAndCaption) {
    // No title: area (5, 3, 405, 241). 4 series: rows = 2, columns = 2, cells 200 × 119.
    // Per cell: hh = 119 − 16 = 103, centre (left + 100, top + 51), r = (min(200, 103) − 60) / 2 = 21.
    // Two equal values: the upper half palette 0 (red), the lower half palette 1 (green).
    auto chart = MakeChart();
    chart->SetChartType(4);
    for (int id = 0; id < 4; ++id) {
        chart->AddPoint(id, 1, 1.0);
        chart->AddPoint(id, 2, 1.0);
    }
    // 50 characters in a 200-pixel caption: maxChars = 200 / (12 / 2 − 1) = 40, the last four " ...".
    chart->SetSeriesName(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
    const QImage image = Render(*chart);
    const QPoint centres[] = {{105, 54}, {305, 54}, {105, 173}, {305, 173}};
    for (const QPoint& c : centres) {
        SCOPED_TRACE(c.x() * 1000 + c.y());
        EXPECT_EQ(At(image, c.x(), c.y() - 19), kPalette[0]);
        EXPECT_EQ(At(image, c.x() + 10, c.y() - 5), kPalette[0]);
        EXPECT_EQ(At(image, c.x(), c.y() + 19), kPalette[1]);
        EXPECT_EQ(At(image, c.x() - 10, c.y() + 5), kPalette[1]);
        // Outside the circle, away from the slice labels that stand right of the centre.
        for (QPoint outside : {QPoint(-24, 0), QPoint(-17, -17), QPoint(-17, 17), QPoint(24, -3)})
            EXPECT_EQ(At(image, c.x() + outside.x(), c.y() + outside.y()), kWhite) << outside.x() << "," << outside.y();
    }
    // Caption of the first cell: (5, min(122 − 16, 54 + 21 + 16), 205, 122) = (5, 91, 205, 122).
    QImage alone(image.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        platform::qt::ImageDC dc(alone);
        dc.SetBkMode(TRANSPARENT);
        CFont font;
        font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS, PROOF_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, "Arial");
        SelectionGuard useFont(dc, font);
        CRect rect(5, 91, 205, 122);
        dc.DrawText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij ...", &rect, DT_CENTER | DT_SINGLELINE);
    }
    EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(5, 91), QPoint(204, 121))));
    EXPECT_GT(InkIn(alone, QRect(QPoint(5, 91), QPoint(204, 121))), 0);
}

TEST_F(ChartPaint, AWrappedNameWithoutRoomForItsLastLineEndsInAnEllipsis) {
    // 85 pixels high: the plot is 74 high, room for 45 pixels of entries: two
    // lines of a name that wants three.
    auto chart = MakeChart(410, 85);
    chart->AddPoint(0, 1, 1.0);
    chart->SetSeriesName(0, "Break-Even analysis of 30 chars");
    const QImage image = Render(*chart);
    // Box from y 8 (centred), lx 290: lines at 8 + 27 and 8 + 44.
    EXPECT_EQ(At(image, 290, 8), kBlack);
    EXPECT_EQ(At(image, 290, 8 + 68 - 1), kBlack);
    const struct {
        int y;
        const char* text;
    } lines[] = {{35, "Break-Even a"}, {52, "nalysis  ..."}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.text);
        const QImage alone = LegendTextAlone(image.size(), 330, l.y, l.text);
        EXPECT_TRUE(SameIn(image, alone, QRect(QPoint(330, l.y), QPoint(398, l.y + 11))));
    }
}

TEST_F(ChartPaint, TheLegendBoxNeverStartsBelow38Point2PercentOfTheInnerHeight) {
    // No series: box and heading only, 29 pixels high. Centring would put it
    // at 3 + (238 - 29) / 2 = 107; the cap is trunc(238 × 0.382) = 90.
    auto chart = MakeChart();
    const QImage image = Render(*chart);
    const int left = 405 - 88 + 5;
    EXPECT_EQ(At(image, left, 89), kWhite);
    EXPECT_EQ(At(image, left, 90), kBlack);
    EXPECT_EQ(At(image, left, 90 + 28), kBlack);
    EXPECT_EQ(At(image, left, 90 + 29), kWhite);
    EXPECT_EQ(At(image, 399, 100), kBlack);
    EXPECT_EQ(CountIn(image, image.rect(), kUnpainted), 0);
}

TEST_F(ChartPaint, MarkersOfWidth3AndSize2) {
    struct Case {
        int kind;
        std::vector<QPoint> inside;  // relative to the marker's centre
        std::vector<QPoint> outside;
    };
    const std::vector<Case> cases = {
        {2, {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}, {0, 0}, {-6, 0}, {3, 4}}, {{-9, 0}, {9, 0}, {0, -9}, {0, 9}, {8, 8}}},
        {1, {{0, -6}, {6, 6}, {-6, 6}, {0, 2}, {0, 6}}, {{-6, -4}, {6, -4}, {0, -9}, {0, 9}}},
        {4, {{0, 0}, {-6, 0}, {0, -6}, {4, 0}, {0, 4}}, {{8, 0}, {0, 8}, {-8, -8}, {-9, 0}}},
        {8, {{0, -6}, {6, 0}, {0, 6}, {-6, 0}, {0, 0}, {2, 2}}, {{-5, -5}, {5, 5}, {0, -9}, {9, 0}}},
        {0, {}, {{0, 0}, {6, 6}}},
        {3, {}, {{0, 0}, {6, 6}}},
        {5, {}, {{0, 0}}},
        {7, {}, {{0, 0}}},
    };
    ChartProbe chart;
    chart.AddPoint(0, 0, 0.0);
    CDataSeries* series = chart.FindSeries(0);
    series->SetColor(RGB(255, 0, 0));
    series->SetWidth(3);
    series->SetMarkerSize(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        series->SetMarker(c.kind);
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::qt::ImageDC dc(image);
            chart.DrawMarker(dc, series, 30, 30);
        }
        for (QPoint p : c.inside) EXPECT_EQ(At(image, 30 + p.x(), 30 + p.y()), kRed) << p.x() << "," << p.y();
        for (QPoint p : c.outside) EXPECT_EQ(At(image, 30 + p.x(), 30 + p.y()), kWhite) << p.x() << "," << p.y();
    }
}

TEST_F(ChartPaint, PieOfOneOneTwoInPaletteColoursCounterClockwiseFromThreeOClock) {
    auto chart = MakeChart();
    chart->SetChartType(4);
    chart->AddPoint(0, 1, 1.0);
    chart->AddPoint(0, 2, 1.0);
    chart->AddPoint(0, 3, 2.0);
    const QImage image = Render(*chart);
    EXPECT_EQ(CountIn(image, image.rect(), kUnpainted), 0);
    // One cell, the area (5, 3, 405, 241): centre (205, 114), radius (222 - 60) / 2 = 81.
    const int cx = 205, cy = 114, r = 81;
    EXPECT_EQ(At(image, cx + 40, cy - 40), kPalette[0]);  // first quarter, upper right
    EXPECT_EQ(At(image, cx - 40, cy - 40), kPalette[1]);  // second, upper left
    EXPECT_EQ(At(image, cx - 40, cy + 40), kPalette[2]);  // the half below
    EXPECT_EQ(At(image, cx + 40, cy + 40), kPalette[2]);
    EXPECT_EQ(At(image, cx + r + 3, cy), kWhite);
    EXPECT_EQ(At(image, cx, cy - r - 3), kWhite);
    // Labels at 45°, 135° and 270°, outside the rim.
    const int d = static_cast<int>(std::cos(M_PI / 4) * r);
    EXPECT_GT(InkIn(image, QRect(QPoint(cx + d, cy - d - 12), QPoint(cx + d + 12, cy - d - 1))), 0);
    EXPECT_GT(InkIn(image, QRect(QPoint(cx - d - 12, cy - d - 12), QPoint(cx - d - 1, cy - d - 1))), 0);
    EXPECT_GT(InkIn(image, QRect(QPoint(cx, cy + r), QPoint(cx + 12, cy + r + 11))), 0);
    EXPECT_EQ(InkIn(image, QRect(QPoint(cx + d, cy + d), QPoint(cx + d + 12, cy + d + 11))), 0);
    // Every slice drawn: no black remainder wedge.
    EXPECT_EQ(CountIn(image, QRect(QPoint(cx - r + 2, cy - r + 2), QPoint(cx + r - 2, cy + r - 2)), kBlack), 0);
}

TEST_F(ChartPaint, PieColoursStartAgainAfter23Slices) {
    auto chart = MakeChart();
    chart->SetChartType(4);
    for (int i = 0; i < 30; ++i) chart->AddPoint(0, i, 1.0);
    const QImage image = Render(*chart);
    const int cx = 205, cy = 114, r = 81;
    for (int i = 0; i < 30; ++i) {
        const double middle = (i + 0.5) / 30.0 * 2 * M_PI;
        const int x = cx + static_cast<int>(std::lround(std::cos(middle) * r * 0.7));
        const int y = cy - static_cast<int>(std::lround(std::sin(middle) * r * 0.7));
        EXPECT_EQ(At(image, x, y), kPalette[i % 23]) << "slice " << i;
    }
}

TEST_F(ChartPaint, SlicesTooThinToSeeLeaveABlackWedgeLabelledWithTheirNumber) {
    auto chart = MakeChart();
    chart->SetChartType(4);
    chart->AddPoint(0, 1, 1000.0);
    chart->AddPoint(0, 2, 3.0);
    const QImage image = Render(*chart);
    const int cx = 205, cy = 114, r = 81;
    // The first slice ends at 0.997 of the turn, one pixel below the 3 o'clock row.
    EXPECT_GT(CountIn(image, QRect(QPoint(cx + 40, cy), QPoint(cx + r - 1, cy + 2)), kBlack), 0);
    EXPECT_EQ(At(image, cx - 40, cy), kPalette[0]);
    EXPECT_GT(InkIn(image, QRect(QPoint(cx + r, cy), QPoint(cx + r + 20, cy + 11))), 0);
}

TEST_F(ChartPaint, PieWithoutShareOrRoomShowsOnlyItsCaption) {
    auto zero = MakeChart();
    zero->SetChartType(4);
    zero->AddPoint(0, 1, 2.0);
    zero->AddPoint(0, 2, -2.0);
    zero->SetSeriesName(0, "Null");
    const QImage zeroImage = Render(*zero);
    const QRect disc(QPoint(205 - 81, 114 - 81), QPoint(205 + 81, 114 + 81));
    EXPECT_EQ(CountIn(zeroImage, disc, kWhite), disc.width() * disc.height());
    // The caption stands 16 pixels below the circle that is not drawn.
    EXPECT_GT(InkIn(zeroImage, QRect(QPoint(5, 114 + 81 + 16), QPoint(404, 240))), 0);

    // 40 series: cells of 57 × 39 pixels, far too small for a circle.
    auto crowded = MakeChart();
    crowded->SetChartType(4);
    for (int id = 0; id < 40; ++id) crowded->AddPoint(id, 1, 1.0);
    const QImage crowdedImage = Render(*crowded);
    EXPECT_EQ(CountIn(crowdedImage, crowdedImage.rect(), kPalette[0]), 0);
    EXPECT_EQ(CountIn(crowdedImage, crowdedImage.rect(), kUnpainted), 0);
    EXPECT_GT(InkIn(crowdedImage, QRect(QPoint(6, 4), QPoint(61, 41))), 0);  // the first cell's caption
}

TEST_F(ChartPaint, TwoPaintsGiveTheSameImage) {
    auto chart = MakeBreakEvenChart();
    const QImage first = Render(*chart);
    const QImage second = Render(*chart);
    EXPECT_EQ(first, second);
    chart->SetChartType(4);
    EXPECT_EQ(Render(*chart), Render(*chart));
}

TEST_F(ChartPaint, AnOtherChartKindPaintsNothingOfItsOwn) {
    auto chart = MakeBreakEvenChart();
    chart->SetChartType(2);
    const QImage image = Render(*chart);
    EXPECT_EQ(CountIn(image, image.rect(), kUnpainted), image.width() * image.height());
}

TEST_F(ChartPaint, ExtremeValuesStillDrawInsideThePlot) {
    auto chart = MakeChart();
    chart->AddPoint(0, std::numeric_limits<int>::min(), -1e300);
    chart->AddPoint(0, 0, 0.0);
    chart->AddPoint(0, std::numeric_limits<int>::max(), 1e300);
    chart->AddPoint(1, 5, 1e308);
    chart->AddPoint(1, 6, -1e308);
    chart->SetSeriesColor(0, RGB(0, 0, 255));
    chart->SetSeriesColor(1, RGB(255, 0, 0));
    chart->SetSeriesMarker(0, 4);
    chart->SetYDivisions(100);
    chart->SetTitle("Extrem");
    const QImage image = Render(*chart);
    EXPECT_EQ(CountIn(image, image.rect(), kUnpainted), 0);
    EXPECT_EQ(At(image, 0, 0), kBlack);
    EXPECT_GT(CountIn(image, image.rect(), kBlue), 50);
    EXPECT_GT(CountIn(image, image.rect(), kRed), 50);
}

TEST_F(ChartPaint, EveryPointOnOneXOrEveryYZeroDrawsOnTheMiddle) {
    auto sameX = MakeChart();
    sameX->AddPoint(0, 5, 0.0);
    sameX->AddPoint(0, 5, 35.0);
    sameX->SetSeriesColor(0, RGB(255, 0, 0));
    sameX->SetSeriesWidth(0, 1);
    sameX->SetSeriesMarker(0, 0);
    const QImage sameXImage = Render(*sameX);
    // No title: area (5, 3, 405, 241); plot (33, 3, 280, 217).
    const int middle = 33 + (280 - 33) / 2;
    EXPECT_EQ(At(sameXImage, middle, 150), kRed);
    EXPECT_EQ(CountIn(sameXImage, QRect(QPoint(34, 4), QPoint(279, 216)), kRed),
              CountIn(sameXImage, QRect(QPoint(middle, 4), QPoint(middle, 216)), kRed));

    auto zeroY = MakeChart();
    zeroY->AddPoint(0, -4, 0.0);
    zeroY->AddPoint(0, 0, 0.0);
    zeroY->SetSeriesColor(0, RGB(255, 0, 0));
    zeroY->SetSeriesWidth(0, 1);
    const QImage zeroYImage = Render(*zeroY);
    const int row = 217 - (217 - 3) / 2;
    EXPECT_EQ(At(zeroYImage, 100, row), kRed);
    EXPECT_EQ(CountIn(zeroYImage, QRect(QPoint(34, row), QPoint(278, row)), kRed), 279 - 34);
}

}  // namespace
