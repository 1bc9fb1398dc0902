// Draws an image's source rectangle scaled into the destination rectangle.
#pragma once

#include "platform/gdi/wingdi.h"

class CDC;
class TBitmap_Base;
class CDibDrawCache;

// A null context draws nothing; an image without a block draws nothing.
// TRUE when the blit drew something. With a cache, the image is converted and
// scaled only when it or the rectangles changed since the cache last drew.
BOOL DrawDib(CDC* dc, const RECT& dest, const RECT& src, const TBitmap_Base* image, DWORD rop,
             CDibDrawCache* cache = nullptr);
