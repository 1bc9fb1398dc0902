// StretchDIBits in two steps, so a cache can keep the first: the source cut
// out as a Qt image with the destination rectangle it covers, then the scaled
// drawing of it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "wingdi.h"

namespace platform::qt {

struct DibBlit {
    int xDest, yDest, destWidth, destHeight;
    int xSrc, ySrc, srcWidth, srcHeight;
    const void* bits;
    const BITMAPINFO* info;
    UINT usage;
    DWORD rop;
};

// The covered source, drawn over `target` and flipped there as the flags say.
// Where Qt reads the DIB's own pixel layout the image shares the DIB's memory
// instead of copying it: it is valid only while those bits are.
struct DibPicture {
    QImage image;
    QRectF target;
    bool mirrorX = false;
    bool mirrorY = false;
};

// The number of source rows the blit covers, 0 when it draws nothing. With
// `picture` it also cuts out the covered source.
int BuildDibBlit(const DibBlit& blit, DibPicture* picture);
void DrawDibPicture(QPainter& painter, const DibPicture& picture);

}  // namespace platform::qt
