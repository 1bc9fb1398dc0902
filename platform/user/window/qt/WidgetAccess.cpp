// The handle registry: which window owns which native widget. A window's
// handle is its widget's address, so a handle outlives nothing it names.
#include "platform/user/window/qt/WidgetAccess.h"

#include <unordered_map>

#include <QWidget>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/NativeState.h"

namespace {

std::unordered_map<const QWidget*, CWnd*>& Registry() {
    static std::unordered_map<const QWidget*, CWnd*> registry;
    return registry;
}

HWND HandleOf(const QWidget* widget) { return reinterpret_cast<HWND>(const_cast<QWidget*>(widget)); }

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

QRegion PaintRegion(const QWidget* widget) {
    auto* state = PlatformAccess::State(WindowOf(widget));
    return state && state->painting ? state->paintRegion : QRegion();
}

void SetPaintsAllOfItself(QWidget* widget) {
    // Qt then paints no parent under the widget before the widget's own paint.
    if (widget && !widget->testAttribute(Qt::WA_OpaquePaintEvent)) widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint ClientOrigin(const QWidget* widget) {
    auto* state = PlatformAccess::State(WindowOf(widget));
    return state ? state->clientOrigin : QPoint(0, 0);
}

void ForgetWidget(QWidget* widget) {
    CWnd* wnd = WindowOf(widget);
    Registry().erase(widget);
    if (wnd && wnd->m_hWnd == HandleOf(widget)) wnd->m_hWnd = nullptr;
}

}  // namespace platform::qt

void PlatformAccess::Attach(CWnd* wnd, QWidget* widget, int id, DWORD style, DWORD exStyle) {
    auto* state = wnd->m_native.get();
    state->widget = widget;
    state->controlId = id;
    state->style = style;
    state->exStyle = exStyle;
    state->nativeCursor = widget->cursor();
    // Win32 windows hear every pointer move, not only those with a button down.
    widget->setMouseTracking(true);
    if (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) state->clientOrigin = QPoint(2, 2);
    // A disabled control looks so; a disabled top-level window only takes no input.
    if ((style & WS_DISABLED) && !widget->isWindow()) widget->setEnabled(false);
    wnd->m_hWnd = HandleOf(widget);
    Registry()[widget] = wnd;
}
