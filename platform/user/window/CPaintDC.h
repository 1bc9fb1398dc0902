// The device context of a window's paint: it draws into the window's client
// area while the window handles WM_PAINT. Created at any other time it cannot
// draw (the native toolkit paints only on its own request); it then asks for
// a repaint of the window and draws nothing.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/user/window/CWnd.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd = nullptr;
};
