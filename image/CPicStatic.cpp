/*
 * Keeps one picture loaded from a JPEG file and paints it scaled to the client area.
 * ReplacePicture swaps the picture and invalidates the control, and the WM_PAINT that follows
 * draws it through the cache.
 */
#include "image/CPicStatic.h"

#include "image/DrawDib.h"
#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/user/window/CPaintDC.h"

CPicStatic::CPicStatic() = default;

CPicStatic::~CPicStatic() {
    delete m_pBannerImage;
    m_pBannerImage = nullptr;
}

void CPicStatic::ReplacePicture(const char* path) {
    delete m_pBannerImage;
    m_pBannerImage = nullptr;
    // The new object takes over the memory block; a null handle leaves the pointer null.
    if (HGLOBAL dib = LoadJpegToDib(path)) m_pBannerImage = new _TDIB(dib);
    Invalidate(TRUE);
}

const MessageMap* CPicStatic::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnMessage<WM_PAINT, &CPicStatic::OnPaint>(),
        OnMessage<WM_MOUSEMOVE, &CPicStatic::OnMouseMove>(),
        OnMessage<WM_LBUTTONDOWN, &CPicStatic::OnLButtonDown>(),
        OnMessage<WM_SETFOCUS, &CPicStatic::OnSetFocus>(),
        OnMessage<WM_SETCURSOR, &CPicStatic::OnSetCursor>(),
    };
    static const MessageMap map{CStatic::GetMessageMap(), entries};
    return &map;
}

void CPicStatic::OnPaint() {
    if (!m_pBannerImage) {
        // Without a picture the cached image is dropped, and Default has to run before any
        // CPaintDC exists, since that would already validate the area to paint.
        m_drawCache.Clear();
        Default();
        return;
    }
    CPaintDC dc(this);
    const CRect source(0, 0, m_pBannerImage->m_nWidth, m_pBannerImage->m_nHeight);
    CRect destination;
    GetClientRect(&destination);
    DrawDib(&dc, destination, source, m_pBannerImage, SRCCOPY, &m_drawCache);
}

void CPicStatic::OnMouseMove(UINT, POINT) { Default(); }
void CPicStatic::OnLButtonDown(UINT, POINT) { Default(); }
void CPicStatic::OnSetFocus(CWnd*) { Default(); }
BOOL CPicStatic::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
