#include "platform/user/window/SystemMetrics.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>

namespace {

COLORREF ColorRefOf(const QColor& color) {
    return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}

}  // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    // The sunken edge a 3-D border draws, as on Windows.
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    // The distance a press must travel before it counts as a drag: the desktop's.
    case SM_CXDRAG:
    case SM_CYDRAG: return QGuiApplication::styleHints()->startDragDistance();
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return 0;
        const QRect all = screen->virtualGeometry();
        return index == SM_XVIRTUALSCREEN    ? all.x()
               : index == SM_YVIRTUALSCREEN  ? all.y()
               : index == SM_CXVIRTUALSCREEN ? all.width()
                                             : all.height();
    }
    default: return 0;
    }
}

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    // The face dialogs and buttons are painted with.
    case COLOR_BTNFACE: return ColorRefOf(palette.color(QPalette::Active, QPalette::Window));
    case COLOR_HIGHLIGHT: return ColorRefOf(palette.color(QPalette::Active, QPalette::Highlight));
    case COLOR_GRAYTEXT: return ColorRefOf(palette.color(QPalette::Disabled, QPalette::WindowText));
    // Hot-tracked items and links: the palette's link colour.
    case COLOR_HOTLIGHT: return ColorRefOf(palette.color(QPalette::Active, QPalette::Link));
    default: return 0;
    }
}
