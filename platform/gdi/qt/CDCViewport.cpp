// The viewport origin: drawing at (0, 0) lands at the origin, so a part
// drawn for a window of its own can be placed anywhere on a larger surface.
#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"

CPoint CDC::SetViewportOrg(int x, int y) {
    Impl& dc = Native();
    const CPoint previous(dc.viewportOrg);
    dc.viewportOrg = POINT{x, y};
    if (QPainter* painter = dc.Painter())
        painter->setWorldTransform(QTransform::fromTranslate(x, y) * dc.baseTransform);
    return previous;
}

CPoint CDC::GetViewportOrg() const { return CPoint(Native().viewportOrg); }
