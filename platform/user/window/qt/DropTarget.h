// Drag events of a hosted widget: files for a window that accepts them.
#pragma once

class QEvent;
class QWidget;

namespace platform::qt {

// Takes drag enter, move and drop events that carry local files over a window
// that accepts files (or a child of one); true when it took the event.
bool HandleFileDrag(QWidget* widget, QEvent* event);

}  // namespace platform::qt
