// Lines of a one-pixel solid pen. On raster devices (windows, images) they
// are drawn pixel by pixel as GDI draws them: no end pixel, and one device
// pixel wide at scales that are no whole number. On vector devices (PDF,
// SVG, printer pages) a line is a line: one stroked path of the pen's width
// between the centres of its end pixels, straight however it is printed or
// zoomed.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QVector>

#include "platform/core/GdiTypes.h"

namespace platform::qt {

bool IsThinSolid(const LOGPEN& logPen);

// True for devices that are grids of pixels, false for those that keep paths.
bool IsRasterDevice(const QPainter& painter);

// The outline of a one-pixel pen around left..right-1, top..bottom-1, as
// four runs of pixels or, on a vector device, as one stroked rectangle.
void DrawThinFrame(QPainter& painter, const QColor& color, int left, int top, int right, int bottom);

// The device in the painter's coordinates, with a margin: lines reaching far
// beyond it are cut to it first.
QRectF ReachOf(const QPainter& painter);

// Cuts the segment to the box; false when nothing of it is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRectF& box);

// The pixels from (x0, y0) towards (x1, y1), without the end pixel, as runs along the rows.
QVector<QRect> LineRuns(int x0, int y0, int x1, int y1);

// A one-pixel line from (x0, y0) towards (x1, y1), without the end pixel on raster devices.
void DrawThinLine(QPainter& painter, const QColor& color, int x0, int y0, int x1, int y1);

}  // namespace platform::qt
