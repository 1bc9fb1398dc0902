// The cursor target the message translation keeps for SetCursor, which asks
// about "now".
#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "platform/user/input/Cursor.h"

namespace platform::qt {

// The standard cursor with the shape of a native widget's own cursor.
HCURSOR StandardCursorOf(const QCursor& cursor);

// While WM_SETCURSOR is being answered, SetCursor applies to `target`, the
// window under the pointer. While a button is held Qt keeps showing the
// cursor of the widget the press went to (`shown`), so it gets the shape too.
class CursorTargetScope {
public:
    CursorTargetScope(QWidget* target, QWidget* shown);
    ~CursorTargetScope();
    static QWidget* Current();
    // Gives the shape to the target and to the widget whose cursor is on screen.
    static void Apply(const QCursor& cursor);

private:
    QPointer<QWidget> m_previousTarget;
    QPointer<QWidget> m_previousShown;
};

}  // namespace platform::qt
