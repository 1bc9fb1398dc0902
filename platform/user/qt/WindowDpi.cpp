/*
 * Scales the 96 DPI baseline by the widget's pixel ratio: 1.5 gives 144, and no widget gives 96.
 */
#include "platform/user/WindowDpi.h"

#include <cmath>

#include <QWidget>

#include "platform/user/CWnd.h"
#include "platform/user/qt/WidgetAccess.h"

UINT GetDpiForWindow(HWND hwnd) {
    const QWidget* widget = platform::qt::WidgetOf(CWnd::FromHandle(hwnd));
    if (!widget) return 96;
    return static_cast<UINT>(std::lround(widget->devicePixelRatioF() * 96));
}
