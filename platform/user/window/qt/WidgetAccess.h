// Qt side of a CWnd, for the layer's own drawing and control code.
#pragma once

#include <QPoint>
#include <QRegion>

class QWidget;
class CWnd;

namespace platform::qt {

// The native widget of a window, or null when it has none.
QWidget* WidgetOf(const CWnd* wnd);

// The window that owns a native widget, or null.
CWnd* WindowOf(const QWidget* widget);

// True while `widget` is inside its own paint event, the only time Qt lets a
// painter open on it.
bool IsPainting(const QWidget* widget);
// While painting: the part of the widget marked for painting, in its own coordinates.
QRegion PaintRegion(const QWidget* widget);
// A window that erases its background itself and paints all of its client
// area needs nothing painted under it, from its next paint on.
void SetPaintsAllOfItself(QWidget* widget);

// Where the window's client area starts inside its widget: (2, 2) for a window
// with a sunken client edge, whose frame is not part of the client area; a
// paint device context translates by this so client coordinates start at 0.
QPoint ClientOrigin(const QWidget* widget);

// The widget is going away: its window, if any, loses its handle.
void ForgetWidget(QWidget* widget);

}  // namespace platform::qt
