// The rasterizer of one-pixel lines: which pixels a line covers, how far
// lines are cut before they are walked, and that a line drawn at a scale
// that is no whole number stays one device pixel wide.
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include "platform/gdi/qt/ThinLine.h"

namespace {

using platform::qt::ClipSegment;
using platform::qt::DrawThinFrame;
using platform::qt::DrawThinLine;
using platform::qt::LineRuns;

using Pixel = std::pair<int, int>;

std::set<Pixel> PixelsOf(const QVector<QRect>& runs) {
    std::set<Pixel> pixels;
    for (const QRect& run : runs) {
        EXPECT_EQ(run.height(), 1) << "a run spans one row";
        for (int x = run.left(); x <= run.right(); ++x) pixels.insert({x, run.top()});
    }
    return pixels;
}

// A device that keeps paths, as a PDF or SVG generator does, and counts what it is asked to draw.
class VectorEngine : public QPaintEngine {
public:
    VectorEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return SVG; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) penWidth = state.pen().widthF();
    }
    void drawRects(const QRect*, int count) override { rects += count; }
    void drawRects(const QRectF*, int count) override { rects += count; }
    void drawLines(const QLine*, int count) override { lines += count; }
    void drawLines(const QLineF* l, int count) override {
        lines += count;
        last = l[count - 1];
    }
    void drawPath(const QPainterPath&) override { ++paths; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++paths; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++paths; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++paths; }

    int rects = 0, lines = 0, paths = 0;
    double penWidth = 0;
    QLineF last;
};

class VectorDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable VectorEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return 800;
        case PdmHeight: return 600;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth: return 24;
        default: return 0;
        }
    }
};

}  // namespace

TEST(ThinLine, OnAVectorDeviceALineIsOneStrokedLineOfThePensWidth) {
    VectorDevice device;
    {
        QPainter painter(&device);
        // The page scale of a PDF: 96 units to the inch on 1200 dots.
        painter.scale(12.5, 12.5);
        DrawThinLine(painter, Qt::black, 10, 10, 310, 95);
    }
    EXPECT_EQ(device.engine.lines, 1);
    EXPECT_EQ(device.engine.rects, 0);
    EXPECT_EQ(device.engine.paths, 0);
    EXPECT_DOUBLE_EQ(device.engine.penWidth, 1.0);
    // Between the centres of the end pixels.
    EXPECT_EQ(device.engine.last, QLineF(10.5, 10.5, 310.5, 95.5));

    // The same line on an image is pixels, drawn as runs of rectangles.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawThinLine(painter, Qt::black, 10, 10, 310, 95);
    }
    int inked = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 200; ++y) inked += image.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_EQ(inked, 300);
}

TEST(ThinLine, OnAVectorDeviceAFrameIsOneStrokedRectangle) {
    VectorDevice device;
    {
        QPainter painter(&device);
        DrawThinFrame(painter, Qt::black, 10, 20, 110, 70);
    }
    EXPECT_EQ(device.engine.rects, 1);
    EXPECT_EQ(device.engine.lines, 0);
    EXPECT_DOUBLE_EQ(device.engine.penWidth, 1.0);
}

TEST(ThinLine, WorkedLinesCoverTheirPixelsWithoutTheEndPixel) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<Pixel> pixels;
    };
    const Case cases[] = {
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {5, 0, 0, 0, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        // y = x / 3 rounds to 0, 0, 1 at x = 0, 1, 2.
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},
        // x = y / 3 the same way, upward.
        {0, 0, -1, -3, {{0, 0}, {0, -1}, {-1, -2}}},
        {2, 2, 2, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelsOf(LineRuns(c.x0, c.y0, c.x1, c.y1)), c.pixels)
            << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
}

TEST(ThinLine, EveryPixelLiesWithinHalfAPixelOfTheIdealLine) {
    std::mt19937 random(1215);
    std::uniform_int_distribution<int> coordinate(-60, 60);
    for (int i = 0; i < 500; ++i) {
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
        const std::set<Pixel> pixels = PixelsOf(LineRuns(x0, y0, x1, y1));
        const int dx = x1 - x0, dy = y1 - y0;
        ASSERT_EQ(static_cast<int>(pixels.size()), std::max(std::abs(dx), std::abs(dy)));
        if (pixels.empty()) continue;
        EXPECT_TRUE(pixels.count({x0, y0}));
        EXPECT_FALSE(pixels.count({x1, y1}));
        const bool alongX = std::abs(dx) >= std::abs(dy);
        for (const auto& [x, y] : pixels) {
            // One pixel per step along the major axis, at most half a pixel off in the other.
            const double off = alongX ? std::fabs(y0 + static_cast<double>(x - x0) * dy / dx - y)
                                      : std::fabs(x0 + static_cast<double>(y - y0) * dx / dy - x);
            EXPECT_LE(off, 0.5) << x0 << "," << y0 << " to " << x1 << "," << y1 << " at " << x << "," << y;
        }
    }
}

TEST(ThinLine, SegmentsAreCutToTheBoxOrDroppedWhenOutside) {
    const QRectF box(0, 0, 40, 20);
    double x0 = -10, y0 = 10, x1 = 50, y1 = 10;
    ASSERT_TRUE(ClipSegment(x0, y0, x1, y1, box));
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_DOUBLE_EQ(x1, 40);
    // The diagonal through (0, 0) and (20, 20) leaves the box at its bottom.
    x0 = -10, y0 = -10, x1 = 30, y1 = 30;
    ASSERT_TRUE(ClipSegment(x0, y0, x1, y1, box));
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_DOUBLE_EQ(y0, 0);
    EXPECT_DOUBLE_EQ(x1, 20);
    EXPECT_DOUBLE_EQ(y1, 20);
    x0 = -10, y0 = 30, x1 = 50, y1 = 30;
    EXPECT_FALSE(ClipSegment(x0, y0, x1, y1, box));
}

TEST(ThinLine, AtAFractionalScaleALineIsOneDevicePixelWide) {
    // 40 x 40 pixels at 1.5 device pixels per pixel.
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(1.5);
    {
        QPainter painter(&image);
        DrawThinLine(painter, Qt::black, 2, 3, 30, 17);
        DrawThinLine(painter, Qt::black, 5, 30, 35, 30);
    }
    // Every column the sloped line crosses holds one or two device pixels of
    // it (never a bead of three), and the horizontal one a single row.
    for (int x = 0; x < image.width(); ++x) {
        int sloped = 0, flat = 0;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) continue;
            if (y < 40) ++sloped;
            else ++flat;
        }
        EXPECT_LE(sloped, 1) << "column " << x;
        EXPECT_LE(flat, 1) << "column " << x;
    }
    int flatRows = 0;
    for (int y = 40; y < image.height(); ++y) flatRows += image.pixel(30, y) == qRgb(0, 0, 0);
    EXPECT_EQ(flatRows, 1);
}

TEST(ThinLine, LinesFarBeyondTheDeviceAreCutBeforeTheyAreWalked) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawThinLine(painter, Qt::black, -2000000000, 20, 2000000000, 20);
    }
    for (int x = 0; x < 40; ++x) EXPECT_EQ(image.pixel(x, 20), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(image.pixel(20, 19), qRgb(255, 255, 255));
}
