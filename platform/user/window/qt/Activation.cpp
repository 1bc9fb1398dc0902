/*
 * Brings the top-level window around a handle to the front, restoring it first when minimized;
 * without a widget it reports FALSE.
 */
#include "platform/user/window/Activation.h"

#include <QWidget>

#include "platform/user/window/qt/WidgetAccess.h"

BOOL SetForegroundWindow(HWND hwnd) {
    QWidget* widget = platform::qt::WidgetOf(CWnd::FromHandle(hwnd));
    if (!widget) return FALSE;
    QWidget* window = widget->window();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    return TRUE;
}
