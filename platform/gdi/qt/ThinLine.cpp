/*
 * Draws solid lines and frames one unit wide, by one of two routes that IsRasterDevice picks.
 * Vector devices get a single stroked path through pixel centres; raster devices get filled
 * rectangles that cover whole pixels. DrawThinLine first cuts a far-reaching line to ReachOf with
 * ClipSegment, then tries the device-pixel walk for fractional scales, then the plain horizontal
 * and vertical cases, and last the general walk of LineRuns. Pen, brush and transform changes stay
 * inside a PainterStateGuard.
 */
#include "platform/gdi/qt/ThinLine.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QPen>

#include "platform/gdi/qt/PainterStateGuard.h"

namespace platform::qt {

// Widths of 0 and below count as thin, just as 1 does.
bool IsThinSolid(const LOGPEN& logPen) {
    return (logPen.lopnStyle == PS_SOLID || logPen.lopnStyle == PS_INSIDEFRAME) && logPen.lopnWidth.x <= 1;
}

bool IsRasterDevice(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    // Without an engine the painter counts as raster, as does each engine type not listed below.
    if (!engine) return true;
    switch (engine->type()) {
    case QPaintEngine::Pdf:
    case QPaintEngine::SVG:
    case QPaintEngine::Picture:
    case QPaintEngine::MacPrinter:
    case QPaintEngine::Windows: return false;
    default: return true;
    }
}

// Treats the segment as start + t * (dx, dy) with t in 0..1 and narrows t0..t1 at each box edge.
// From x 0 to 100 with a box from 20 to 60, the left edge gives t0 = 0.2 and the right edge t1 =
// 0.6, so 20..60 is left. On false the end points are unchanged.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRectF& box) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0 - box.left(), box.right() - x0, y0 - box.top(), box.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: dividing would fail, so the segment is either wholly outside it
        // or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // The start is copied because x0 and y0 are overwritten before the new end is worked out from
    // them.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

QRectF ReachOf(const QPainter& painter) {
    constexpr double kMargin = 1024;
    const QPaintDevice* device = painter.device();
    const QRectF deviceRect(0, 0, device ? device->width() : 0, device ? device->height() : 0);
    // The margin is added after mapping back, so it is 1024 painter units at whatever zoom.
    return painter.transform().inverted().mapRect(deviceRect).adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

// Bresenham's walk, joining neighbours on a row into one rectangle. From (0, 0) to (4, 2) it gives
// x 0 on row 0, x 1..2 on row 1 and x 3 on row 2. Equal end points give no runs, and a steep line
// gives about one run per pixel.
QVector<QRect> LineRuns(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    QVector<QRect> runs;
    runs.reserve(std::max(dx, -dy));
    // dy is held negative, so one sum carries both errors; long long leaves room for doubling it
    // below.
    long long err = dx + dy;
    int x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        if (!runs.isEmpty() && runs.back().top() == y && runs.back().right() + 1 == x) {
            runs.back().setRight(x);
        } else if (!runs.isEmpty() && runs.back().top() == y && runs.back().left() - 1 == x) {
            // Lines walked leftwards grow their run at its left end.
            runs.back().setLeft(x);
        } else {
            runs.append(QRect(x, y, 1, 1));
        }
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return runs;
}

namespace {

void FillRuns(QPainter& painter, const QColor& color, const QVector<QRect>& runs) {
    const PainterStateGuard keepState(painter);
    // An outline would widen the rectangles beyond their pixels.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(runs);
}

// At a scale that is no whole number a pixel covers one device pixel or two by
// turns, and a line walked in pixels would bead; there it is walked in device
// pixels, one device pixel wide, between the device pixels at the centres of
// its end pixels. False where the scale is whole (or the painter turns).
bool DrawThinLineInDevicePixels(QPainter& painter, const QColor& color, int x0, int y0, int x1, int y1) {
    const QPaintDevice* device = painter.device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    if (ratio <= 0 || ratio == std::floor(ratio) || painter.transform().type() > QTransform::TxScale) return false;
    // Maps painter units to device pixels. At ratio 1.5 with no other transform, pixel 1 has its
    // centre at 1.5 * 1.5 = 2.25 and so starts in device pixel 2.
    const QTransform toDevice = painter.transform() * QTransform::fromScale(ratio, ratio);
    const auto deviceCentre = [&toDevice](int x, int y) {
        const QPointF centre = toDevice.map(QPointF(x + 0.5, y + 0.5));
        return QPoint(static_cast<int>(std::floor(centre.x())), static_cast<int>(std::floor(centre.y())));
    };
    const QPoint from = deviceCentre(x0, y0);
    const QPoint to = deviceCentre(x1, y1);
    const PainterStateGuard keepState(painter);
    // Cancels the device's own ratio, so that one unit of the runs is one device pixel.
    painter.setTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    FillRuns(painter, color, LineRuns(from.x(), from.y(), to.x(), to.y()));
    return true;
}

// A pen of one unit whose square ends reach half a unit beyond the centres,
// so a line covers its end pixels whole and two lines meeting at a corner close it.
QPen VectorPen(const QColor& color) {
    QPen pen(color);
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

void DrawThinFrame(QPainter& painter, const QColor& color, int left, int top, int right, int bottom) {
    // Widened before subtracting, so that far-apart edges cannot overflow an int.
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(bottom) - top;
    if (!IsRasterDevice(painter)) {
        const PainterStateGuard keepState(painter);
        painter.setPen(VectorPen(color));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a unit so that the stroke stays within the frame: for 0..10 the path runs
        // from 0.5 to 9.5 and its ink covers 0 to 10.
        painter.drawRect(QRectF(left + 0.5, top + 0.5, width - 1, height - 1));
        return;
    }
    painter.fillRect(QRectF(left, top, width, 1), color);
    painter.fillRect(QRectF(left, bottom - 1, width, 1), color);
    painter.fillRect(QRectF(left, top, 1, height), color);
    painter.fillRect(QRectF(right - 1, top, 1, height), color);
}

void DrawThinLine(QPainter& painter, const QColor& color, int x0, int y0, int x1, int y1) {
    const QRectF reach = ReachOf(painter);
    double fx0 = x0, fy0 = y0, fx1 = x1, fy1 = y1;
    // Lines within reach keep their exact ends; cutting the others bounds the number of pixels
    // walked. The vector route uses the unrounded cut, the raster route the rounded one.
    if (!reach.contains(x0, y0) || !reach.contains(x1, y1)) {
        if (!ClipSegment(fx0, fy0, fx1, fy1, reach)) return;
        x0 = static_cast<int>(std::lround(fx0));
        y0 = static_cast<int>(std::lround(fy0));
        x1 = static_cast<int>(std::lround(fx1));
        y1 = static_cast<int>(std::lround(fy1));
    }
    // Must precede the vector route, where square caps would turn a line without length into a
    // dot.
    if (x0 == x1 && y0 == y1) return;
    if (!IsRasterDevice(painter)) {
        const PainterStateGuard keepState(painter);
        painter.setPen(VectorPen(color));
        painter.drawLine(QPointF(fx0 + 0.5, fy0 + 0.5), QPointF(fx1 + 0.5, fy1 + 0.5));
        return;
    }
    // Comes before the shortcuts below, which fill whole painter units and would vary in thickness
    // at a fractional scale.
    if (DrawThinLineInDevicePixels(painter, color, x0, y0, x1, y1)) return;
    if (y0 == y1) {
        // Going left, the rectangle starts one past the end pixel: from 5 to 2 it fills 3, 4 and
        // 5.
        const int from = x0 < x1 ? x0 : x1 + 1;
        painter.fillRect(QRect(from, y0, std::abs(x1 - x0), 1), color);
        return;
    }
    if (x0 == x1) {
        const int from = y0 < y1 ? y0 : y1 + 1;
        painter.fillRect(QRect(x0, from, 1, std::abs(y1 - y0)), color);
        return;
    }
    // Runs of pixels as rectangles, not points: Qt draws a one-wide point as
    // one device pixel whatever the scale, a rectangle scales with the window.
    FillRuns(painter, color, LineRuns(x0, y0, x1, y1));
}

}  // namespace platform::qt
