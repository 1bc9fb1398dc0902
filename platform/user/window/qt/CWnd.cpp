// Windows made and destroyed: the widget of each window class, the handle
// given out, the tree of parents and children, and the posted-message queue.
#include "platform/user/window/CWnd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/user/controls/qt/SingleLineEdit.h"
#include "platform/user/input/qt/InputState.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/PostedMessage.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WidgetText.h"

namespace {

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
    const QString kind = ClassKind(className);
    return kind == "EDIT" || kind == "BUTTON" || kind == "STATIC";
}

}  // namespace

namespace platform::qt {

QEvent::Type PostedMessageEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace platform::qt

LRESULT PlatformAccess::Deliver(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam,
                                std::function<void()> nativeDefault) {
    auto* state = wnd->m_native.get();
    const UINT savedMessage = state->pendingMessage;
    auto* savedDefault = state->pendingDefault;
    state->pendingMessage = message;
    state->pendingDefault = &nativeDefault;
    ++state->eventDepth;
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

CWnd::~CWnd() { DestroyWindow(); }

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
    if (m_hWnd) return FALSE;
    QWidget* parentWidget = platform::qt::WidgetOf(parent);
    if (parent && !parentWidget) return FALSE;
    QWidget* widget = MakeWidget(className, parentWidget);
    PlatformAccess::Attach(this, widget, static_cast<int>(id), style, 0);
    m_native->classDoubleClicks = ClassTakesDoubleClicks(className);
    platform::qt::SetTextOf(widget, QString::fromUtf8(windowName ? windowName : ""));
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (style & WS_VISIBLE) widget->show();
    PreSubclassWindow();
    SendMessage(WM_CREATE);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_native->widget.data();
    if (!widget || m_native->destroying) return FALSE;
    m_native->destroying = true;
    SendMessage(WM_DESTROY);
    platform::qt::ForgetInputOf(this);
    // Child windows lose their handles with the widget tree.
    const auto children = widget->findChildren<QWidget*>();
    for (QWidget* child : children) platform::qt::ForgetWidget(child);
    platform::qt::ForgetWidget(widget);
    m_native->timers.clear();
    const bool insideOwnEvent = m_native->eventDepth > 0;
    m_native->widget = nullptr;
    m_native->pendingDefault = nullptr;
    m_native->pendingMessage = 0;
    m_native->eventDepth = 0;
    m_native->destroying = false;
    widget->hide();
    // A widget inside one of its own events goes once that event is over.
    if (insideOwnEvent) widget->deleteLater();
    else delete widget;
    m_hWnd = nullptr;
    return TRUE;
}

CWnd* CWnd::GetParent() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget || widget->isWindow()) return nullptr;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (CWnd* wnd = platform::qt::WindowOf(p)) return wnd;
    return nullptr;
}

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

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    QCoreApplication::postEvent(widget,
                                new platform::qt::PostedMessage(message, wParam, lParam, platform::qt::PointerPos()));
    return TRUE;
}
