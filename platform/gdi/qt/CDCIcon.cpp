// DrawIcon lives apart from the rest of CDC so that only programs that draw
// icons need the window half's icon pictures.
#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/IconAccess.h"

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (!icon) return FALSE;
    const QPixmap picture = platform::qt::PixmapOfIcon(icon);
    if (picture.isNull()) return FALSE;
    if (QPainter* painter = Native().Painter()) painter->drawPixmap(x, y, picture);
    return TRUE;
}
