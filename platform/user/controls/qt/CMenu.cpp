// A CMenu shown as a popup: Qt's menu, built from the items for one showing.
#include "platform/user/controls/CMenu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/user/shell/qt/QtTranslations.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) {
    // The keys beside the items are named in German (Strg, Umschalt).
    platform::qt::UseGermanQtTranslations();
    QWidget* parent = platform::qt::WidgetOf(owner);
    QMenu menu(parent);
    for (int i = 0; i < GetMenuItemCount(); ++i) {
        if (IsSeparator(i)) {
            menu.addSeparator();
            continue;
        }
        QString text = QString::fromStdString(GetMenuString(i));
        QString shortcut;
        if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text = text.left(tab);
        }
        QAction* action = menu.addAction(text);
        // Shown beside the item only: the keys themselves are the owner's to handle.
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(!IsGrayed(i));
        action->setData(GetMenuItemID(i));
    }
    const QPointer<QWidget> guard = parent;
    QAction* chosen = menu.exec(QPoint(x, y));
    const UINT id = chosen ? chosen->data().toUInt() : 0;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (id != 0 && owner && guard) owner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    return id != 0;
}
