/*
 * Blits an image's packed DIB to a device context, either straight through StretchDIBits or
 * through the caller's cache, which takes the same arguments plus the block's serial.
 */
#include "image/DrawDib.h"

#include "image/TBitmap_Base.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DibDrawCache.h"

BOOL DrawDib(CDC* dc, const RECT& dest, const RECT& src, const TBitmap_Base* image, DWORD rop, CDibDrawCache* cache) {
    if (!image || !image->m_hDib) return FALSE;
    // A null dc still goes on to the blit, with a null HDC, and the result is left to that call.
    HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (cache) {
        const int drawn =
            cache->StretchDIBits(hdc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left,
                                 src.top, src.right - src.left, src.bottom - src.top, image->m_pBits,
                                 image->m_pBitmapInfo, DIB_RGB_COLORS, rop, GlobalBlockSerial(image->m_hDib));
        return drawn != 0 ? TRUE : FALSE;
    }
    const int drawn = StretchDIBits(hdc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left,
                                    src.top, src.right - src.left, src.bottom - src.top, image->m_pBits,
                                    image->m_pBitmapInfo, DIB_RGB_COLORS, rop);
    return drawn != 0 ? TRUE : FALSE;
}
