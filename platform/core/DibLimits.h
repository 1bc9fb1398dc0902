// The one bound on picture size shared by every reader that makes a packed DIB
// and by the blitter that draws it, so whatever decodes can also be drawn.
//
// The banner area is 79 x 550 pixels (43,450); 2^24 pixels (about 16.8
// million) is nearly 400 times that and still takes a 12-megapixel photograph
// (4000 x 3000) or a 4K screenshot. At that size a 32-bit block is 64 MB, the
// blitter's 32-bit copy another 64 MB and libjpeg's coefficient buffer for a
// progressive colour picture 96 MB: a few hundred MB at worst, where without
// the bound a small file could claim gigabytes.
#pragma once

constexpr long long DIB_MAX_PIXELS = 1LL << 24;

// True for a positive size of at most DIB_MAX_PIXELS pixels.
constexpr bool DibFitsPixelBound(long long width, long long height) {
    return width > 0 && height > 0 && width <= DIB_MAX_PIXELS && height <= DIB_MAX_PIXELS / width;
}
