/*
 * Puts the Win32 input calls on top of the state kept in platform::qt: it checks arguments,
 * converts between handles and CWnd pointers, and packs results the Win32 way.
 */
#include "platform/user/input/Input.h"

#include "platform/user/input/qt/InputState.h"

HWND SetCapture(HWND hwnd) {
    CWnd* previous = platform::qt::CaptureWindow();
    platform::qt::SetCaptureWindow(CWnd::FromHandle(hwnd));
    return previous ? previous->m_hWnd : nullptr;
}

BOOL ReleaseCapture() {
    platform::qt::SetCaptureWindow(nullptr);
    return TRUE;
}

CWnd* GetCapture() { return platform::qt::CaptureWindow(); }

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (!request || request->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
    CWnd* wnd = CWnd::FromHandle(request->hwndTrack);
    if (!wnd) return FALSE;
    // Other request bits are dropped, so only hover and leave reach the tracker.
    const DWORD kinds = request->dwFlags & (TME_HOVER | TME_LEAVE);
    if (request->dwFlags & TME_CANCEL) platform::qt::CancelTracking(wnd, kinds);
    else platform::qt::StartTracking(wnd, kinds, request->dwHoverTime == HOVER_DEFAULT ? 400 : request->dwHoverTime);
    return TRUE;
}

DWORD GetMessagePos() {
    const POINT p = platform::qt::MessagePos();
    // Each coordinate is cut to 16 bits with its sign kept in the pattern: x = -10, on a screen
    // left of the primary one, becomes 0xFFF6, and callers have to read it back as a signed short.
    return static_cast<DWORD>(
        MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)), static_cast<WORD>(static_cast<short>(p.y))));
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = platform::qt::CursorPos();
    return TRUE;
}

SHORT GetAsyncKeyState(int virtualKey) {
    return platform::qt::IsKeyDown(static_cast<UINT>(virtualKey)) ? static_cast<SHORT>(0x8000) : 0;
}
