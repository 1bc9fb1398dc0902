// A device context for a window's client area outside painting, or for the
// whole screen when the window is null. It measures text and answers
// GetDeviceCaps; the native toolkit draws only while painting, so its
// drawing calls have no effect.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/user/window/CWnd.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
