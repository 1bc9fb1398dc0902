// What a CWnd keeps of its native widget.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QCursor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "platform/gdi/CFont.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/shell/LayerTimer.h"
#include "platform/user/window/CWnd.h"

struct CWnd::NativeState {
    QPointer<QWidget> widget;
    int controlId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    QPoint clientOrigin{0, 0};
    bool painting = false;
    // While painting: the part of the widget Qt asked to paint.
    QRegion paintRegion;
    // UpdateWindow and RedrawWindow send WM_PAINT past the queue and its pre-translation.
    bool paintSent = false;
    bool destroying = false;
    int eventDepth = 0;  // Qt events of this widget being translated now
    // The native behaviour of the Qt event being translated now, run at most
    // once when the handler asks for default processing.
    UINT pendingMessage = 0;
    std::function<void()>* pendingDefault = nullptr;
    QCursor nativeCursor;
    std::unique_ptr<CMenu> systemMenu;
    std::map<UINT_PTR, std::unique_ptr<platform::LayerTimer>> timers;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // Windows whose class asks for double clicks get WM_xBUTTONDBLCLK for a second press.
    bool classDoubleClicks = false;
    // What WM_GETFONT hands out: the widget's font as a logical font.
    std::unique_ptr<CFont> font;
    // Of a top-level window: its control that had the focus last.
    QPointer<QWidget> lastFocus;
};

// Everything outside CWnd that needs the private side of a window.
class PlatformAccess {
public:
    static CWnd::NativeState* State(const CWnd* wnd) { return wnd ? wnd->m_native.get() : nullptr; }
    static void Attach(CWnd* wnd, QWidget* widget, int id, DWORD style, DWORD exStyle);
    static const MSG* CurrentMessage(const CWnd* wnd) { return wnd->m_currentMsg; }
    // Delivers a message that came from a Qt event; `nativeDefault` is what
    // Qt would have done, run when the window asks for default processing.
    static LRESULT Deliver(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, std::function<void()> nativeDefault);
};
