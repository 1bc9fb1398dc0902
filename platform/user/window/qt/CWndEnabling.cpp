// Enabling and disabling windows.
#include <QWidget>

#include "platform/user/input/qt/InputState.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WindowEnabling.h"

namespace platform::qt {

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
    for (const QWidget* child : widget->findChildren<QWidget*>())
        if (platform::qt::WindowOf(child)) return true;
    return false;
}

}  // namespace

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    const BOOL wasDisabled = !IsWindowEnabled();
    const bool changes = (enable != FALSE) == (wasDisabled != FALSE);
    if (!enable && !wasDisabled) {
        SendMessage(WM_CANCELMODE);
        if (!platform::qt::WidgetOf(this)) return FALSE;
    }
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

BOOL CWnd::IsWindowEnabled() const { return platform::qt::WidgetOf(this) && !(m_native->style & WS_DISABLED); }
