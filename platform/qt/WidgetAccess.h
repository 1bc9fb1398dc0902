// Qt side of a CWnd, for the layer's own drawing and control code.
#pragma once

class QWidget;
class CWnd;

namespace platform::qt {

// The native widget of a window, or null when it has none.
QWidget* WidgetOf(const CWnd* wnd);

// True while `widget` is inside its own paint event, the only time Qt lets a
// painter open on it.
bool IsPainting(const QWidget* widget);

}  // namespace platform::qt
