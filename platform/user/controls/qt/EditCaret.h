// A key's release in a single-line edit. Qt's edit restarts its caret's blink
// on every release and repaints the caret, and with it the edit's whole frame,
// although the key's press has just shown the caret; a Windows edit does
// nothing on a release. The release still reaches the edit; only its repaint
// is left out, and only while the caret the press showed is still on screen.
#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace platform::qt {

// Hands a key event to the widget's own handling (`native`), an edit's
// release without the repaint of a caret that is shown already.
void DeliverKeyToControl(QWidget* widget, QKeyEvent* event, const std::function<void()>& native);

}  // namespace platform::qt
