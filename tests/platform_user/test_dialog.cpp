// The dialog layer: templates in dialog units, data exchange, the dialog
// keyboard (Tab order, Enter, Escape), the modal loop and the system menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/user/controls/CButton.h"
#include "platform/user/controls/CEdit.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScopedResources.h"

namespace {

// Each id ties a dialog object to its entry in kDialogs, so the constructor argument, the Create
// argument and the table have to agree on it.
constexpr int kTestDialog = 900;
constexpr int kBoxWithoutMinimise = 901;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT;

// Array order is the Tab order the tests expect, so moving or inserting an entry changes their
// results. Three kinds of entry are no stop: those without WS_VISIBLE (12 and IDOK), those without
// WS_TABSTOP (15), and the labels. That leaves 11, 13, 14, 16 and 17.
const DialogItemTemplate kItems[] = {
    {DialogItemKind::Edit, 11, "", 10, 10, 58, 14, kEdit, 0},
    {DialogItemKind::Edit, 12, "", 10, 30, 58, 14, kEdit & ~WS_VISIBLE, 0},  // hidden: Tab skips it
    {DialogItemKind::Edit, 13, "", 10, 50, 58, 14, kEdit, 0},
    {DialogItemKind::PushButton, 14, "Los", 80, 10, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::PushButton, IDOK, "OK", 80, 30, 50, 14, WS_TABSTOP, 0},  // hidden
    {DialogItemKind::Edit, 15, "", 80, 143, 273, 150, WS_VISIBLE | WS_BORDER, 0},
    // Marked letters: Alt+D leads to the edit after the label; "&&" and a no-prefix label mark none.
    {DialogItemKind::Static, -1, "&Dritte:", 140, 10, 40, 8, WS_VISIBLE, 0},
    {DialogItemKind::Edit, 16, "", 140, 20, 58, 14, kEdit, 0},
    {DialogItemKind::Static, -1, "Kosten && Preis", 140, 40, 60, 8, WS_VISIBLE, 0},
    {DialogItemKind::Static, -1, "&Nichts", 140, 50, 60, 8, WS_VISIBLE | SS_NOPREFIX, 0},
    {DialogItemKind::PushButton, 17, "&Weiter", 140, 60, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
// Sizes are in dialog units and describe the client area. The second template leaves out
// WS_VISIBLE and WS_MINIMIZEBOX on purpose, because two tests depend on their absence.
const DialogTemplate kDialogs[] = {
    {kTestDialog, "Test", 371, 381, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
     "MS Sans Serif", 8, kItems},
    {kBoxWithoutMinimise, "Box", 100, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, {}},
};
// ScopedResources is handed a pointer to this table, so it lives at namespace scope and outlasts
// every test.
const ResourceTable kTable{kDialogs, {}, {}};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kTestDialog) {}
    CEdit m_first;
    CEdit m_third;
    std::vector<std::string> log;
    // OnOK and OnCancel only log and do not call the base class, so they close nothing themselves
    // and one test can send Enter and then Escape to the same dialog.
    void OnOK() override { log.push_back("ok"); }
    void OnCancel() override { log.push_back("cancel"); }
    void OnGo() { log.push_back("go"); }
    void OnNext() { log.push_back("next"); }
    void OnFirstChanged() { log.push_back("change"); }

protected:
    // Binds two of the controls to members. The rest are reached through GetDlgItem, so both ways
    // of access get exercised.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 11, m_first);
        DDX_Control(pDX, 13, m_third);
    }
    // Chains to CDialog's map, so commands not listed here can still find the base class's
    // handlers. Only edit 11 has an EN_CHANGE entry; changes in 13, 15 or 16 leave no trace in the
    // log.
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnCommand<BN_CLICKED, 14, &TestDialog::OnGo>(),
            OnCommand<BN_CLICKED, 17, &TestDialog::OnNext>(),
            OnCommand<EN_CHANGE, 11, &TestDialog::OnFirstChanged>(),
        };
        // Static, because the caller receives a pointer to it after this function has returned.
        static const MessageMap map{CDialog::GetMessageMap(), entries};
        return &map;
    }
};

class DialogTest : public ::testing::Test {
protected:
    // Waits for activation because Qt reports no focus widget while no window of the program is
    // active, and the keyboard tests start from the focused control.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(kTestDialog));
        QWidget* window = platform::qt::WidgetOf(&dialog);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Declared before the dialog: members are built in this order and destroyed in reverse, so the
    // templates are in place before Create looks for one and stay until the dialog is gone.
    ScopedResources resources{&kTable};
    QWidget* Focus() { return QApplication::focusWidget(); }
    QWidget* Item(int id) { return platform::qt::WidgetOf(dialog.GetDlgItem(id)); }
    TestDialog dialog;
};

}  // namespace

TEST(DialogUnits, ConvertWithTheDescribedBaseUnitsRoundingToNearest) {
    struct Case {
        int units;
        int x;
        int y;
    };
    // The factors are 6/4 across and 13/8 down, with halves going up. For 4 units, x is 6 and y is
    // 6.5, so 7; for 273, x is 409.5, so 410, and y is 443.625, so 444.
    const Case cases[] = {{0, 0, 0}, {4, 6, 7}, {8, 12, 13}, {80, 120, 130}, {273, 410, 444}, {371, 557, 603}};
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

TEST_F(DialogTest, ControlsStandWhereTheTemplateSaysAndMembersAreBound) {
    CRect rect;
    // GetWindowRect answers in screen coordinates, so the rectangle has to be mapped to the client
    // area before it compares with the template. Down, 143 units give 232 and 150 give 244, which
    // puts the bottom at 476.
    dialog.GetDlgItem(15)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    // 80, 143, 273 x 150 dialog units.
    EXPECT_EQ(rect, CRect(120, 232, 530, 476));
    // Compares addresses: the dialog hands out the member object itself, not another wrapper
    // around the same control.
    EXPECT_EQ(dialog.GetDlgItem(11), &dialog.m_first);
    EXPECT_EQ(dialog.GetDlgItem(13), &dialog.m_third);
    CRect client;
    dialog.GetClientRect(&client);
    // 371 units across are 556.5, so 557; 381 down are 619.125, so 619. The caption takes nothing
    // from this size.
    EXPECT_EQ(client, CRect(0, 0, 557, 619));
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder) {
    EXPECT_EQ(Focus(), Item(11));
    // Each key goes to whatever holds the focus at that moment, so one wrong hop makes the later
    // expectations fail too.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Item(13));  // the hidden edit is skipped
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Item(14));
    // Passes three entries between 14 and 16: the hidden OK button, edit 15 without WS_TABSTOP,
    // and a label.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Item(16));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Item(17));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Item(11));  // wraps; the hidden OK button is no stop either
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Item(17));
}

TEST_F(DialogTest, EnterSendsOkEvenWhenOkIsHiddenAndEscapeSendsCancel) {
    QTest::keyClick(Item(11), Qt::Key_Return);
    // Lets a queued command arrive before the next key, so that the log keeps the order of the
    // keys.
    QApplication::processEvents();
    QTest::keyClick(Item(11), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(DialogTest, EnterOnAPushButtonPressesThatButton) {
    // With the focus on a button, Enter must go there; an "ok" in the log would mean the default
    // command had won.
    Item(14)->setFocus();
    QTest::keyClick(Item(14), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"go"}));
}

TEST_F(DialogTest, EveryChangeOfAnEditReachesTheDialog) {
    QTest::keyClicks(Item(11), "12");
    // Text set by the program notifies the dialog just as typing does: two keys and this call make
    // three changes.
    dialog.m_first.SetWindowText("7");
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"change", "change", "change"}));
}

TEST_F(DialogTest, APasteKeepsTheTextUpToItsFirstLineBreak) {
    struct Case {
        const char* before;
        int cursor;
        const char* clipboard;
        const char* after;
    };
    // In the third case the cursor stands between a and b, so only the 9 goes in and the result is
    // "a9b". In the fourth nothing precedes the break, so "5" stays as it was.
    const Case cases[] = {
        {"", 0, "12\n", "12"},                                    // a spreadsheet cell
        {"", 0, "12\r\n34\r\n", "12"}, {"ab", 1, "9\n8", "a9b"},  // the text after the cursor stays
        {"5", 1, "\n12", "5"},         {"", 0, "7,5", "7,5"},
    };
    auto* edit = qobject_cast<QLineEdit*>(Item(11));
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        edit->setText(c.before);
        edit->setCursorPosition(c.cursor);
        // Cleared after setText, which may itself report a change; only the paste is to be
        // counted.
        dialog.log.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        CString text;
        dialog.m_first.GetWindowText(text);
        EXPECT_EQ(text.str(), c.after);
        // The dialog hears of a change once, and only of the clean text.
        if (std::string(c.before) != c.after) EXPECT_EQ(dialog.log.size(), 1u);
        else EXPECT_LE(dialog.log.size(), 1u);
    }
}

TEST(SingleLineEdit, SetWindowTextKeepsTheTextUpToTheFirstLineBreak) {
    CWnd parent;
    ASSERT_TRUE(parent.Create("", "", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd edit;
    // The text given at creation is cut as well: "1\n2" becomes "1".
    ASSERT_TRUE(edit.Create("EDIT", "1\n2", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
    // The null entry has to come first. It sets nothing and so checks the creation text before a
    // later case overwrites it.
    const struct {
        const char* set;
        const char* text;
    } cases[] = {{nullptr, "1"}, {"12\n", "12"}, {"3\r\n4", "3"}, {"\n", ""}, {"19,99", "19,99"}};
    for (const auto& c : cases) {
        if (c.set) edit.SetWindowText(c.set);
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(text.str(), c.text) << (c.set ? c.set : "created");
    }
}

TEST_F(DialogTest, SystemMenuOffersMinimiseAndCloseThenAppendedEntries) {
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    menu->AppendMenu(MF_SEPARATOR);
    // System command ids keep their low four bits clear, since Windows uses those bits itself;
    // 0x0010 does.
    menu->AppendMenu(MF_STRING, 0x0010, "Inf&o");
    ASSERT_EQ(menu->GetMenuItemCount(), 4);
    EXPECT_EQ(menu->GetMenuItemID(0), SC_MINIMIZE);
    EXPECT_EQ(menu->GetMenuItemID(1), SC_CLOSE);
    EXPECT_TRUE(menu->IsSeparator(2));
    EXPECT_EQ(menu->GetMenuItemID(3), 0x0010u);
    // A rebuilt menu would lose the two entries appended above.
    EXPECT_EQ(dialog.GetSystemMenu(FALSE), menu);  // the same menu every time
}

TEST_F(DialogTest, WithoutAMinimiseBoxTheSystemMenuOffersNoMinimise) {
    // Uses the fixture for its installed templates; the fixture's own dialog plays no part here.
    CDialog box(kBoxWithoutMinimise);
    ASSERT_TRUE(box.Create(kBoxWithoutMinimise));
    CMenu* menu = box.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 1);
    EXPECT_EQ(menu->GetMenuItemID(0), SC_CLOSE);
    // Nor does the command minimise it when it comes anyway.
    box.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_FALSE(box.IsIconic());
}

TEST_F(DialogTest, ATemplateWithoutWsVisibleWaitsForShowWindow) {
    EXPECT_TRUE(dialog.IsWindowVisible());
    CDialog box(kBoxWithoutMinimise);
    ASSERT_TRUE(box.Create(kBoxWithoutMinimise));
    EXPECT_FALSE(box.IsWindowVisible());
    box.ShowWindow(SW_SHOW);
    EXPECT_TRUE(box.IsWindowVisible());
}

TEST_F(DialogTest, CloseBoxAndSystemCloseEndInCancel) {
    // Takes the same way out as Escape, so OnCancel sees both, and exactly once here.
    dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    QApplication::processEvents();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"cancel"}));
}

TEST(ModalDialog, RunsANestedLoopWithTheOwnerDisabledUntilEndDialog) {
    ScopedResources resources(&kTable);
    CWnd owner;
    ASSERT_TRUE(owner.Create("", "", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    TestDialog dialog;
    dialog.m_pParentWnd = &owner;
    bool ownerDisabledWhileRunning = false;
    // DoModal does not return until the dialog ends, so the end has to come from inside. A zero
    // timer fires only once an event loop runs, which here is the dialog's own.
    QTimer::singleShot(0, [&] {
        ownerDisabledWhileRunning = !owner.IsWindowEnabled();
        dialog.EndDialog(42);
    });
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_TRUE(ownerDisabledWhileRunning);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The window is gone after the loop, while the C++ object lives on.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, AltCombinationsTypeNothingIntoAnEditAndALetterNoControlMarksBeeps) {
    ScopedRecordingServices services;
    QWindow* window = platform::qt::WidgetOf(&dialog)->windowHandle();
    ASSERT_EQ(Focus(), Item(11));
    // Keys go to the window rather than to a widget, so they take the route of real input, through
    // shortcut handling and then to the focused control.
    QTest::keyClick(window, Qt::Key_1);
    // The number is how many beeps the key adds. Characters that no control marks add one each;
    // Left and Backspace produce no character and add none.
    const std::pair<Qt::Key, int> alts[] = {{Qt::Key_2, 1},        {Qt::Key_A, 1}, {Qt::Key_O, 1},
                                            {Qt::Key_Comma, 1},    {Qt::Key_F, 1}, {Qt::Key_Left, 0},
                                            {Qt::Key_Backspace, 0}};
    int beeps = 0;
    for (const auto& [key, beep] : alts) {
        QTest::keyClick(window, key, Qt::AltModifier);
        beeps += beep;
        EXPECT_EQ(services->beeps, beeps) << key;
    }
    QTest::keyClick(window, Qt::Key_3);
    CString text;
    dialog.m_first.GetWindowText(text);
    // Also shows that the two silent keys did nothing: had Alt+Left moved the cursor the text
    // would be "31", and had Alt+Backspace deleted the 1 it would be "3".
    EXPECT_EQ(text.str(), "13");
    // Only the two digits changed the edit.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"change", "change"}));
    EXPECT_EQ(Focus(), Item(11));
}

TEST_F(DialogTest, AltAndAMarkedLetterGoesToItsControl) {
    ScopedRecordingServices services;
    QWindow* window = platform::qt::WidgetOf(&dialog)->windowHandle();
    // A label's letter leads to the control after it, upper or lower case alike.
    QTest::keyClick(window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(Focus(), Item(16));
    // Moves the focus away again, or the second Alt+D would pass without doing anything.
    Item(11)->setFocus();
    QTest::keyClick(window, Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Item(16));
    // A button's letter presses it.
    QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"next"}));
    // "&&" and a label without prefixes mark nothing.
    Item(11)->setFocus();
    // P follows the doubled ampersand in one label, and N follows a single one in the label with
    // SS_NOPREFIX.
    for (Qt::Key key : {Qt::Key_P, Qt::Key_N}) {
        QTest::keyClick(window, key, Qt::AltModifier);
        EXPECT_EQ(Focus(), Item(11)) << key;
    }
    // One beep each for P and N, so the marked letters D and W made none.
    EXPECT_EQ(services->beeps, 2);
    CString text;
    dialog.m_first.GetWindowText(text);
    EXPECT_EQ(text.str(), "");
}

TEST_F(DialogTest, AltSpaceOpensTheSystemMenuAtTheWindowsTopLeftFromAnyControl) {
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 0x0010, "Inf&o");
    QWindow* window = platform::qt::WidgetOf(&dialog)->windowHandle();
    const QPoint topLeft = platform::qt::WidgetOf(&dialog)->mapToGlobal(QPoint(0, 0));
    // An edit and a button, because a plain space would type into the first and press the second;
    // the checks after the loop rule out both.
    for (int id : {11, 14}) {
        // Lets the activation requested at the end of the previous round take effect before the
        // focus is set.
        QApplication::processEvents();
        Item(id)->setFocus();
        const PopupSeen seen = WithPopup([&] { QTest::keyClick(window, Qt::Key_Space, Qt::AltModifier); });
        // The menu holds four entries, but the separator does not appear among the items seen.
        EXPECT_EQ(seen.items, (QStringList{"Mi&nimieren", QString::fromUtf8("&Schließen"), "Inf&o"})) << id;
        EXPECT_EQ(seen.at, topLeft) << id;
        // The focus after the menu is the end-to-end test's: this platform activates no window when a popup goes.
        platform::qt::WidgetOf(&dialog)->activateWindow();
    }
    // Nothing typed and nothing pressed on the way.
    CString text;
    dialog.m_first.GetWindowText(text);
    EXPECT_EQ(text.str(), "");
    EXPECT_TRUE(dialog.log.empty());
}
