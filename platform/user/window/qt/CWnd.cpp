// A window's Qt side, by topic: made and destroyed, what it carries, where
// it is and how it shows, enabling, the focus and capture, and what it does
// with a message its handlers leave alone.
#include "platform/user/window/CWnd.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "platform/core/CallTrace.h"
#include "platform/gdi/qt/IconAccess.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/controls/qt/SingleLineEdit.h"
#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/input/Cursor.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/input/qt/CursorTarget.h"
#include "platform/user/input/qt/InputState.h"
#include "platform/user/shell/MessageBeep.h"
#include "platform/user/shell/Services.h"
#include "platform/user/window/SystemCommands.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/OwnerFocus.h"
#include "platform/user/window/qt/PostedMessage.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WidgetText.h"
#include "platform/user/window/qt/WindowEnabling.h"
#include "platform/user/window/qt/WindowFont.h"

// Windows made and destroyed: the widget of each window class, the handle
// given out, the tree of parents and children, and the posted-message queue.

namespace {

// Window class names are case-insensitive.
QString ClassKind(const char* className) { return QString::fromUtf8(className ? className : "").toUpper(); }

// The class name picks the Qt widget behind the window; an unknown or null name gets a plain one.
// With a parent, Qt's parent-child tree owns the widget.
QWidget* MakeWidget(const char* className, QWidget* parent) {
    using platform::qt::HostedWidget;
    const QString kind = ClassKind(className);
    QWidget* widget = nullptr;
    if (kind == "EDIT") {
        auto* edit = new HostedWidget<QLineEdit>(parent);
        platform::qt::MakeSingleLine(edit);
        widget = edit;
    } else if (kind == "BUTTON") {
        widget = new HostedWidget<QPushButton>(parent);
    } else if (kind == "STATIC") {
        auto* label = new HostedWidget<QLabel>(parent);
        // Static controls let the mouse through to their parent.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = label;
    } else {
        widget = new HostedWidget<QWidget>(parent);
    }
    return widget;
}

// The system's own classes ask for double clicks; a window of another class does not.
bool ClassTakesDoubleClicks(const char* className) {
    const QString kind = ClassKind(className);
    return kind == "EDIT" || kind == "BUTTON" || kind == "STATIC";
}

}  // namespace

namespace platform::qt {

QEvent::Type PostedMessageEventType() {
    // Registered once, on the first call; later calls return the same number, so posting and
    // receiving code agree on it.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace platform::qt

// Runs a message through the window's handlers while its state holds the message and Qt's own
// handling of it. DefWindowProc picks that handling up from there if no handler keeps the message.
LRESULT PlatformAccess::Deliver(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam,
                                std::function<void()> nativeDefault) {
    platform::TraceCall(message);
    auto* state = wnd->m_native.get();
    // A handler can cause another message to the same window before it returns, so the outer
    // message and its default are kept here and put back afterwards.
    const UINT savedMessage = state->pendingMessage;
    auto* savedDefault = state->pendingDefault;
    state->pendingMessage = message;
    // This points at a parameter of the running call, so it must not outlive it: it is put back
    // below, or cleared by DestroyWindow.
    state->pendingDefault = &nativeDefault;
    // A depth above zero tells DestroyWindow that the widget is in use further up the stack and
    // must not be deleted at once.
    ++state->eventDepth;
    // The QPointer turns null when the widget is deleted. It is tested before state is used again,
    // since state may have gone together with the CWnd.
    const QPointer<QWidget> widget = state->widget;
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // The handler may have destroyed the window; then nothing of it is touched.
    if (widget && platform::qt::WindowOf(widget) == wnd) {
        state->pendingMessage = savedMessage;
        state->pendingDefault = savedDefault;
        --state->eventDepth;
    }
    return result;
}

CWnd::CWnd() : m_native(std::make_unique<NativeState>()) {}

// The derived parts are already gone here, so virtual calls reach CWnd's own versions. A class
// that must handle WM_DESTROY itself has to be destroyed through DestroyWindow earlier; this call
// then finds no widget and does nothing.
CWnd::~CWnd() { DestroyWindow(); }

// Fails if this object already has a window, or if a parent is given that has none. The rectangle
// is the widget's geometry, for a child relative to the parent's widget.
BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
    if (m_hWnd) return FALSE;
    QWidget* parentWidget = platform::qt::WidgetOf(parent);
    if (parent && !parentWidget) return FALSE;
    QWidget* widget = MakeWidget(className, parentWidget);
    // Attaching comes first, because the text, the showing and the messages below need the widget
    // and this object to know each other.
    PlatformAccess::Attach(this, widget, static_cast<int>(id), style, 0);
    m_native->classDoubleClicks = ClassTakesDoubleClicks(className);
    platform::qt::SetTextOf(widget, QString::fromUtf8(windowName ? windowName : ""));
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (style & WS_VISIBLE) widget->show();
    PreSubclassWindow();
    // Sent last, so a WM_CREATE handler finds the text, size and visibility already set.
    SendMessage(WM_CREATE);
    return TRUE;
}

// Unlinks the widget from this object, then hides and deletes it. The state ends up without a
// widget or handle, so Create may be called again on the same object.
BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_native->widget.data();
    // The flag makes a second call from within a WM_DESTROY handler return FALSE instead of
    // tearing the window down twice.
    if (!widget || m_native->destroying) return FALSE;
    m_native->destroying = true;
    SendMessage(WM_DESTROY);
    platform::qt::ForgetInputOf(this);
    // Child windows lose their handles with the widget tree.
    const auto children = widget->findChildren<QWidget*>();
    // findChildren searches every depth, so windows inside child windows are unlinked too, before
    // Qt deletes them along with this widget.
    for (QWidget* child : children) platform::qt::ForgetWidget(child);
    platform::qt::ForgetWidget(widget);
    // Destroying the timers here keeps them from firing for a window that is gone.
    m_native->timers.clear();
    // Read before eventDepth is reset below, since it decides how the widget is deleted at the
    // end.
    const bool insideOwnEvent = m_native->eventDepth > 0;
    m_native->widget = nullptr;
    m_native->pendingDefault = nullptr;
    m_native->pendingMessage = 0;
    m_native->eventDepth = 0;
    m_native->destroying = false;
    // The widget is hidden here even if its deletion has to wait, so it leaves the screen right
    // away.
    platform::qt::HideAndActivateOwner(widget);
    // A widget inside one of its own events goes once that event is over.
    if (insideOwnEvent) widget->deleteLater();
    else delete widget;
    m_hWnd = nullptr;
    return TRUE;
}

// A top-level window has no parent here, even if its widget has one as owner. Widgets in between
// that belong to no CWnd are skipped.
CWnd* CWnd::GetParent() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget || widget->isWindow()) return nullptr;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (CWnd* wnd = platform::qt::WindowOf(p)) return wnd;
    return nullptr;
}

// Searches the direct children only, and the first one with the id wins.
CWnd* CWnd::GetDlgItem(int id) const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return nullptr;
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        CWnd* wnd = platform::qt::WindowOf(childWidget);
        if (wnd && wnd->GetDlgCtrlID() == id) return wnd;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_native->controlId; }
void CWnd::SetDlgCtrlID(int id) { m_native->controlId = id; }

// Returns before the message is handled. Qt's queue owns the event and deletes it; the pointer
// position is taken now, so it belongs to the time of posting and not of handling.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    QCoreApplication::postEvent(widget,
                                new platform::qt::PostedMessage(message, wParam, lParam, platform::qt::PointerPos()));
    return TRUE;
}

// A handle is the address of the widget itself, so the lookup is a cast followed by the widget's
// link to its CWnd.
CWnd* CWnd::FromHandle(HWND hwnd) { return platform::qt::WindowOf(reinterpret_cast<const QWidget*>(hwnd)); }

// What a window carries besides its place: text, icons, system menu, message
// boxes, timers, and the take-over of a native window.

int CWnd::GetWindowText(char* buffer, int maxCount) const {
    // With no room at all the buffer stays untouched, without even a terminator.
    if (maxCount <= 0) return 0;
    const QByteArray text = platform::qt::TextOf(platform::qt::WidgetOf(this)).toUtf8();
    return static_cast<int>(utf8::CopyCut(std::string_view(text.constData(), static_cast<size_t>(text.size())), buffer,
                                          static_cast<size_t>(maxCount)));
}

void CWnd::GetWindowText(CString& text) const {
    const QByteArray bytes = platform::qt::TextOf(platform::qt::WidgetOf(this)).toUtf8();
    text = CString(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The length counts UTF-8 bytes, not characters: "Schließen" has 9 letters but gives 10.
int CWnd::GetWindowTextLength() const {
    return static_cast<int>(platform::qt::TextOf(platform::qt::WidgetOf(this)).toUtf8().size());
}

void CWnd::SetWindowText(const char* text) {
    platform::qt::SetTextOf(platform::qt::WidgetOf(this), QString::fromUtf8(text ? text : ""));
}

// Both sizes set the same widget icon, so the last one given shows. A null icon empties its slot
// but leaves the widget's icon as it is.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    QWidget* widget = platform::qt::WidgetOf(this);
    HICON& slot = bigIcon ? m_native->bigIcon : m_native->smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (widget && icon) widget->setWindowIcon(QIcon(platform::qt::PixmapOfIcon(icon)));
    return previous;
}

void AppendStandardSystemItems(CMenu& menu, DWORD style) {
    if (style & WS_MINIMIZEBOX) menu.AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimieren");
    // The part after the tab is only the shortcut's label; the key itself is handled in
    // DefWindowProc.
    menu.AppendMenu(MF_STRING, SC_CLOSE, "&Schließen\tAlt+F4");
}

// The menu is built at the first request and kept, so items a caller adds stay. Reverting replaces
// it with a fresh one and returns null, which ends pointers handed out before. The window keeps
// ownership.
CMenu* CWnd::GetSystemMenu(BOOL revert) const {
    if (!(m_native->style & WS_SYSMENU)) return nullptr;
    if (revert || !m_native->systemMenu) {
        m_native->systemMenu = std::make_unique<CMenu>();
        AppendStandardSystemItems(*m_native->systemMenu, m_native->style);
        if (revert) return nullptr;
    }
    return m_native->systemMenu.get();
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    // Lives until the box has been answered, as the return expression is evaluated before it goes
    // out of scope.
    ModalOwner modal(this);
    return Services().ShowMessageBox(this, text ? text : "", caption ? caption : "Fehler", type);
}

namespace {

// Windows' timers repeat: each run arms the next before the message is handled.
void ArmWindowTimer(CWnd* wnd, UINT_PTR id, UINT intervalMs, platform::LayerTimer& timer) {
    // The timer is captured by reference, which holds because the window's map stores it behind a
    // unique_ptr, so its address does not move. Arming before dispatching lets a handler's
    // KillTimer cancel the next run, and nothing here is touched after the handler returns.
    timer.Start(intervalMs, [wnd, id, intervalMs, &timer] {
        ArmWindowTimer(wnd, id, intervalMs, timer);
        // A timer's message is taken from the queue like any other.
        platform::qt::DispatchQueued(wnd, WM_TIMER, id, 0);
    });
}

}  // namespace

// An id already in use restarts its timer with the new interval instead of adding a second one.
// SetTimer(1, 0) fires about every 10 ms, as the interval is raised to the minimum. Without a
// widget the result is 0.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    if (!platform::qt::WidgetOf(this)) return 0;
    auto& timer = m_native->timers[id];
    if (!timer) timer = std::make_unique<platform::LayerTimer>();
    // Windows keeps every interval between 10 ms and 0x7FFFFFFF ms.
    ArmWindowTimer(this, id, std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM), *timer);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    const auto it = m_native->timers.find(id);
    if (it == m_native->timers.end()) return FALSE;
    // Erasing the entry destroys the timer and with it the pending run.
    m_native->timers.erase(it);
    return TRUE;
}

// Moves a widget from the CWnd that holds it to this one, which must not have a window yet. Only
// the id, styles, client origin, cursor and double-click setting are taken over; the rest of the
// old state stays behind.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    QWidget* widget = reinterpret_cast<QWidget*>(hwnd);
    CWnd* previous = platform::qt::WindowOf(widget);
    if (!widget || !previous || m_hWnd) return FALSE;
    auto* from = previous->m_native.get();
    PlatformAccess::Attach(this, widget, from->controlId, from->style, from->exStyle);
    m_native->clientOrigin = from->clientOrigin;
    m_native->nativeCursor = from->nativeCursor;
    m_native->classDoubleClicks = from->classDoubleClicks;
    // The previous object lets go of the widget, so its own DestroyWindow, also from its
    // destructor, finds nothing and cannot delete the widget now used here.
    from->widget = nullptr;
    previous->m_hWnd = nullptr;
    PreSubclassWindow();
    return TRUE;
}

// A hook for derived classes, called by Create and SubclassWindow once the widget is attached.
void CWnd::PreSubclassWindow() {}

DWORD CWnd::GetStyle() const { return m_native->style; }
DWORD CWnd::GetExStyle() const { return m_native->exStyle; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    const DWORD before = m_native->style;
    // Bits are removed first and then added, so a bit in both ends up set: 6 with remove 2 and add
    // 1 gives 5.
    m_native->style = (before & ~remove) | add;
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    // Only a change of WS_VISIBLE reaches the widget; other bits are just recorded for later reads
    // such as IsWindowEnabled.
    if ((before ^ m_native->style) & WS_VISIBLE) widget->setVisible(m_native->style & WS_VISIBLE);
    return TRUE;
}

// Where a window is and how it shows: rectangles, moving, showing, painting.

namespace {

// Paints at once instead of waiting for the event loop, with paintSent set for the duration.
void RepaintNow(CWnd* wnd) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return;
    auto* state = PlatformAccess::State(wnd);
    const bool saved = state->paintSent;
    state->paintSent = true;
    // Painting runs handlers that may destroy the window, so the old flag is put back only if the
    // widget still exists and still belongs to this CWnd.
    const QPointer<QWidget> guard = widget;
    widget->repaint();
    if (guard && platform::qt::WindowOf(guard) == wnd) state->paintSent = saved;
}

}  // namespace

void CWnd::GetClientRect(RECT* rect) const {
    if (!rect) return;
    *rect = RECT{};
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    const QPoint origin = m_native->clientOrigin;
    // The origin is an inset on both sides: a widget 100 wide and 30 high with origin (2, 2) has a
    // client area of 96 by 26. Very small widgets give 0, not a negative size.
    rect->right = std::max(0, widget->width() - 2 * origin.x());
    rect->bottom = std::max(0, widget->height() - 2 * origin.y());
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (!rect) return;
    *rect = RECT{};
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    // A top-level window's rectangle takes in its frame, as SetWindowPos places it.
    if (widget->isWindow()) {
        const QRect frame = widget->frameGeometry();
        *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
        return;
    }
    // A child's rectangle covers its whole widget, including the inset around the client area.
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    rect->left = topLeft.x();
    rect->top = topLeft.y();
    rect->right = topLeft.x() + widget->width();
    rect->bottom = topLeft.y() + widget->height();
}

void CWnd::ScreenToClient(POINT* point) const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget || !point) return;
    // Client coordinates start at the client origin, not at the widget's corner, so the origin
    // comes off after the mapping; ClientToScreen adds it before. The point is left alone if there
    // is no widget.
    const QPoint p = widget->mapFromGlobal(QPoint(point->x, point->y)) - m_native->clientOrigin;
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ClientToScreen(POINT* point) const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget || !point) return;
    const QPoint p = widget->mapToGlobal(QPoint(point->x, point->y) + m_native->clientOrigin);
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ScreenToClient(RECT* rect) const {
    if (!rect) return;
    // The two corners are converted as separate points, so the size stays the same.
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(RECT* rect) const {
    if (!rect) return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (repaint) widget->update();
}

// Only marks the area; Qt merges such requests and paints later from the event loop. A null
// rectangle marks the whole widget, otherwise it is in client coordinates and shifted by the
// origin.
void CWnd::InvalidateRect(const RECT* rect, BOOL) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    if (rect) {
        const QPoint origin = m_native->clientOrigin;
        widget->update(
            QRect(rect->left + origin.x(), rect->top + origin.y(), rect->right - rect->left, rect->bottom - rect->top));
    } else {
        widget->update();
    }
}

void CWnd::ValidateRect(const RECT*) {
    // Qt clears what a paint event covered by itself; nothing stays marked.
}

BOOL CWnd::RedrawWindow(const RECT* update, void*, UINT flags) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    // Marking comes before painting, so with both flags the new area is part of the immediate
    // repaint.
    if (flags & RDW_INVALIDATE) InvalidateRect(update, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_UPDATENOW) RepaintNow(this);
    return TRUE;
}

void CWnd::UpdateWindow() { RepaintNow(this); }

// The result is whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int command) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    const BOOL wasVisible = widget->isVisible();
    switch (command) {
    case SW_HIDE: platform::qt::HideAndActivateOwner(widget); break;
    case SW_MINIMIZE: widget->showMinimized(); break;
    case SW_RESTORE: widget->showNormal(); break;
    default: widget->show(); break;
    }
    return wasVisible;
}

// Qt counts a widget as visible only if its parents up to the top-level window are shown too.
BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    return widget && widget->isVisible();
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    if (!(flags & SWP_NOMOVE)) widget->move(x, y);
    if (!(flags & SWP_NOSIZE)) {
        // A top-level window gets a fixed size, which the user cannot change by dragging; a child
        // is simply resized.
        if (widget->isWindow()) widget->setFixedSize(cx, cy);
        else widget->resize(cx, cy);
    }
    return TRUE;
}

void CWnd::CenterWindow(CWnd*) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The available geometry leaves out taskbars and the like. In a work area of 1920 by 1040 at
    // (0, 0), a frame of 800 by 600 goes to (560, 220).
    const QRect work = screen->availableGeometry();
    const QSize frame = widget->frameGeometry().size();
    widget->move(work.left() + (work.width() - frame.width()) / 2, work.top() + (work.height() - frame.height()) / 2);
}

BOOL CWnd::IsIconic() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    return widget && widget->isMinimized();
}

// Enabling and disabling windows.

namespace platform::qt {

// A window takes input only if neither it nor a window around it, up to its top-level one, is
// disabled. The owner of a top-level window is not asked.
bool TakesInput(const CWnd* wnd) {
    for (QWidget* widget = WidgetOf(wnd); widget; widget = widget->parentWidget()) {
        if (const CWnd* w = WindowOf(widget); w && !w->IsWindowEnabled()) return false;
        if (widget->isWindow()) break;
    }
    return WidgetOf(wnd) != nullptr;
}

}  // namespace platform::qt

namespace {

// Qt greys a widget together with everything inside it; only a control with no
// windows of its own inside takes Qt's disabled look, so no child changes its look.
bool HasChildWindows(const QWidget* widget) {
    // Inner widgets that Qt makes for itself have no CWnd and do not count.
    for (const QWidget* child : widget->findChildren<QWidget*>())
        if (platform::qt::WindowOf(child)) return true;
    return false;
}

}  // namespace

// Returns whether the window was disabled before. Disabling first cancels what is in progress,
// then changes the style, the capture and the look, and reports with WM_ENABLE last.
BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    const BOOL wasDisabled = !IsWindowEnabled();
    // Enabling a disabled window or disabling an enabled one is a change; the comparisons with
    // FALSE let any nonzero BOOL count as true.
    const bool changes = (enable != FALSE) == (wasDisabled != FALSE);
    if (!enable && !wasDisabled) {
        SendMessage(WM_CANCELMODE);
        // The WM_CANCELMODE handler may have destroyed the window, and the widget pointer would
        // then be stale.
        if (!platform::qt::WidgetOf(this)) return FALSE;
    }
    // The style changes before WM_ENABLE is sent, so a handler that asks IsWindowEnabled gets the
    // new state.
    if (enable) m_native->style &= ~WS_DISABLED;
    else m_native->style |= WS_DISABLED;
    // A window being disabled gives up the mouse capture of itself and of the windows inside it.
    if (CWnd* capture = platform::qt::CaptureWindow(); !enable && capture) {
        QWidget* captured = platform::qt::WidgetOf(capture);
        if (captured == widget || widget->isAncestorOf(captured)) platform::qt::SetCaptureWindow(nullptr);
    }
    // A top-level window keeps its look, as the owner of a modal box does on Windows.
    if (!widget->isWindow() && !HasChildWindows(widget)) widget->setEnabled(enable != FALSE);
    if (changes) SendMessage(WM_ENABLE, enable ? TRUE : FALSE);
    return wasDisabled;
}

// Looks at the window's own bit only; TakesInput also considers the windows around it.
BOOL CWnd::IsWindowEnabled() const { return platform::qt::WidgetOf(this) && !(m_native->style & WS_DISABLED); }

// The keyboard focus and the mouse capture.

CWnd* CWnd::SetFocus() {
    // Read before the focus moves; null when the focus is on no window of ours.
    CWnd* previous = GetFocus();
    if (QWidget* widget = platform::qt::WidgetOf(this)) widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() { return platform::qt::WindowOf(QApplication::focusWidget()); }

CWnd* CWnd::SetCapture() {
    CWnd* previous = platform::qt::CaptureWindow();
    platform::qt::SetCaptureWindow(this);
    return previous;
}

// What a window does with a message its handlers leave alone.

namespace {

CWnd* TopLevelOf(CWnd* wnd) {
    while (CWnd* parent = wnd->GetParent()) wnd = parent;
    return wnd;
}

}  // namespace

// Alt+F4 is taken first, then the Qt handling kept by Deliver, and only then the built-in answers
// below. A message sent by code rather than by a Qt event has no such handling and goes straight
// to the switch.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    platform::TraceCall(message);
    // Alt+F4 closes the top-level window whichever of its windows has the focus.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT)) {
        // Posted rather than sent, so the window is not destroyed while its handlers for this key
        // are still running.
        TopLevelOf(this)->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    // A message that came from a Qt event gets Qt's own behaviour, once.
    if (m_native->pendingDefault && m_native->pendingMessage == message) {
        // The function is moved to a local and the pointer cleared before the call, so a nested
        // message cannot run it twice and it stays alive even if it ends the window.
        std::function<void()> nativeDefault = std::move(*m_native->pendingDefault);
        m_native->pendingDefault = nullptr;
        if (nativeDefault) nativeDefault();
        return 0;
    }
    switch (message) {
    case WM_SETCURSOR:
        // The parent is asked first and passes the question on to its own parent, so an outer
        // window can set the cursor and stop the rest by returning TRUE. wParam keeps naming the
        // window under the pointer.
        if (CWnd* parent = GetParent())
            if (parent->SendMessage(WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The class cursor of the window the pointer is over.
        if (CWnd* target = FromHandle(reinterpret_cast<HWND>(wParam)); target && platform::qt::WidgetOf(target))
            ::SetCursor(platform::qt::StandardCursorOf(target->m_native->nativeCursor));
        return FALSE;
    // A window that wants to stay open handles WM_CLOSE itself and does not pass it on to here.
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCHAR:
        // An Alt combination with a character that no control took asks the
        // top-level window's menus for it.
        if ((lParam & KF_ALTDOWN_BIT) && wParam >= ' ')
            TopLevelOf(this)->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for Windows' own use, so 0xF103 still
        // counts as SC_KEYMENU, 0xF100.
        switch (wParam & 0xFFF0) {
        // Closing goes through WM_CLOSE instead of destroying directly, so the window's handler
        // can still refuse or ask.
        case SC_CLOSE: SendMessage(WM_CLOSE); return 0;
        // No menu bar holds the letter: a beep, as on Windows.
        case SC_KEYMENU:
            // Without a letter the menu was asked for by key alone, and there is nothing to beep
            // about.
            if (lParam != 0) MessageBeep(0);
            return 0;
        default: return 0;
        }
    case WM_CANCELMODE:
        // Only the window's own capture is released; one held by a window inside it is left to
        // EnableWindow.
        if (platform::qt::CaptureWindow() == this) platform::qt::SetCaptureWindow(nullptr);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(platform::qt::FontHandleOf(this));
    case WM_SETTEXT: SetWindowText(reinterpret_cast<const char*>(lParam)); return TRUE;
    default: return 0;
    }
}
