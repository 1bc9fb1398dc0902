/*
 * Scales the Windows base of 96 by the widget's pixel ratio, so 1.25 gives 120; without a widget
 * it stays 96.
 */
#include "platform/user/window/WindowDpi.h"

#include <cmath>

#include <QWidget>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

UINT GetDpiForWindow(HWND hwnd) {
    const QWidget* widget = platform::qt::WidgetOf(CWnd::FromHandle(hwnd));
    if (!widget) return 96;
    return static_cast<UINT>(std::lround(widget->devicePixelRatioF() * 96));
}
