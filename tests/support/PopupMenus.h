// A popup menu as the person in front of it sees it. Menus run a loop of their
// own, so `open` does not return while one is up: a zero timer looks for the
// popup on every pass of that loop, reads it and lets `act` answer it (by
// default Escape), however many passes the input takes to get there.
#pragma once

#include <functional>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

struct PopupSeen {
    QStringList items;   // separators left out; "\tStrg+L" and the like kept
    QStringList layout;  // the items with "-" for each separator
    QList<bool> enabled;
    QPoint at;
    bool shown = false;
};

inline void CloseWithEscape(QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }

inline PopupSeen WithPopup(const std::function<void()>& open,
                           const std::function<void(QMenu*)>& act = CloseWithEscape) {
    PopupSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        poll.stop();
        seen.shown = true;
        seen.at = menu->pos();
        for (QAction* action : menu->actions()) {
            seen.layout << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->isSeparator()) continue;
            seen.items << action->text();
            seen.enabled << action->isEnabled();
        }
        act(menu);
    });
    poll.start(0);
    open();
    QApplication::processEvents();
    return seen;
}
