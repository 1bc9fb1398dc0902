// The clip region as drawing code asks for it: what a window's paint does not
// cover needs no drawing.
#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"

BOOL CDC::RectVisible(const RECT* rect) const {
    const Impl& dc = Native();
    if (!rect || !dc.Painter()) return FALSE;
    const long long left = std::min(rect->left, rect->right), right = std::max(rect->left, rect->right);
    const long long top = std::min(rect->top, rect->bottom), bottom = std::max(rect->top, rect->bottom);
    if (left == right || top == bottom) return FALSE;
    if (!dc.paintRegion) return TRUE;
    // The region lies under the viewport origin; far-off rectangles are cut to what an int holds.
    auto bound = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    const QRect area(QPoint(bound(left + dc.viewportOrg.x), bound(top + dc.viewportOrg.y)),
                     QPoint(bound(right + dc.viewportOrg.x) - 1, bound(bottom + dc.viewportOrg.y) - 1));
    return dc.paintRegion->intersects(area) ? TRUE : FALSE;
}
