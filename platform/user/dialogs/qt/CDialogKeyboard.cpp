// The dialog keyboard: Tab and Shift+Tab between the tab stops, Enter for the
// default command, Escape for Cancel, the context-menu keys.
#include <QApplication>
#include <QLineEdit>

#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/qt/DialogControls.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/window/qt/WidgetAccess.h"

using platform::qt::WidgetOf;

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

int CDialog::DefaultCommandId() const {
    // Enter on a push button presses that button; elsewhere it is OK, even when OK is hidden.
    CWnd* focus = GetFocus();
    if (focus && focus->GetParent() == this)
        for (const auto& control : m_impl->controls)
            if (control.widget == WidgetOf(focus) &&
                (control.kind == DialogItemKind::PushButton || control.kind == DialogItemKind::DefPushButton))
                return focus->GetDlgCtrlID();
    return IDOK;
}

BOOL CDialog::IsDialogMessage(MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // The context-menu key and Shift+F10 ask the dialog for its context menu, however they arrive.
    if (msg->wParam == VK_APPS ||
        (msg->wParam == VK_F10 && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))) {
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), static_cast<LPARAM>(-1));
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN) return FALSE;
    // A control that wants this key gets it instead of the dialog keyboard.
    if (CWnd* target = FromHandle(msg->hwnd);
        target && target != this &&
        (target->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) & DLGC_WANTMESSAGE))
        return FALSE;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    switch (msg->wParam) {
    case VK_TAB:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return FALSE;
        MoveFocus(modifiers & Qt::ShiftModifier);
        return TRUE;
    case VK_RETURN:
        PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(DefaultCommandId()), BN_CLICKED), 0);
        return TRUE;
    case VK_ESCAPE: PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return TRUE;
    default: return FALSE;
    }
}

void CDialog::MoveFocus(bool backwards) {
    std::vector<QWidget*> stops;
    for (const auto& control : m_impl->controls)
        if (control.TakesTabStop()) stops.push_back(control.widget);
    if (stops.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    int index = -1;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus) index = static_cast<int>(i);
    const int count = static_cast<int>(stops.size());
    const int next = index < 0 ? (backwards ? count - 1 : 0) : (index + (backwards ? count - 1 : 1)) % count;
    stops[static_cast<size_t>(next)]->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(stops[static_cast<size_t>(next)])) edit->selectAll();
}
