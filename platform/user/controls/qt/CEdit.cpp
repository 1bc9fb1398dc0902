/*
 * Reads the selection from the QLineEdit behind the control and gives 0 and 0 without one.
 */
#include "platform/user/controls/CEdit.h"

#include <QLineEdit>

#include "platform/user/window/qt/WidgetAccess.h"

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    const auto* edit = qobject_cast<const QLineEdit*>(platform::qt::WidgetOf(this));
    if (!edit) return;
    // With nothing selected Qt's selectionStart is -1, so the cursor position is used.
    if (!edit->hasSelectedText()) {
        start = end = edit->cursorPosition();
        return;
    }
    start = edit->selectionStart();
    end = edit->selectionEnd();
}
