/*
 * Holds the mouse and keyboard state behind the Win32 input calls in one static State. The Note
 * functions feed it from Qt events; capture, hover and leave tracking and the key queries read it.
 * A tracked leave that happens under capture stays pending until SetCaptureWindow releases the
 * capture and runs CheckTrackedLeaves. Two positions are kept apart: messagePos follows mouse
 * events and serves hover and PointerPos, while queuedPos can also be moved by NoteMessagePos and
 * serves MessagePos.
 */
#include "platform/user/input/qt/InputState.h"

#include <map>
#include <memory>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/user/input/Input.h"
#include "platform/user/shell/LayerTimer.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace platform::qt {

namespace {

struct Tracking {
    QPointer<QWidget> widget;
    DWORD kinds = 0;
    UINT hoverMs = 400;
    QPoint anchor;  // screen position the pointer rests around
    std::unique_ptr<platform::LayerTimer> hoverTimer;
};

// The rectangle a resting pointer may move in (SM_CXMOUSEHOVER x SM_CYMOUSEHOVER),
// centred on where the wait began: right and bottom edges outside, as for every rectangle.
constexpr int kHoverWidth = 4, kHoverHeight = 4;

// With the anchor at (100, 100), x from 98 to 101 is inside and 102 is outside; y works the same
// way.
bool WithinHoverRectangle(const QPoint& anchor, const QPoint& point) {
    const QPoint moved = point - anchor;
    return moved.x() >= -kHoverWidth / 2 && moved.x() < kHoverWidth / 2 && moved.y() >= -kHoverHeight / 2 &&
           moved.y() < kHoverHeight / 2;
}

// X11 key symbols of the right-hand modifier keys; any other symbol of the
// same modifier is its left-hand key.
constexpr quint32 kShiftRight = 0xffe2;
constexpr quint32 kControlRight = 0xffe4;
constexpr quint32 kAltRight = 0xffea, kAltGr = 0xfe03;

// CWnd pointers here are mostly paired with a QPointer to their widget, because a raw pointer
// alone cannot tell that its window has gone.
struct State {
    QPointer<QWidget> captureWidget;
    CWnd* capture = nullptr;
    std::map<CWnd*, Tracking> tracking;
    std::map<int, std::function<void(CWnd*)>> leaveObservers;
    int nextObserverKey = 1;
    CWnd* pointerWindow = nullptr;
    QPointer<QWidget> pointerWidget;
    QPoint messagePos;
    QPoint queuedPos;  // of the message taken from the queue last
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool shiftLeft = false, shiftRight = false;
    bool controlLeft = false, controlRight = false;
    bool altLeft = false, altRight = false;
};

State& S() {
    static State state;
    return state;
}

// Compares wnd without dereferencing it, so a stale pointer is fine. A destroyed widget fails the
// first test, a widget that now belongs to another CWnd the second.
bool Alive(CWnd* wnd, const QPointer<QWidget>& widget) { return widget && WindowOf(widget) == wnd; }

// Over the window itself: a child of it, not static, is a window of its own.
bool PointerOver(CWnd* wnd) {
    const State& s = S();
    return wnd && s.pointerWindow == wnd && Alive(wnd, s.pointerWidget) && s.pointerWidget->isVisible();
}

void EndTracking(std::map<CWnd*, Tracking>::iterator it) { S().tracking.erase(it); }

void Hovered(CWnd* wnd) {
    auto it = S().tracking.find(wnd);
    if (it == S().tracking.end() || !(it->second.kinds & TME_HOVER)) return;
    if (!Alive(wnd, it->second.widget)) {
        EndTracking(it);
        return;
    }
    QWidget* widget = it->second.widget;
    // The request stays in place when the pointer is elsewhere or the window is disabled; a later
    // move out of the hover rectangle starts the wait again.
    if (!PointerOver(wnd) || !widget->isEnabled()) return;
    // Hover is reported once per request. The entry is dropped only if no leave is still being
    // tracked.
    it->second.kinds &= ~TME_HOVER;
    const QPoint client = widget->mapFromGlobal(S().messagePos) - ClientOrigin(widget);
    if (it->second.kinds == 0) EndTracking(it);
    wnd->PostMessage(WM_MOUSEHOVER, MouseKeyFlags(),
                     MAKELPARAM(static_cast<WORD>(static_cast<short>(client.x())),
                                static_cast<WORD>(static_cast<short>(client.y()))));
}

// Takes the current pointer position as the new centre and starts the full hover time over.
void RestartHover(CWnd* wnd, Tracking& tracking) {
    tracking.anchor = S().messagePos;
    if (!tracking.hoverTimer) tracking.hoverTimer = std::make_unique<platform::LayerTimer>();
    tracking.hoverTimer->Start(tracking.hoverMs, [wnd] { Hovered(wnd); });
}

// Whether the window lives has to be read before EndTracking, which destroys the entry and its
// timer and leaves the iterator invalid. A window that is gone just loses its entry.
void SendLeave(std::map<CWnd*, Tracking>::iterator it) {
    CWnd* wnd = it->first;
    const bool alive = Alive(wnd, it->second.widget);
    // Leaving ends every kind of tracking.
    EndTracking(it);
    if (alive) wnd->PostMessage(WM_MOUSELEAVE);
}

}  // namespace

// Reading also tidies up: a capture whose widget has died is cleared here, so callers get a live
// window or null.
CWnd* CaptureWindow() {
    State& s = S();
    if (s.capture && !Alive(s.capture, s.captureWidget)) s.capture = nullptr;
    return s.capture;
}

// Null releases the capture, and a window without a widget counts as null. Setting the window that
// already holds the capture changes nothing and sends no message.
void SetCaptureWindow(CWnd* wnd) {
    State& s = S();
    CWnd* previous = CaptureWindow();
    QWidget* widget = WidgetOf(wnd);
    if (wnd && !widget) wnd = nullptr;
    if (previous == wnd) return;
    if (s.captureWidget && QWidget::mouseGrabber() == s.captureWidget) s.captureWidget->releaseMouse();
    s.capture = wnd;
    s.captureWidget = widget;
    // Qt lets only visible widgets grab the mouse; a hidden one is still recorded as the capture
    // window, but without the grab.
    if (widget && widget->isVisible()) widget->grabMouse();
    // Sent after the state is updated, so a handler that calls GetCapture sees the new holder.
    if (previous) previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd ? wnd->m_hWnd : nullptr));
    // Leaves held back during the capture are told now, for windows the pointer is no longer over.
    if (!wnd) CheckTrackedLeaves();
}

void StartTracking(CWnd* wnd, DWORD kinds, UINT hoverMs) {
    QWidget* widget = WidgetOf(wnd);
    if (!widget || !kinds) return;
    // Finds or creates the entry, so a second request adds its kinds to those already tracked.
    Tracking& tracking = S().tracking[wnd];
    tracking.widget = widget;
    tracking.kinds |= kinds;
    tracking.hoverMs = hoverMs;
    if (kinds & TME_HOVER) RestartHover(wnd, tracking);
    // Asked to report a leave while the pointer is already elsewhere: at once.
    if ((kinds & TME_LEAVE) && CaptureWindow() != wnd && !PointerOver(wnd)) SendLeave(S().tracking.find(wnd));
}

void CancelTracking(CWnd* wnd, DWORD kinds) {
    auto it = S().tracking.find(wnd);
    if (it == S().tracking.end()) return;
    it->second.kinds &= ~kinds;
    if ((kinds & TME_HOVER) && it->second.hoverTimer) it->second.hoverTimer->Stop();
    if (it->second.kinds == 0) EndTracking(it);
}

// Drops the window from capture, tracking and pointer state without sending it anything. The
// capture is compared by raw pointer, so this also works once the widget no longer maps to wnd.
void ForgetInputOf(CWnd* wnd) {
    State& s = S();
    if (s.capture == wnd) {
        if (s.captureWidget && QWidget::mouseGrabber() == s.captureWidget) s.captureWidget->releaseMouse();
        s.capture = nullptr;
        s.captureWidget = nullptr;
    }
    if (auto it = s.tracking.find(wnd); it != s.tracking.end()) EndTracking(it);
    if (s.pointerWindow == wnd) NotePointerWindow(nullptr);
}

void NoteMouseEvent(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    State& s = S();
    s.messagePos = global;
    s.queuedPos = global;
    s.buttons = buttons;
    s.modifiers = modifiers;
    // A modifier let go while another program had the keyboard leaves no side stuck.
    if (!(modifiers & Qt::ShiftModifier)) s.shiftLeft = s.shiftRight = false;
    if (!(modifiers & Qt::ControlModifier)) s.controlLeft = s.controlRight = false;
    if (!(modifiers & Qt::AltModifier)) s.altLeft = s.altRight = false;
}

// Sides are told apart by the native key symbol, since Qt reports the left and right keys alike.
// An event that is not a KeyPress counts as a release.
void NoteKeyEvent(const QKeyEvent* event) {
    State& s = S();
    const bool down = event->type() == QEvent::KeyPress;
    const quint32 sym = event->nativeVirtualKey();
    switch (event->key()) {
    case Qt::Key_Shift: (sym == kShiftRight ? s.shiftRight : s.shiftLeft) = down; break;
    case Qt::Key_Control: (sym == kControlRight ? s.controlRight : s.controlLeft) = down; break;
    case Qt::Key_Alt: (sym == kAltRight ? s.altRight : s.altLeft) = down; break;
    case Qt::Key_AltGr: s.altRight = down; break;
    default:
        if (sym == kAltGr) s.altRight = down;
        // A modifier let go while a window of Qt's own (a file dialog) had the
        // keyboard leaves no side stuck: the next key says what is held.
        if (!(event->modifiers() & Qt::ShiftModifier)) s.shiftLeft = s.shiftRight = false;
        if (!(event->modifiers() & Qt::ControlModifier)) s.controlLeft = s.controlRight = false;
        // AltGr is exempt because its own press may come without the Alt modifier and would
        // otherwise clear the altRight set just above.
        if (!(event->modifiers() & Qt::AltModifier) && sym != kAltGr) s.altLeft = s.altRight = false;
        break;
    }
    s.modifiers = event->modifiers();
}

void NotePointerOver(CWnd* wnd) {
    auto it = S().tracking.find(wnd);
    if (it == S().tracking.end() || !(it->second.kinds & TME_HOVER)) return;
    // Measured from the anchor, not from the previous position, so a slow drift of one pixel at a
    // time still restarts the wait once it adds up.
    if (!WithinHoverRectangle(it->second.anchor, S().messagePos)) RestartHover(wnd, it->second);
}

void NotePointerWindow(CWnd* wnd) {
    S().pointerWindow = wnd;
    S().pointerWidget = WidgetOf(wnd);
}

// Keys count up and are not reused, so stopping with an old key cannot remove a newer observer.
int ObservePointerLeaves(std::function<void(CWnd*)> observer) {
    const int key = S().nextObserverKey++;
    S().leaveObservers.emplace(key, std::move(observer));
    return key;
}

void StopObservingPointerLeaves(int key) { S().leaveObservers.erase(key); }

void NotePointerLeft(CWnd* wnd) {
    // Cleared first, so PointerOver is already false for this window when the observers run and
    // when a held-back leave is checked later.
    if (S().pointerWindow == wnd) NotePointerWindow(nullptr);
    // A copy: an observer may come or go while the leave is told.
    const auto observers = S().leaveObservers;
    // The key is looked up again before each call: an observer removed by an earlier one is
    // skipped, and one added meanwhile waits for the next leave.
    for (const auto& [key, observer] : observers)
        if (S().leaveObservers.count(key)) observer(wnd);
    auto it = S().tracking.find(wnd);
    if (it == S().tracking.end() || !(it->second.kinds & TME_LEAVE)) return;
    // The capture holds the pointer: the leave is told once the capture ends.
    if (CaptureWindow() == wnd) return;
    SendLeave(it);
}

void CheckTrackedLeaves() {
    State& s = S();
    for (auto it = s.tracking.begin(); it != s.tracking.end();) {
        // Taken before SendLeave erases the current entry; erasing from a std::map leaves the
        // other iterators valid.
        auto next = std::next(it);
        if ((it->second.kinds & TME_LEAVE) && CaptureWindow() != it->first &&
            (!Alive(it->first, it->second.widget) || !PointerOver(it->first)))
            SendLeave(it);
        it = next;
    }
}

POINT MessagePos() { return POINT{S().queuedPos.x(), S().queuedPos.y()}; }

void NoteMessagePos(const QPoint& global) { S().queuedPos = global; }

QPoint PointerPos() { return S().messagePos; }

POINT CursorPos() {
    const QPoint p = QCursor::pos();
    return POINT{p.x(), p.y()};
}

bool IsKeyDown(UINT vk) {
    const State& s = S();
    switch (vk) {
    case VK_LSHIFT: return s.shiftLeft;
    case VK_RSHIFT: return s.shiftRight;
    case VK_LCONTROL: return s.controlLeft;
    case VK_RCONTROL: return s.controlRight;
    case VK_LMENU: return s.altLeft;
    case VK_RMENU: return s.altRight;
    // Mouse events update the modifiers but never set a side, so VK_SHIFT can be down while
    // VK_LSHIFT and VK_RSHIFT both read as up. Ctrl and Alt behave the same.
    case VK_SHIFT: return s.shiftLeft || s.shiftRight || (s.modifiers & Qt::ShiftModifier);
    case VK_CONTROL: return s.controlLeft || s.controlRight || (s.modifiers & Qt::ControlModifier);
    case VK_MENU: return s.altLeft || s.altRight || (s.modifiers & Qt::AltModifier);
    case VK_LBUTTON: return s.buttons & Qt::LeftButton;
    case VK_RBUTTON: return s.buttons & Qt::RightButton;
    case VK_MBUTTON: return s.buttons & Qt::MiddleButton;
    default: return false;
    }
}

// Builds the wParam of a mouse message from the last noted buttons and modifiers; left button plus
// Shift gives MK_LBUTTON | MK_SHIFT. Alt has no flag here.
UINT MouseKeyFlags() {
    const State& s = S();
    UINT flags = 0;
    if (s.buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (s.buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (s.buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (s.modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (s.modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

}  // namespace platform::qt
