/*
 * Turns the Qt events of a widget into window messages for its CWnd. DispatchEvent picks the
 * message and, where Qt has handling of its own, passes baseEvent on as the callback of the
 * delivery. Message handlers may destroy the window or the widget, so the code checks that the two
 * still belong together before it touches them again. An event for a widget without a window goes
 * straight to baseEvent.
 */
#include "HostedWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "KeyCodes.h"
#include "CursorTarget.h"
#include "NativeState.h"
#include "WidgetAccess.h"

namespace platform::qt {

namespace {

constexpr UINT HTCLIENT = 1;

// Qt gives the buttons held after the event, so a WM_LBUTTONUP carries no MK_LBUTTON for the
// button just released.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Qt's double click takes the place of the second press, so a right one is reported as another
// WM_RBUTTONDOWN. Buttons other than the right one take the left button's messages.
UINT MouseMessageOf(const QMouseEvent* event) {
    const bool right = event->button() == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress: return right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease: return right ? WM_RBUTTONUP : WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick: return right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
    default: return WM_MOUSEMOVE;
    }
}

bool TranslateMouse(CWnd* wnd, QWidget* widget, QMouseEvent* event, const BaseEvent& baseEvent) {
    const UINT message = MouseMessageOf(event);
    // Win32 asks about the cursor before every mouse message.
    {
        CursorTargetScope scope(widget);
        wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd->m_hWnd),
                         MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
    }
    // The WM_SETCURSOR handler may have destroyed the window, and then neither the widget nor the
    // event may be used further.
    if (!WidgetOf(wnd)) return true;
    const QPoint client = event->position().toPoint() - ClientOrigin(widget);
    // The cast through short keeps negative coordinates, which occur when a drag leaves the
    // widget: x = -5 becomes 0xFFFB in the low word.
    const LPARAM position = MAKELPARAM(static_cast<WORD>(static_cast<short>(client.x())),
                                       static_cast<WORD>(static_cast<short>(client.y())));
    // Stays true, meaning handled, when the delivery does not run the callback.
    bool result = true;
    PlatformAccess::Deliver(wnd, message, MouseKeyFlags(event->buttons(), event->modifiers()), position,
                            [&] { result = baseEvent(event); });
    return result;
}

// The message loop's pre-translation: the target first, then its parents.
bool WalkPreTranslateTree(CWnd* wnd, MSG* msg) {
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (w->PreTranslateMessage(msg)) return true;
    return false;
}

bool TranslateKey(CWnd* wnd, QKeyEvent* event, const BaseEvent& baseEvent) {
    const bool down = event->type() == QEvent::KeyPress;
    // The scan code goes in from bit 16 up, as in Win32: 0x1E becomes 0x1E0000.
    MSG msg{wnd->m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, VirtualKeyOf(event->key()),
            static_cast<LPARAM>(event->nativeScanCode() << 16), 0, {}};
    // Taken before the walk, since a PreTranslateMessage may destroy the window and still return
    // FALSE.
    const QPointer<QWidget> widget = WidgetOf(wnd);
    if (WalkPreTranslateTree(wnd, &msg)) return true;
    if (!widget || WindowOf(widget) != wnd) return true;
    bool result = true;
    PlatformAccess::Deliver(wnd, msg.message, msg.wParam, msg.lParam, [&] { result = baseEvent(event); });
    return result;
}

}  // namespace

bool DispatchEvent(QWidget* widget, QEvent* event, const BaseEvent& baseEvent) {
    CWnd* wnd = WindowOf(widget);
    if (!wnd) return baseEvent(event);
    auto* state = PlatformAccess::State(wnd);

    // This type comes from a function call at run time, so it cannot be a case label below.
    if (event->type() == PostedMessageEventType()) {
        const auto* posted = static_cast<const PostedMessage*>(event);
        wnd->SendMessage(posted->message, posted->wParam, posted->lParam);
        return true;
    }

    switch (event->type()) {
    case QEvent::Paint: {
        bool result = true;
        state->painting = true;
        const QPointer<QWidget> guard = widget;
        PlatformAccess::Deliver(wnd, WM_PAINT, 0, 0, [&] { result = baseEvent(event); });
        // Painting may end the window, so its state is written only while the widget lives and
        // still belongs to it.
        if (guard && WindowOf(guard) == wnd) state->painting = false;
        return result;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return TranslateMouse(wnd, widget, static_cast<QMouseEvent*>(event), baseEvent);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return TranslateKey(wnd, static_cast<QKeyEvent*>(event), baseEvent);
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        bool result = true;
        PlatformAccess::Deliver(wnd, event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0,
                                [&] { result = baseEvent(event); });
        return result;
    }
    case QEvent::EnabledChange: {
        bool result = true;
        PlatformAccess::Deliver(wnd, WM_ENABLE, widget->isEnabled() ? TRUE : FALSE, 0,
                                [&] { result = baseEvent(event); });
        return result;
    }
    case QEvent::Close:
        // Closing is the window's decision (WM_CLOSE), never Qt's.
        event->ignore();
        wnd->SendMessage(WM_CLOSE);
        return true;
    default:
        return baseEvent(event);
    }
}

}  // namespace platform::qt
