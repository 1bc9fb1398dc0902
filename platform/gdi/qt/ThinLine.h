// Lines of a one-pixel solid pen, drawn pixel by pixel as GDI draws them: no
// end pixel, and one device pixel wide at scales that are no whole number.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QVector>

#include "platform/core/GdiTypes.h"

namespace platform::qt {

bool IsThinSolid(const LOGPEN& logPen);

// The device in the painter's coordinates, with a margin: lines reaching far
// beyond it are cut to it first.
QRectF ReachOf(const QPainter& painter);

// Cuts the segment to the box; false when nothing of it is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRectF& box);

// The pixels from (x0, y0) towards (x1, y1), without the end pixel, as runs along the rows.
QVector<QRect> LineRuns(int x0, int y0, int x1, int y1);

// A one-pixel line from (x0, y0) towards (x1, y1), without the end pixel.
void DrawThinLine(QPainter& painter, const QColor& color, int x0, int y0, int x1, int y1);

}  // namespace platform::qt
