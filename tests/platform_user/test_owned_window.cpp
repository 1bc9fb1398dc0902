// A window with an owner (a modeless dialog, as the planning window is) that
// goes while it holds the keyboard, hidden by Escape, ended or destroyed,
// gives the keyboard back to its owner's control that had it, the caret where
// it was: the keys typed next go on there, as after a box.
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/user/controls/CEdit.h"
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/ScopedResources.h"

namespace {

constexpr int kOwner = 960;
constexpr int kOwned = 961;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP;

const DialogItemTemplate kOwnerItems[] = {
    {DialogItemKind::Edit, 11, "", 10, 10, 58, 14, kEdit, 0},
    {DialogItemKind::Edit, 12, "", 10, 30, 58, 14, kEdit, 0},
    {DialogItemKind::Edit, 13, "", 10, 50, 58, 14, kEdit, 0},
};
const DialogItemTemplate kOwnedItems[] = {
    {DialogItemKind::Edit, 21, "", 10, 10, 58, 14, kEdit, 0},
};
const DialogTemplate kDialogs[] = {
    {kOwner, "Besitzer", 200, 100, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kOwnerItems},
    {kOwned, "Planung", 120, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kOwnedItems},
};
const ResourceTable kTable{kDialogs, {}, {}};

enum class Going { Hidden, Ended, Destroyed };

// Escape (Cancel) makes it go the way the test asks.
class OwnedDialog : public CDialog {
public:
    OwnedDialog() : CDialog(kOwned) {}
    Going going = Going::Hidden;
    void OnCancel() override {
        switch (going) {
        case Going::Hidden: ShowWindow(SW_HIDE); break;
        case Going::Ended: EndDialog(IDCANCEL); break;
        case Going::Destroyed: DestroyWindow(); break;
        }
    }
};

std::string TextOf(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text.str();
}

}  // namespace

TEST(OwnedWindow, GoingWithTheKeyboardHandsItBackToTheOwnersControlThatHadIt) {
    ScopedResources resources{&kTable};
    for (const Going going : {Going::Hidden, Going::Ended, Going::Destroyed}) {
        const int row = static_cast<int>(going);
        CDialog owner(kOwner);
        ASSERT_TRUE(owner.Create(kOwner));
        QWidget* ownerWidget = platform::qt::WidgetOf(&owner);
        ownerWidget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ownerWidget));
        QWindow* ownerWindow = ownerWidget->windowHandle();
        // The second field holds 12 with the caret after it.
        QTest::keyClick(ownerWindow, Qt::Key_Tab);
        fixtures::Type(ownerWindow, "12");

        OwnedDialog owned;
        owned.going = going;
        ASSERT_TRUE(owned.Create(kOwned, &owner));
        QWidget* ownedWidget = platform::qt::WidgetOf(&owned);
        owned.ShowWindow(SW_SHOW);
        ownedWidget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ownedWidget)) << row;
        fixtures::Type(ownedWidget->windowHandle(), "300");
        EXPECT_EQ(TextOf(owned.GetDlgItem(21)), "300") << row;
        QTest::keyClick(ownedWidget->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(owned.IsWindowVisible()) << row;

        // The keys go wherever the keyboard is now, as on a screen.
        ASSERT_EQ(QGuiApplication::focusWindow(), ownerWindow) << row;
        EXPECT_EQ(CWnd::GetFocus(), owner.GetDlgItem(12)) << row;
        fixtures::Type(QGuiApplication::focusWindow(), "9");
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        fixtures::Type(QGuiApplication::focusWindow(), "7");
        EXPECT_EQ(TextOf(owner.GetDlgItem(11)), "") << row;
        EXPECT_EQ(TextOf(owner.GetDlgItem(12)), "129") << row;
        EXPECT_EQ(TextOf(owner.GetDlgItem(13)), "7") << row;
    }
}

TEST(OwnedWindow, GoingWithoutTheKeyboardTakesItFromNoOne) {
    ScopedResources resources{&kTable};
    CDialog owner(kOwner);
    ASSERT_TRUE(owner.Create(kOwner));
    OwnedDialog owned;
    ASSERT_TRUE(owned.Create(kOwned, &owner));
    owned.ShowWindow(SW_SHOW);
    // Another window of the program has the keyboard when the owned one goes.
    CDialog other(kOwner);
    ASSERT_TRUE(other.Create(kOwner));
    QWidget* otherWidget = platform::qt::WidgetOf(&other);
    otherWidget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(otherWidget));
    owned.ShowWindow(SW_HIDE);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), otherWidget->windowHandle());
    EXPECT_EQ(CWnd::GetFocus(), other.GetDlgItem(11));
}
