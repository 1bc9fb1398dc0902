// The dialog's own system menu (from its icon and its free client area) and
// the rest of a dialog's default processing.
#include <QMenu>

#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/qt/DialogControls.h"
#include "platform/user/window/qt/WidgetAccess.h"

using platform::qt::WidgetOf;
using platform::qt::WindowOf;

// Searches from the last control to the first, so where two overlap the later one in the template
// is found. Hidden controls don't count, and neither do group boxes, so the space inside a group
// box is still free client area. Null means the point is on no control.
CWnd* CDialog::ChildAt(POINT clientPoint) const {
    for (auto it = m_impl->controls.rbegin(); it != m_impl->controls.rend(); ++it) {
        QWidget* widget = it->widget;
        if (widget && widget->isVisible() && it->kind != DialogItemKind::GroupBox &&
            widget->geometry().contains(QPoint(clientPoint.x, clientPoint.y)))
            return WindowOf(widget);
    }
    return nullptr;
}

// The null test on c.widget matters: once an icon's widget is gone its pointer is null and would
// otherwise equal a null result of WidgetOf.
bool CDialog::IsIconControl(const CWnd* control) const {
    for (const auto& c : m_impl->controls)
        if (c.kind == DialogItemKind::Icon && c.widget && c.widget == WidgetOf(control)) return true;
    return false;
}

// Copies the system menu into a QMenu that lives only for this call and runs it at the point,
// given in client coordinates. Does not return until the menu has closed.
void CDialog::ShowSystemMenu(POINT clientPoint) {
    CMenu* systemMenu = GetSystemMenu(FALSE);
    QWidget* widget = WidgetOf(this);
    if (!systemMenu || !widget) return;
    QMenu menu(widget);
    for (int i = 0; i < systemMenu->GetMenuItemCount(); ++i) {
        if (systemMenu->IsSeparator(i)) {
            menu.addSeparator();
            continue;
        }
        QString text = QString::fromStdString(systemMenu->GetMenuString(i));
        QString shortcut;
        // Windows menu texts carry the shortcut after a tab: "Close\tAlt+F4" becomes the text
        // "Close" and the shortcut "Alt+F4". Without a tab the whole string is the text.
        if (const int tab = text.indexOf('\t'); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text = text.left(tab);
        }
        QAction* action = menu.addAction(text);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        action->setData(systemMenu->GetMenuItemID(i));
    }
    QAction* chosen = menu.exec(widget->mapToGlobal(QPoint(clientPoint.x, clientPoint.y)));
    // Posted rather than sent, so the command is handled after this function has returned and its
    // local menu is gone.
    if (chosen) PostMessage(WM_SYSCOMMAND, chosen->data().toUInt(), 0);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Closing is turned into the Cancel command, the same one Escape posts, so the window is not
    // destroyed here.
    case WM_CLOSE: PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return 0;
    case WM_SYSCOMMAND:
        // Windows keeps the low four bits of a system command for itself, so they are masked off:
        // 0xF063 is still SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(WM_CLOSE); return 0;
        case SC_MINIMIZE:
            if (GetStyle() & WS_MINIMIZEBOX) ShowWindow(SW_MINIMIZE);
            return 0;
        default: return 0;
        }
    case WM_LBUTTONDOWN: {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        CWnd* child = ChildAt(point);
        if (child && IsIconControl(child)) {
            CWnd::DefWindowProc(message, wParam, lParam);
            ShowSystemMenu(point);
            return 0;
        }
        break;
    }
    case WM_RBUTTONUP: {
        // As on Windows, a released right button asks the window for its context menu.
        CWnd::DefWindowProc(message, wParam, lParam);
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&screen);
        // Screen coordinates can be negative, as on a monitor left of the primary one. Each is cut
        // to 16 bits: -5 is packed as 0xFFFB, and GET_X_LPARAM reads it back as -5.
        const LPARAM where = MAKELPARAM(static_cast<WORD>(static_cast<short>(screen.x)),
                                        static_cast<WORD>(static_cast<short>(screen.y)));
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), where);
        return 0;
    }
    case WM_CONTEXTMENU: {
        // The free client area has the dialog's own system menu; the keyboard's request finds no menu here.
        if (static_cast<DWORD>(lParam) == 0xFFFFFFFF) return 0;
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(&point);
        // Over a control nothing is shown, and the request still counts as handled.
        if (!ChildAt(point)) ShowSystemMenu(point);
        return 0;
    }
    default: break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
