// What a window carries besides its place: text, icons, system menu, message
// boxes, timers, and the take-over of a native window.
#include <algorithm>

#include <QIcon>
#include <QWidget>

#include "platform/gdi/qt/IconAccess.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/shell/Services.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WidgetText.h"

int CWnd::GetWindowText(char* buffer, int maxCount) const {
    // A count of zero or less returns before the buffer is touched; cast to size_t below, a
    // negative count would become an enormous limit.
    if (maxCount <= 0) return 0;
    const QByteArray text = platform::qt::TextOf(platform::qt::WidgetOf(this)).toUtf8();
    return static_cast<int>(utf8::CopyCut(std::string_view(text.constData(), static_cast<size_t>(text.size())), buffer,
                                          static_cast<size_t>(maxCount)));
}

void CWnd::GetWindowText(CString& text) const {
    const QByteArray bytes = platform::qt::TextOf(platform::qt::WidgetOf(this)).toUtf8();
    text = CString(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Counts UTF-8 bytes, not characters, and no terminator: "Schließen" has 9 characters but gives
// 10, since the ß takes two bytes.
int CWnd::GetWindowTextLength() const {
    return static_cast<int>(platform::qt::TextOf(platform::qt::WidgetOf(this)).toUtf8().size());
}

void CWnd::SetWindowText(const char* text) {
    platform::qt::SetTextOf(platform::qt::WidgetOf(this), QString::fromUtf8(text ? text : ""));
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    QWidget* widget = platform::qt::WidgetOf(this);
    HICON& slot = bigIcon ? m_native->bigIcon : m_native->smallIcon;
    const HICON previous = slot;
    slot = icon;
    // Qt has one window icon for both sizes, so the last non-null icon set is the one that shows.
    if (widget && icon) widget->setWindowIcon(QIcon(platform::qt::PixmapOfIcon(icon)));
    return previous;
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const {
    if (!(m_native->style & WS_SYSMENU)) return nullptr;
    // The menu is built on first request from the styles of that moment and then kept. A revert
    // replaces the CMenu, which m_native owns, so pointers handed out earlier are dead from then
    // on.
    if (revert || !m_native->systemMenu) {
        m_native->systemMenu = std::make_unique<CMenu>();
        // Only what the window's styles allow: no minimise box, no "Minimieren".
        if (m_native->style & WS_MINIMIZEBOX) m_native->systemMenu->AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimieren");
        m_native->systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Schließen\tAlt+F4");
        if (revert) return nullptr;
    }
    return m_native->systemMenu.get();
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    // Named so that it lasts until the box has returned; a temporary would be gone before the box
    // opened.
    ModalOwner modal(this);
    return Services().ShowMessageBox(this, text ? text : "", caption ? caption : "Fehler", type);
}

namespace {

// Windows' timers repeat: each run arms the next before the message is handled.
void ArmWindowTimer(CWnd* wnd, UINT_PTR id, UINT intervalMs, platform::LayerTimer& timer) {
    timer.Start(intervalMs, [wnd, id, intervalMs, &timer] {
        // Arming comes first because the handler may call KillTimer: armed afterwards, the
        // reference would lead to a destroyed timer.
        ArmWindowTimer(wnd, id, intervalMs, timer);
        // A timer's message is taken from the queue like any other.
        platform::qt::DispatchQueued(wnd, WM_TIMER, id, 0);
    });
}

}  // namespace

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    if (!platform::qt::WidgetOf(this)) return 0;
    auto& timer = m_native->timers[id];
    // The callback keeps a reference to the timer, so the timer sits behind a pointer and its
    // address holds when the map changes. A known id reuses its object with the new interval.
    if (!timer) timer = std::make_unique<platform::LayerTimer>();
    // Windows keeps every interval between 10 ms and 0x7FFFFFFF ms.
    ArmWindowTimer(this, id, std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM), *timer);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    const auto it = m_native->timers.find(id);
    if (it == m_native->timers.end()) return FALSE;
    m_native->timers.erase(it);
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    QWidget* widget = reinterpret_cast<QWidget*>(hwnd);
    CWnd* previous = platform::qt::WindowOf(widget);
    // Only a widget that already belongs to a CWnd can be taken over, and only by an object that
    // has no window yet.
    if (!widget || !previous || m_hWnd) return FALSE;
    auto* from = previous->m_native.get();
    PlatformAccess::Attach(this, widget, from->controlId, from->style, from->exStyle);
    m_native->clientOrigin = from->clientOrigin;
    m_native->nativeCursor = from->nativeCursor;
    m_native->classDoubleClicks = from->classDoubleClicks;
    // The previous CWnd is cut loose from the widget but not deleted, so that two objects never
    // claim the same window.
    from->widget = nullptr;
    previous->m_hWnd = nullptr;
    // Comes last, so that an override finds the widget attached and the copied state in place.
    PreSubclassWindow();
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

DWORD CWnd::GetStyle() const { return m_native->style; }
DWORD CWnd::GetExStyle() const { return m_native->exStyle; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    const DWORD before = m_native->style;
    // Removal comes first, so a bit named in both masks ends up set: 0x6 with remove 0x2 and add
    // 0x3 gives 0x7.
    m_native->style = (before & ~remove) | add;
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    if ((before ^ m_native->style) & WS_VISIBLE) widget->setVisible(m_native->style & WS_VISIBLE);
    return TRUE;
}
