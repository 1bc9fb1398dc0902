// Qt's own boxes (the file dialog, the print dialog, the desktop's message
// box) take the system keys as the layer's dialogs do: Alt and a character
// types nothing into a field and beeps unless the box marks that letter,
// Alt+Space opens the box's system menu at its top left and presses nothing.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/user/dialogs/CFileDialog.h"
#include "platform/user/dialogs/CPrintDialog.h"
#include "platform/user/window/CWnd.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace {

const QStringList kBoxSystemMenu{QString::fromUtf8("&Schließen")};

struct FieldSeen {
    QString afterAltLetters;
    int beeps = 0;
    PopupSeen menu;
    QPoint topLeft;
    QString afterAltSpace;
    bool upAfterMenu = false;
};

// In `field` of `box`: types "xy", then Alt and each of two letters the box
// marks nowhere, then Alt+Space (the menu is left with Escape), all to the
// box's window.
FieldSeen TryAltKeys(QWidget* box, QLineEdit* field, std::pair<Qt::Key, Qt::Key> letters,
                     const RecordingServices& services) {
    FieldSeen seen;
    QWindow* window = box->windowHandle();
    field->setFocus();
    field->clear();
    fixtures::Type(window, "xy");
    const int beepsBefore = services.beeps;
    QTest::keyClick(window, letters.first, Qt::AltModifier);
    QTest::keyClick(window, letters.second, Qt::AltModifier);
    seen.afterAltLetters = field->text();
    seen.beeps = services.beeps - beepsBefore;
    seen.topLeft = box->mapToGlobal(QPoint(0, 0));
    seen.menu = WithPopup([&] { QTest::keyClick(window, Qt::Key_Space, Qt::AltModifier); });
    seen.afterAltSpace = field->text();
    seen.upAfterMenu = box->isVisible();
    return seen;
}

void ExpectNothingTyped(const FieldSeen& seen) {
    EXPECT_EQ(seen.afterAltLetters.toStdString(), "xy");
    EXPECT_EQ(seen.beeps, 2);
    EXPECT_EQ(seen.menu.items, kBoxSystemMenu);
    EXPECT_EQ(seen.menu.at, seen.topLeft);
    EXPECT_EQ(seen.afterAltSpace.toStdString(), "xy");
    EXPECT_TRUE(seen.upAfterMenu);
}

}  // namespace

TEST(QtBoxKeys, AltKeysTypeNothingIntoTheFileDialogsName) {
    ScopedRecordingServices services;
    fixtures::TempDir scratch{"box-keys"};
    CFileDialog dialog(TRUE, "quorvex", nullptr, 0, "Berechnungen (*.quorvex)|*.quorvex||", nullptr);
    dialog.m_ofn.lpstrInitialDir = scratch.path().c_str();
    FieldSeen seen;
    QWidget* focusAfterMarkedLetter = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* name = box->findChild<QLineEdit*>("fileNameEdit");
        auto* list = box->findChild<QWidget*>("listView");
        ASSERT_TRUE(name && list);
        // The letter the box marks ("Datei&name:") still leads to its field.
        list->setFocus();
        QTest::keyClick(box->windowHandle(), Qt::Key_N, Qt::AltModifier);
        focusAfterMarkedLetter = QApplication::focusWidget();
        EXPECT_EQ(focusAfterMarkedLetter, name);
        seen = TryAltKeys(box, name, {Qt::Key_A, Qt::Key_E}, *services);
        box->reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(focusAfterMarkedLetter, nullptr);
    ExpectNothingTyped(seen);
}

TEST(QtBoxKeys, AltKeysTypeNothingIntoThePrintDialogsOutputFile) {
    ScopedRecordingServices services;
    CPrintDialog dialog(nullptr);
    FieldSeen seen;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* fileName = box->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(fileName && fileName->isEnabled());
        seen = TryAltKeys(box, fileName, {Qt::Key_A, Qt::Key_U}, *services);
        box->close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ExpectNothingTyped(seen);
}

TEST(QtBoxKeys, AltSpaceOnTheDesktopsMessageBoxOpensItsSystemMenuInsteadOfAnswering) {
    // The desktop's own box (no recorder). Its menu left with Escape leaves
    // the box up; its "Schließen" closes it as the close box does.
    CWnd top;
    ASSERT_TRUE(top.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    PopupSeen left, chosen;
    bool upAfterEscape = false;
    QPoint topLeft;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        topLeft = box->mapToGlobal(QPoint(0, 0));
        left = WithPopup([&] { QTest::keyClick(box->windowHandle(), Qt::Key_Space, Qt::AltModifier); });
        upAfterEscape = box->isVisible();
        chosen = WithPopup([&] { QTest::keyClick(box->windowHandle(), Qt::Key_Space, Qt::AltModifier); },
                           [](QMenu* menu) {
                               QTest::keyClick(menu, Qt::Key_Down);
                               QTest::keyClick(menu, Qt::Key_Return);
                           });
    });
    EXPECT_EQ(top.MessageBox("Text", "Titel", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(left.items, kBoxSystemMenu);
    EXPECT_EQ(left.at, topLeft);
    EXPECT_TRUE(upAfterEscape);
    EXPECT_EQ(chosen.items, kBoxSystemMenu);
}
