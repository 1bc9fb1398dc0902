// Draws an image's source rectangle scaled into the destination rectangle.
#pragma once

#include "wingdi.h"

class CDC;
class TBitmap_Base;

// A null context draws nothing; an image without a block draws nothing.
// TRUE when the blit drew something.
BOOL DrawDib(CDC* dc, const RECT& dest, const RECT& src, const TBitmap_Base* image, DWORD rop);
