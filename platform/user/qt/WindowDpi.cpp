#include "WindowDpi.h"

#include <QWidget>

#include <cmath>

#include "CWnd.h"
#include "qt/WidgetAccess.h"

UINT GetDpiForWindow(HWND hwnd) {
    const QWidget* widget = platform::qt::WidgetOf(CWnd::FromHandle(hwnd));
    if (!widget) return 96;
    return static_cast<UINT>(std::lround(widget->devicePixelRatioF() * 96));
}
