// The keyboard focus.
#include <QApplication>
#include <QWidget>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

CWnd* CWnd::SetFocus() {
    // Read before the focus moves, because afterwards GetFocus could already name this window
    // instead of the one that lost it.
    CWnd* previous = GetFocus();
    if (QWidget* widget = platform::qt::WidgetOf(this)) widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() { return platform::qt::WindowOf(QApplication::focusWidget()); }
