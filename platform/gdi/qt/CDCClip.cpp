// The clip region as drawing code asks for it: what a window's paint does not
// cover needs no drawing.
#include <algorithm>
#include <cmath>

#include <QPaintDevice>

#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"

BOOL CDC::RectVisible(const RECT* rect) const {
    const Impl& dc = Native();
    if (!rect || !dc.Painter()) return FALSE;
    const long long left = std::min(rect->left, rect->right), right = std::max(rect->left, rect->right);
    const long long top = std::min(rect->top, rect->bottom), bottom = std::max(rect->top, rect->bottom);
    if (left == right || top == bottom) return FALSE;
    if (!dc.paintRegion) return TRUE;
    // On a screen scaled by a fraction, two rectangles that only touch can
    // share a device pixel; the one beside the painted part reaches into it.
    const qreal scale = dc.Painter()->device()->devicePixelRatio();
    const long long reach = scale == std::floor(scale) ? 0 : 1;
    // The region lies under the viewport origin; far-off rectangles are cut to what an int holds.
    auto bound = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    const QRect area(QPoint(bound(left - reach + dc.viewportOrg.x), bound(top - reach + dc.viewportOrg.y)),
                     QPoint(bound(right + reach + dc.viewportOrg.x) - 1, bound(bottom + reach + dc.viewportOrg.y) - 1));
    return dc.paintRegion->intersects(area) ? TRUE : FALSE;
}
