/*
 * Copies a CMenu into a temporary QMenu, runs it modally at a screen point and returns the chosen
 * item's command id.
 */
#include "platform/user/dialogs/qt/SystemMenuPopup.h"

#include <QMenu>

#include "platform/user/controls/CMenu.h"

namespace platform::qt {

UINT RunSystemMenu(const CMenu& systemMenu, QWidget* parent, const QPoint& global) {
    QMenu menu(parent);
    for (int i = 0; i < systemMenu.GetMenuItemCount(); ++i) {
        if (systemMenu.IsSeparator(i)) {
            menu.addSeparator();
            continue;
        }
        QString text = QString::fromStdString(systemMenu.GetMenuString(i));
        QString shortcut;
        // "Close\tAlt+F4" becomes the text "Close" and the shortcut "Alt+F4"; without a tab the
        // whole string is the text.
        if (const int tab = text.indexOf('\t'); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text = text.left(tab);
        }
        QAction* action = menu.addAction(text);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        action->setData(systemMenu.GetMenuItemID(i));
    }
    // The actions belong to the local menu, so the id is read before it goes out of scope.
    const QAction* chosen = menu.exec(global);
    return chosen ? chosen->data().toUInt() : 0;
}

}  // namespace platform::qt
