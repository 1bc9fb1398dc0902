/*
 * Runs Win32-style windows on Qt widgets: the handle is the widget's address, and a registry leads
 * from the widget back to its CWnd. A Qt event enters through Deliver, which parks Qt's own
 * reaction and calls WindowProc; OnWndMsg looks for a handler in the message maps, and
 * DefWindowProc runs the parked reaction if no handler took the message or one called Default.
 * Sent messages go straight to WindowProc, posted ones wait in Qt's event queue. DestroyWindow
 * takes the window out of the registry before its widget goes.
 */
#include "CWnd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <unordered_map>

#include "Cursor.h"
#include "qt/CursorTarget.h"
#include "qt/HostedWidget.h"
#include "qt/PostedMessage.h"
#include "qt/InputState.h"
#include "qt/NativeState.h"
#include "qt/SingleLineEdit.h"
#include "qt/WidgetAccess.h"
#include "qt/WidgetText.h"
#include "qt/WindowFont.h"
#include "VirtualKeys.h"

namespace {

// Lookups compare only the address and never read through it, so a stale handle whose widget was
// forgotten yields null, unless a new widget has the same address.
std::unordered_map<const QWidget*, CWnd*>& Registry() {
    static std::unordered_map<const QWidget*, CWnd*> registry;
    return registry;
}

HWND HandleOf(const QWidget* widget) { return reinterpret_cast<HWND>(const_cast<QWidget*>(widget)); }

// Window class names are case-insensitive.
QString ClassKind(const char* className) { return QString::fromUtf8(className ? className : "").toUpper(); }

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
    // A null class name becomes empty text and so counts as a class of another kind, as in
    // MakeWidget.
    const QString kind = ClassKind(className);
    return kind == "EDIT" || kind == "BUTTON" || kind == "STATIC";
}

}  // namespace

namespace platform::qt {

QWidget* WidgetOf(const CWnd* wnd) {
    auto* state = PlatformAccess::State(wnd);
    return state ? state->widget.data() : nullptr;
}

CWnd* WindowOf(const QWidget* widget) {
    auto& registry = Registry();
    const auto it = registry.find(widget);
    return it == registry.end() ? nullptr : it->second;
}

bool IsPainting(const QWidget* widget) {
    const CWnd* wnd = WindowOf(widget);
    auto* state = PlatformAccess::State(wnd);
    return state && state->painting;
}

QPoint ClientOrigin(const QWidget* widget) {
    auto* state = PlatformAccess::State(WindowOf(widget));
    return state ? state->clientOrigin : QPoint(0, 0);
}

void ForgetWidget(QWidget* widget) {
    CWnd* wnd = WindowOf(widget);
    Registry().erase(widget);
    // The handle is cleared only if it still names this widget.
    if (wnd && wnd->m_hWnd == HandleOf(widget)) wnd->m_hWnd = nullptr;
}

QEvent::Type PostedMessageEventType() {
    // Registered once on first use; every later call must return the same number for posted
    // messages to be recognised.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace platform::qt

void PlatformAccess::Attach(CWnd* wnd, QWidget* widget, int id, DWORD style, DWORD exStyle) {
    auto* state = wnd->m_native.get();
    state->widget = widget;
    state->controlId = id;
    state->style = style;
    state->exStyle = exStyle;
    // Kept so that the default WM_SETCURSOR handling can restore the widget's original cursor.
    state->nativeCursor = widget->cursor();
    // Win32 windows hear every pointer move, not only those with a button down.
    widget->setMouseTracking(true);
    if (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) state->clientOrigin = QPoint(2, 2);
    // A disabled control looks so; a disabled top-level window only takes no input.
    if ((style & WS_DISABLED) && !widget->isWindow()) widget->setEnabled(false);
    wnd->m_hWnd = HandleOf(widget);
    Registry()[widget] = wnd;
}

LRESULT PlatformAccess::Deliver(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam,
                                std::function<void()> nativeDefault) {
    // Deliveries can nest: a key handler that moves the focus brings WM_KILLFOCUS to the same
    // window before it returns. The outer message and its default are therefore saved here and put
    // back afterwards, so that the outer handler can still call Default.
    auto* state = wnd->m_native.get();
    const UINT savedMessage = state->pendingMessage;
    auto* savedDefault = state->pendingDefault;
    state->pendingMessage = message;
    state->pendingDefault = &nativeDefault;
    ++state->eventDepth;
    // Deletion empties this pointer; a widget waiting for deleteLater still exists but is no
    // longer registered. The test below needs both checks, and DestroyWindow has already reset the
    // state in either case.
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

namespace message_detail {
CWnd* WindowFromHandleParam(WPARAM wParam) { return CWnd::FromHandle(reinterpret_cast<HWND>(wParam)); }
NMHDR* NotifyHeader(LPARAM lParam) { return reinterpret_cast<NMHDR*>(lParam); }
}  // namespace message_detail

CWnd::CWnd() : m_native(std::make_unique<NativeState>()) {}

// A derived class's part is already gone here, so its handlers do not see this WM_DESTROY; a class
// that needs the message must be destroyed earlier.
CWnd::~CWnd() { DestroyWindow(); }

CWnd* CWnd::FromHandle(HWND hwnd) { return platform::qt::WindowOf(reinterpret_cast<const QWidget*>(hwnd)); }

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
    // One CWnd holds one window at a time; a parent that has no widget is refused rather than
    // making a top-level window.
    if (m_hWnd) return FALSE;
    QWidget* parentWidget = platform::qt::WidgetOf(parent);
    if (parent && !parentWidget) return FALSE;
    QWidget* widget = MakeWidget(className, parentWidget);
    PlatformAccess::Attach(this, widget, static_cast<int>(id), style, 0);
    m_native->classDoubleClicks = ClassTakesDoubleClicks(className);
    platform::qt::SetTextOf(widget, QString::fromUtf8(windowName ? windowName : ""));
    // The rectangle holds edges, Qt takes a size: left 10, top 20, right 110, bottom 50 gives 100
    // by 30.
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (style & WS_VISIBLE) widget->show();
    // The handle, text and geometry are in place for both calls; the answer to WM_CREATE does not
    // undo the creation.
    PreSubclassWindow();
    SendMessage(WM_CREATE);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_native->widget.data();
    // The flag makes a second call from within a WM_DESTROY handler return FALSE.
    if (!widget || m_native->destroying) return FALSE;
    m_native->destroying = true;
    // Sent while the handle, widget and children still exist, so handlers can use them.
    SendMessage(WM_DESTROY);
    platform::qt::ForgetInputOf(this);
    // Child windows lose their handles with the widget tree.
    const auto children = widget->findChildren<QWidget*>();
    // The search is recursive, so grandchildren are forgotten too before Qt deletes them with
    // their parent.
    for (QWidget* child : children) platform::qt::ForgetWidget(child);
    platform::qt::ForgetWidget(widget);
    m_native->timers.clear();
    // Read before the depth is reset below; it decides how the widget is deleted.
    const bool insideOwnEvent = m_native->eventDepth > 0;
    m_native->widget = nullptr;
    m_native->pendingDefault = nullptr;
    m_native->pendingMessage = 0;
    m_native->eventDepth = 0;
    m_native->destroying = false;
    // The widget is unregistered by now, so events caused by hiding it find no CWnd.
    widget->hide();
    // A widget inside one of its own events goes once that event is over.
    if (insideOwnEvent) widget->deleteLater();
    else delete widget;
    m_hWnd = nullptr;
    return TRUE;
}

CWnd* CWnd::GetParent() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    // A top-level window reports no parent, even if its widget has an owner.
    if (!widget || widget->isWindow()) return nullptr;
    // Skips widgets that have no CWnd of their own.
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (CWnd* wnd = platform::qt::WindowOf(p)) return wnd;
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return nullptr;
    // Looks at direct children only; with duplicate ids the first in Qt's child order wins.
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        CWnd* wnd = platform::qt::WindowOf(childWidget);
        if (wnd && wnd->GetDlgCtrlID() == id) return wnd;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_native->controlId; }
void CWnd::SetDlgCtrlID(int id) { m_native->controlId = id; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    // Qt's queue owns the event. The pointer position is taken now, so it belongs to the time of
    // posting and not of handling.
    QCoreApplication::postEvent(widget,
                                new platform::qt::PostedMessage(message, wParam, lParam, platform::qt::PointerPos()));
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG current{m_hWnd, message, wParam, lParam, 0, {}};
    // Default needs the message being handled; a nested message replaces it for its own duration
    // only.
    const MSG* saved = m_currentMsg;
    m_currentMsg = &current;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    m_currentMsg = saved;
    return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    UINT code = 0;
    int id = 0;
    if (message == WM_COMMAND) {
        // A wParam of 0x000103E9 gives code 1 and id 1001.
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        if (const auto* header = reinterpret_cast<const NMHDR*>(lParam)) {
            id = static_cast<int>(header->idFrom);
            code = header->code;
        }
    }
    // Goes from the most derived map to the base; the first matching entry ends the search, so a
    // derived handler replaces the base's.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.message != message) continue;
            if ((message == WM_COMMAND || message == WM_NOTIFY) && (entry.code != code || entry.id != id)) continue;
            const LRESULT r = entry.thunk(this, wParam, lParam);
            if (result) *result = r;
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CWnd::Default() {
    if (!m_currentMsg) return 0;
    // Repeats the message with its original parameters, whatever the handler did with its own
    // copies.
    const MSG msg = *m_currentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 closes the top-level window whichever of its windows has the focus.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT)) {
        // GetParent stops at a top-level window, so Alt+F4 in an owned dialog closes the dialog
        // and not its owner. The command is posted, so the closing happens after this key message
        // is done.
        CWnd* top = this;
        while (CWnd* parent = top->GetParent()) top = parent;
        top->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    // A message that came from a Qt event gets Qt's own behaviour, once.
    if (m_native->pendingDefault && m_native->pendingMessage == message) {
        // Taken out and cleared before the call, so a nested DefWindowProc cannot run it again. An
        // empty function, as TranslateKey passes for system keys, still ends the message here with
        // 0.
        std::function<void()> nativeDefault = std::move(*m_native->pendingDefault);
        m_native->pendingDefault = nullptr;
        if (nativeDefault) nativeDefault();
        return 0;
    }
    switch (message) {
    case WM_SETCURSOR:
        // Ancestors are asked first, and TRUE from one of them ends the matter. wParam names the
        // window under the pointer, so an ancestor's default sets that window's cursor and not its
        // own.
        if (CWnd* parent = GetParent())
            if (parent->SendMessage(WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The class cursor of the window the pointer is over.
        if (CWnd* target = FromHandle(reinterpret_cast<HWND>(wParam)); target && platform::qt::WidgetOf(target))
            ::SetCursor(platform::qt::StandardCursorOf(target->m_native->nativeCursor));
        return FALSE;
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF063 is still SC_CLOSE, 0xF060.
        // WM_CLOSE is sent rather than destroying directly, so a handler can keep the window open.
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

const MessageMap* CWnd::GetMessageMap() const {
    // The null base ends the search in OnWndMsg.
    static const MessageMap map{nullptr, {}};
    return &map;
}
