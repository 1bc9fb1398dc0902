// Qt's own texts speak German from the first menu on, without costing the
// start anything: nothing is loaded until a menu is about to show, and the
// first one (an edit's own, by a right click) already shows German items. A
// program of its own, so that no earlier test has loaded them.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/PopupMenus.h"

namespace {

// The items of the popup `open` brings up, without their shortcuts; empty when none came.
QStringList PopupItems(const std::function<void()>& open) {
    QStringList items;
    for (const QString& item : WithPopup(open).items) items << item.split(u'\t').front();
    return items;
}

}  // namespace

TEST(FirstMenu, TheFirstRightClickIntoAnEditShowsItsMenuInGermanAndTheMenuKeyLeavesItToTheWindow) {
    // Nothing loaded at the start.
    ASSERT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    CWnd top, edit;
    ASSERT_TRUE(top.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(edit.Create("EDIT", "12", WS_CHILD | WS_VISIBLE, CRect(20, 20, 160, 44), &top, 11));
    QWidget* window = platform::qt::WidgetOf(&top);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    edit.SetFocus();

    // The key's own request (X11 sends one beside the key) opens no edit menu:
    // the key reaches the window as VK_APPS, and the dialog decides.
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(30, 30), window->mapToGlobal(QPoint(30, 30)));
    EXPECT_TRUE(PopupItems([&] { QCoreApplication::sendEvent(platform::qt::WidgetOf(&edit), &byKey); }).isEmpty());

    const QStringList items =
        PopupItems([&] { QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(40, 30)); });
    const QStringList german{QString::fromUtf8("&Rückgängig"),
                             "Wieder&herstellen",
                             "&Ausschneiden",
                             "&Kopieren",
                             QString::fromUtf8("Einf&ügen"),
                             QString::fromUtf8("Löschen"),
                             QString::fromUtf8("Alles auswählen")};
    EXPECT_EQ(items, german) << items.join(u'|').toStdString();
}
