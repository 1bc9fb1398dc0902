// StretchDIBits in two steps, so a cache can keep the first: the source cut
// out and converted to a Qt image with the destination rectangle it covers,
// then the scaled drawing of it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "platform/gdi/wingdi.h"

namespace platform::qt {

struct DibBlit {
    int xDest, yDest, destWidth, destHeight;
    int xSrc, ySrc, srcWidth, srcHeight;
    const void* bits;
    const BITMAPINFO* info;
    UINT usage;
    DWORD rop;
};

// The number of source rows the blit covers, 0 when it draws nothing. With
// `picture` and `target` it also converts the covered source.
int BuildDibBlit(const DibBlit& blit, QImage* picture, QRectF* target);
void DrawDibPicture(QPainter& painter, const QRectF& target, const QImage& picture);
// Both steps at once, keeping nothing; without a painter only the row count.
int DrawDibBlit(QPainter* painter, const DibBlit& blit);

}  // namespace platform::qt
