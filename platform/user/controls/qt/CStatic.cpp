/*
 * Stores the icon handle, draws its pixmap if the widget is a QLabel, and hands back the previous
 * handle.
 */
#include "platform/user/controls/CStatic.h"

#include <QLabel>

#include "platform/gdi/qt/IconAccess.h"
#include "platform/user/window/qt/WidgetAccess.h"

HICON CStatic::SetIcon(HICON icon) {
    const HICON previous = m_icon;
    m_icon = icon;
    if (auto* label = qobject_cast<QLabel*>(platform::qt::WidgetOf(this)))
        label->setPixmap(platform::qt::PixmapOfIcon(icon));
    return previous;
}
