// What a window does with a message its handlers leave alone.
#include <functional>

#include "platform/user/input/Cursor.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/input/qt/CursorTarget.h"
#include "platform/user/input/qt/InputState.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WindowFont.h"

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 closes the top-level window whichever of its windows has the focus.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT)) {
        CWnd* top = this;
        while (CWnd* parent = top->GetParent()) top = parent;
        top->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    // A message that came from a Qt event gets Qt's own behaviour, once.
    if (m_native->pendingDefault && m_native->pendingMessage == message) {
        std::function<void()> nativeDefault = std::move(*m_native->pendingDefault);
        m_native->pendingDefault = nullptr;
        if (nativeDefault) nativeDefault();
        return 0;
    }
    switch (message) {
    case WM_SETCURSOR:
        if (CWnd* parent = GetParent())
            if (parent->SendMessage(WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The class cursor of the window the pointer is over.
        if (CWnd* target = FromHandle(reinterpret_cast<HWND>(wParam)); target && platform::qt::WidgetOf(target))
            ::SetCursor(platform::qt::StandardCursorOf(target->m_native->nativeCursor));
        return FALSE;
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
        return 0;
    case WM_CANCELMODE:
        if (platform::qt::CaptureWindow() == this) platform::qt::SetCaptureWindow(nullptr);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(platform::qt::FontHandleOf(this));
    case WM_SETTEXT: SetWindowText(reinterpret_cast<const char*>(lParam)); return TRUE;
    default: return 0;
    }
}
