#include "platform/user/window/qt/OwnerFocus.h"

#include <QApplication>
#include <QWidget>

#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace platform::qt {

void NoteFocusOfWindow(QWidget* control) {
    if (!control || control->isWindow()) return;
    if (auto* state = PlatformAccess::State(WindowOf(control->window()))) state->lastFocus = control;
}

void HideAndActivateOwner(QWidget* widget) {
    if (!widget) return;
    QWidget* owner = widget->isWindow() && widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    const bool heldKeyboard =
        widget->isVisible() && (QApplication::activeWindow() == widget || (focus && widget->isAncestorOf(focus)));
    widget->hide();
    if (!owner || !heldKeyboard || !owner->isVisible()) return;
    const CWnd* ownerWnd = WindowOf(owner);
    if (!ownerWnd || !ownerWnd->IsWindowEnabled()) return;
    QWidget* control = PlatformAccess::State(ownerWnd)->lastFocus;
    ActivateWithFocus(owner, control ? control : owner->focusWidget());
}

void ActivateWithFocus(QWidget* window, QWidget* control) {
    if (!window) return;
    if (control && control->window() == window && control->isEnabled()) control->setFocus(Qt::ActiveWindowFocusReason);
    // Active for Qt at once, so the keys typed next reach that control.
    // Qt 6.5 marks this call deprecated for activateWindow(), which alone waits
    // for the window system and leaves the focus where it was meanwhile; Qt 6
    // keeps the call, and no other public one activates at once.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
    window->activateWindow();
}

}  // namespace platform::qt
