// StretchDIBits for a picture that is drawn again and again at one size: the
// first blit converts and scales the source once and keeps the result, later
// blits of the same picture with the same rectangles only copy those pixels.
// The picture is known by an id its owner gives (the serial of its global
// memory block): a new id, other rectangles or other pixel pointers prepare
// it again. Its pixels must not change while it keeps its id.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/wingdi.h"

class CDibDrawCache {
public:
    CDibDrawCache();
    ~CDibDrawCache();
    CDibDrawCache(const CDibDrawCache&) = delete;
    CDibDrawCache& operator=(const CDibDrawCache&) = delete;

    // As StretchDIBits; an id of 0 means "unknown picture": nothing is kept.
    int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop,
                      std::uint64_t pictureId);
    void Clear();
    // How often a picture was converted and scaled (for tests and benchmarks).
    long PreparedCount() const { return m_prepared; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    long m_prepared = 0;
};
