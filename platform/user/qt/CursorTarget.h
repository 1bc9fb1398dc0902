// The cursor target the message translation keeps for SetCursor, which asks
// about "now".
#pragma once

#include <QPointer>
#include <QWidget>

namespace platform::qt {

// While WM_SETCURSOR is being answered, SetCursor applies to this widget.
class CursorTargetScope {
public:
    explicit CursorTargetScope(QWidget* widget);
    ~CursorTargetScope();
    static QWidget* Current();

private:
    QPointer<QWidget> m_previous;
};

}  // namespace platform::qt
