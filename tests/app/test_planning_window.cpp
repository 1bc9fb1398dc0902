// The planning window as a user meets it: opened from the main window with
// Strg+L, the system menu or the chart's menu; typed into through real key
// events to its top-level window; following every keystroke in the main
// window at once; Tab, mnemonics and Escape; what a screen reader hears; its
// texts and place in the profile; and any text in its fields.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWindow>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/core/ModulePath.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;
using fixtures::Type;
using platform::qt::WidgetOf;

namespace {

// ProfileFile takes the name of the INI file from this object's m_pszExeName, so it has to be the
// same application object that the dialog's profile calls work with.
CWinApp g_app;

// Row numbers of the result rows used below, in the window's order.
constexpr int kMinimumRow = 0;
// Rows count from 0 and are added to IDC_PLAN_VALUE_FIRST in Value, so row 4 is the control
// IDC_PLAN_VALUE_FIRST + 4. A row inserted in the window's list shifts the numbers behind it.
constexpr int kPlanProfitRow = 4;
constexpr int kSafetyPercentRow = 8;
constexpr int kLeverageRow = 9;
constexpr int kTargetQuantityRow = 10;

// GoogleTest builds a new fixture object for each test, so a test starts with an empty scratch
// folder and therefore without a profile, unless it writes one before Start. The usual path is
// Start, then OpenByShortcut, then keys sent to one of the two QWindow pointers and a look at the
// fields through Text or Value.
class PlanningWindowTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::EnsureRequiredDataFile(); }
    // The chart hangs on a global pointer that outlives the fixture, so it is deleted here and the
    // pointer cleared. Left set, it would dangle into the next test, whose TearDown would delete
    // it a second time.
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    // XDG_CONFIG_HOME points at the scratch folder for the life of the fixture, which is why the
    // INI is looked for there. Tests write this file before Start to prepare what the dialog will
    // read.
    fs::path ProfileFile() const { return scratch.path() / (std::string(g_app.m_pszExeName) + ".INI"); }

    // The default figures give round results for the tests: a margin of 200 - 120 = 80 per piece
    // and a break-even at 2,000 / 80 = 25 pieces. The three texts are set after Create, so they
    // replace whatever the dialog itself put into these fields. It may be called again in one test
    // after dialog.reset(), to play a restart.
    void Start(const char* price = "200", const char* cost = "120", const char* fixedCosts = "2000") {
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        dialog->m_editPrice.SetWindowText(price);
        dialog->m_editCost.SetWindowText(cost);
        dialog->m_editFixedCosts.SetWindowText(fixedCosts);
        // Pending events are worked off first, because a widget has a windowHandle only once its
        // native window exists.
        QApplication::processEvents();
        mainWindow = WidgetOf(dialog.get())->windowHandle();
    }

    // Strg+L in the main window.
    void OpenByShortcut() {
        // The shortcut is sent to the top-level window, and Qt passes it to the widget with the
        // focus there. The price holding the focus also fixes where Escape later has to return the
        // keyboard.
        WidgetOf(&dialog->m_editPrice)->setFocus();
        QTest::keyClick(mainWindow, Qt::Key_L, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(dialog->m_planning.IsWindowVisible());
        // The handle is fetched at each opening and not kept over a restart, because the QWindow
        // belongs to the widget of the current dialog.
        planningWindow = WidgetOf(&dialog->m_planning)->windowHandle();
        ASSERT_NE(planningWindow, nullptr);
    }

    // Result rows are plain controls with consecutive ids. The text comes back as shown, with unit
    // and German number format, or as the sentence that stands in for a figure.
    std::string Value(int row) {
        CString text;
        dialog->m_planning.GetDlgItem(IDC_PLAN_VALUE_FIRST + row)->GetWindowText(text);
        return text.str();
    }

    std::string Text(CWnd& field) {
        CString text;
        field.GetWindowText(text);
        return text.str();
    }

    QWidget* Focus() { return QApplication::focusWidget(); }

    // Members are initialised in the order of their declaration: the folder has to exist before
    // xdg takes its path. Destruction runs the other way, so the environment variable is restored
    // before the folder goes.
    fixtures::TempDir scratch{"planning-window"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    ScopedRecordingServices services;
    // Owned by the fixture, but reset in the middle of some tests to play the end of the program.
    // The two window pointers below are then stale until Start and OpenByShortcut set them again.
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* mainWindow = nullptr;
    QWindow* planningWindow = nullptr;
};

}  // namespace

TEST_F(PlanningWindowTest, TypingInEitherWindowUpdatesTheFiguresAtOnce) {
    Start();
    OpenByShortcut();
    // The focus waits in the plan quantity; the keys go to the window as a person types them.
    EXPECT_EQ(Focus(), WidgetOf(&dialog->m_planning.m_editPlanQuantity));
    // With 40 pieces the profit is 40 x 80 - 2,000 = 1,200, and the distance to the minimum of 25
    // pieces is (40 - 25) / 40 = 37.5 %.
    Type(planningWindow, "40");
    EXPECT_EQ(Value(kMinimumRow), "25 Stück");
    EXPECT_EQ(Value(kPlanProfitRow), "1.200,00 €");
    EXPECT_EQ(Value(kSafetyPercentRow), "37,50 %");

    // Price 200 becomes 220 in the main window: 40 x 100 - 2,000, right after the key.
    QWidget* price = WidgetOf(&dialog->m_editPrice);
    // The planning window is the active one at this point. Without activating the main window,
    // setFocus would only note the price as its window's next focus widget, and the keyboard would
    // stay where it is.
    price->activateWindow();
    price->setFocus();
    // End puts the caret behind the last digit and drops any selection, so the two Backspaces turn
    // 200 into 2 and the later "20" makes 220 of it.
    QTest::keyClick(mainWindow, Qt::Key_End);
    QTest::keyClick(mainWindow, Qt::Key_Backspace);
    QTest::keyClick(mainWindow, Qt::Key_Backspace);
    // There is no processEvents between the keys and these checks, so the figures must be
    // recalculated while the key itself is handled. An update put off to a later event would fail
    // here.
    EXPECT_EQ(Value(kPlanProfitRow), "-6.720,00 €");  // price 2: 40 x -118 - 2,000
    // At a price of 2 a piece loses 118, so no quantity covers the fixed costs and the row shows a
    // sentence in place of a number.
    EXPECT_EQ(Value(kMinimumRow), "Preis nicht über den Kosten/Stück");
    Type(mainWindow, "20");
    EXPECT_EQ(Value(kPlanProfitRow), "2.000,00 €");
    // The leverage is the contribution over the profit: 40 x 100 = 4,000 against 2,000 gives 2.00.
    EXPECT_EQ(Value(kLeverageRow), "2,00");
    // The tornado speaks the new figures too.
    QAccessibleInterface* tornado =
        QAccessible::queryAccessibleInterface(WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_TORNADO)));
    ASSERT_NE(tornado, nullptr);
    EXPECT_NE(tornado->text(QAccessible::Description).toStdString().find("Plan: 2.000,00 €"), std::string::npos);
}

TEST_F(PlanningWindowTest, OpensFromTheSystemMenuAndComesBackAfterEscape) {
    Start();
    // FALSE asks for the window's own copy of the system menu, the one that a program adds its
    // items to; TRUE would reset it to the default menu.
    CMenu* menu = dialog->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    bool listed = false;
    // Id and text have to match on the same item, wherever in the menu it stands. The part behind
    // the tab character is the shortcut shown at the right edge.
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        listed = listed || (menu->GetMenuItemID(i) == IDM_PLANNING && menu->GetMenuString(i) == "&Planung...\tStrg+L");
    EXPECT_TRUE(listed);
    // Choosing an item of the system menu arrives as WM_SYSCOMMAND with the item's id, not as
    // WM_COMMAND.
    dialog->SendMessage(WM_SYSCOMMAND, IDM_PLANNING);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->m_planning.IsWindowVisible());
    planningWindow = WidgetOf(&dialog->m_planning)->windowHandle();
    Type(planningWindow, "12");

    // Escape may hide the planning window only. The main window stays visible, and the recording
    // services must have noted no request to end the program.
    QTest::keyClick(planningWindow, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->m_planning.IsWindowVisible());
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(services->exits.empty());

    // The ordinary command id leads to the same window as the system menu does. The "12" from
    // before must still be there, so closing keeps the field texts while the program runs.
    dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->m_planning.IsWindowVisible());
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "12");
}

TEST_F(PlanningWindowTest, EscapeGivesTheKeyboardBackToTheFieldThatHadItAndReopeningSelectsThePlan) {
    Start();
    OpenByShortcut();
    Type(planningWindow, "300");
    QTest::keyClick(planningWindow, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(dialog->m_planning.IsWindowVisible());
    // The keys go wherever the keyboard is now: on into the price, its caret
    // where it was, then Tab on to the next fields.
    ASSERT_EQ(QGuiApplication::focusWindow(), mainWindow);
    // The keys go to focusWindow() and not to the stored pointers, so they land where a person's
    // typing would. The 9 is added to 200 and gives 2009, which shows the caret still at the end
    // with nothing selected. Tab selects the whole text of the next field, so 7 replaces 120 and 8
    // replaces 2000.
    Type(QGuiApplication::focusWindow(), "9");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
    Type(QGuiApplication::focusWindow(), "7");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
    Type(QGuiApplication::focusWindow(), "8");
    EXPECT_EQ(Text(dialog->m_editPrice), "2009");
    EXPECT_EQ(Text(dialog->m_editCost), "7");
    EXPECT_EQ(Text(dialog->m_editFixedCosts), "8");

    // Opened again, the window's plan quantity is selected: the next number replaces it.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_L, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->m_planning.IsWindowVisible());
    EXPECT_EQ(Focus(), WidgetOf(&dialog->m_planning.m_editPlanQuantity));
    // A caret placed at the end would give 3004 here; only a full selection lets the 4 replace the
    // 300.
    Type(QGuiApplication::focusWindow(), "4");
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "4");
}

// Walks the ring of focus stops once forwards, then two steps back over the seam between the last
// button and the name, and then jumps by mnemonic. A new control that takes the focus changes this
// ring and belongs in the list.
TEST_F(PlanningWindowTest, TabOrderAndMnemonics) {
    Start();
    OpenByShortcut();
    QWidget* plan = WidgetOf(&dialog->m_planning.m_editPlanQuantity);
    QWidget* target = WidgetOf(&dialog->m_planning.m_editTargetProfit);
    QWidget* compare = WidgetOf(dialog->m_planning.GetDlgItem(IDC_COMPARE_ADD));
    QWidget* fixedCosts = WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_FIXED_COSTS));
    QWidget* close = WidgetOf(dialog->m_planning.GetDlgItem(IDCANCEL));
    QWidget* name = WidgetOf(&dialog->m_planning.m_editName);
    EXPECT_EQ(Focus(), plan);
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(Focus(), target);
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    // The buttons that remove a compared file are grey while none is compared.
    EXPECT_EQ(Focus(), compare);
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(Focus(), fixedCosts);
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(Focus(), close);
    // The name heads the window: after the last button the focus goes round to it.
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(Focus(), name);
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(Focus(), plan);
    // Backwards the ring has to close in the same way: from the plan quantity to the name, and
    // from there to the close button.
    QTest::keyClick(planningWindow, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), name);
    QTest::keyClick(planningWindow, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), close);

    // The order of the three jumps matters: each goes to a field that does not hold the focus yet,
    // so a mnemonic without effect cannot pass unnoticed.
    QTest::keyClick(planningWindow, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(Focus(), target);
    QTest::keyClick(planningWindow, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(Focus(), name);
    QTest::keyClick(planningWindow, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Focus(), plan);
    // A mnemonic moves the focus and types nothing.
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "");
    EXPECT_EQ(Text(dialog->m_planning.m_editTargetProfit), "");
    EXPECT_EQ(Text(dialog->m_planning.m_editName), "");
}

TEST_F(PlanningWindowTest, ScreenReadersHearFieldsByLabelAndResultsByNameAndValue) {
    Start();
    OpenByShortcut();
    Type(planningWindow, "40");
    // A widget without an accessible interface gives an empty name, so the comparison fails with a
    // readable message and the test does not crash on a null pointer.
    auto nameOf = [](QWidget* widget) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        return access ? access->text(QAccessible::Name).toStdString() : std::string();
    };
    EXPECT_EQ(nameOf(WidgetOf(&dialog->m_planning.m_editPlanQuantity)), "Planmenge (Stück)");
    EXPECT_EQ(nameOf(WidgetOf(&dialog->m_planning.m_editTargetProfit)), "Zielgewinn");
    // Input fields are announced by their label alone, but a result row carries label and value
    // together in its name. The row index is the same one that Value uses.
    EXPECT_EQ(nameOf(WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_VALUE_FIRST + kPlanProfitRow))),
              "Gewinn/Verlust bei der Planmenge: 1.200,00 €");
    // The target profit is still empty, so the sentence shown in the row is also what is spoken.
    EXPECT_EQ(nameOf(WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_VALUE_FIRST + kTargetQuantityRow))),
              "Menge für den Zielgewinn: kein Zielgewinn eingegeben");
    QAccessibleInterface* tornado =
        QAccessible::queryAccessibleInterface(WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_TORNADO)));
    ASSERT_NE(tornado, nullptr);
    EXPECT_EQ(tornado->text(QAccessible::Name).toStdString(), "Tornado-Diagramm");
    // Ten percent off the price of 200 is 180: 40 x 60 - 2,000 = 400. Ten percent on top is 220:
    // 40 x 100 - 2,000 = 2,000.
    EXPECT_NE(tornado->text(QAccessible::Description).toStdString().find("Preis -10 %: 400,00 €, +10 %: 2.000,00 €"),
              std::string::npos);
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_SENSITIVITY)));
    ASSERT_NE(table, nullptr);
    // The new price in the -20 % row is 200 x 0.8 = 160.
    EXPECT_NE(table->text(QAccessible::Description).toStdString().find("-20 %: Neuer Preis 160,00 €"),
              std::string::npos);
}

TEST_F(PlanningWindowTest, TextsAndPlaceSurviveARestart) {
    Start();
    OpenByShortcut();
    // The text has a thousands point and a decimal comma on purpose: the comparison after the
    // restart expects it back character for character, not as a reformatted number.
    Type(planningWindow, "1.234,5");
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    Type(planningWindow, "-50");
    // The two flags make the call a pure move: the size 0, 0 and the null window for the stacking
    // order are ignored.
    dialog->m_planning.SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    QApplication::processEvents();
    CRect before;
    // The place is read back and not taken to be 30, 40, because the window system may put the
    // window elsewhere. What counts is that the next run shows it where this one left it.
    dialog->m_planning.GetWindowRect(&before);
    // Cancel in the main dialog is the way out of the program. The recording services note the
    // exit and the test goes on, so the entry in exits proves that the regular end was taken.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    ASSERT_FALSE(services->exits.empty());
    dialog.reset();

    // Start fills only the three fields of the main window again. The planning texts and the place
    // can come only from the profile in the scratch folder, which both runs share.
    Start();
    OpenByShortcut();
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "1.234,5");
    EXPECT_EQ(Text(dialog->m_planning.m_editTargetProfit), "-50");
    CRect after;
    dialog->m_planning.GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(PlanningWindowTest, DamagedPlanningKeysOpenWithEmptyFieldsAtTheDefaultPlace) {
    // Where the window opens without any planning keys.
    fixtures::WriteFile(ProfileFile(), "[MAIN]\npreis=200\n");
    Start();
    OpenByShortcut();
    CRect firstPlace;
    dialog->m_planning.GetWindowRect(&firstPlace);
    // Destroyed before the profile is written anew, so that each round below begins with exactly
    // the keys it writes itself.
    dialog.reset();

    // The columns are planmenge, zielgewinn, fensterx and fenstery, in the order in which they are
    // joined below. Among the coordinates are words, a lone sign, an empty value, a decimal comma
    // and numbers far beyond any screen.
    const std::string damaged[][4] = {
        {"12\xff", "\xc3", "abc", "1e9"},
        {"\x01\x02", "5\x7f", "99999999999999999999", "-"},
        {"\xed\xa0\x80", "\xf5\x80\x80\x80", "", "12,5"},
        {"\xc0\xaf", "\xe0\x80\xaf", "-100000", "-100000"},
    };
    for (const auto& keys : damaged) {
        fixtures::WriteFile(ProfileFile(), "[MAIN]\npreis=200\n[PLANUNG]\nplanmenge=" + keys[0] + "\nzielgewinn=" +
                                               keys[1] + "\nfensterx=" + keys[2] + "\nfenstery=" + keys[3] + "\n");
        Start();
        OpenByShortcut();
        // A damaged text is dropped as a whole: the readable "12" at the start of the first row
        // must not survive as a plan of 12 pieces.
        EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "");
        EXPECT_EQ(Text(dialog->m_planning.m_editTargetProfit), "");
        EXPECT_EQ(Value(kPlanProfitRow), "keine Planmenge eingegeben");
        CRect place;
        dialog->m_planning.GetWindowRect(&place);
        // The whole rectangle is compared, so bad coordinates may change neither the place nor the
        // size.
        EXPECT_EQ(place, firstPlace);
        // Start creates the new dialog before the assignment releases the old one. Resetting here
        // keeps two dialogs from existing side by side.
        dialog.reset();
    }
}

TEST_F(PlanningWindowTest, AnyTextGivesAFigureOrASentenceAndKeepsWhatWasTyped) {
    Start();
    OpenByShortcut();
    const std::string long4095(4095, '9');
    struct Input {
        std::string pasted;
        std::string kept;  // what the field holds afterwards
    };
    // Pasted text stays as it is, even where it is no number or far too large. The one exception
    // is a line break: the field holds a single line, so of "12\n34" only the 12 remains.
    const Input inputs[] = {
        {"abc", "abc"},       {long4095, long4095}, {"12\n34", "12"},
        {"1e308", "1e308"},   {"-0", "-0"},         {",", ","},
        {"-1e308", "-1e308"}, {"0,004", "0,004"},   {"1.000.000,50", "1.000.000,50"},
    };
    // While the plan quantity is tested, the target is empty. In the second pass the plan still
    // holds the last input, 1.000.000,50, so the targets are tried beside a valid plan.
    for (CEdit* field : {&dialog->m_planning.m_editPlanQuantity, &dialog->m_planning.m_editTargetProfit}) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(input.pasted.substr(0, 20));
            // Emptied before each paste, so that the text found afterwards comes from this input
            // alone.
            field->SetWindowText("");
            WidgetOf(field)->setFocus();
            QGuiApplication::clipboard()->setText(QString::fromStdString(input.pasted));
            QTest::keyClick(planningWindow, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(Text(*field), input.kept);
            // All rows are checked and not only those of the field in hand, because one input can
            // feed several results.
            for (int row = 0; row < kPlanResultRows; ++row) {
                const std::string value = Value(row);
                EXPECT_FALSE(value.empty()) << row;
                // These are the traces of unformatted arithmetic: infinity, not-a-number, an
                // exponent and a rounded negative zero. The blank behind "-0,00 " ties the match
                // to a finished two-digit figure with its unit following.
                for (const char* bad : {"inf", "nan", "-0,00 ", "e+", "e-"})
                    EXPECT_EQ(value.find(bad), std::string::npos) << row << ": " << value;
            }
        }
    }
    // Sign kept: a negative plan is no plan, a negative target a smaller quantity.
    dialog->m_planning.m_editPlanQuantity.SetWindowText("-40");
    EXPECT_EQ(Value(kPlanProfitRow), "Planmenge muss größer als 0 sein");
    dialog->m_planning.m_editTargetProfit.SetWindowText("-400");
    // A target of -400 needs (2,000 - 400) / 80 = 20 pieces, five fewer than the break-even.
    EXPECT_EQ(Value(kTargetQuantityRow), "20 Stück");
}

// The report's planning figures are the window's: what is typed there reaches
// the copy made with Ctrl+C in the main window; before the window was ever
// opened, the texts it would open with (the profile's).
TEST_F(PlanningWindowTest, TheCopiedReportCarriesThePlanningWindowsFigures) {
    // Written before Start, and the planning window stays closed for the first copy, so the 50 in
    // the report can only stem from the profile. The empty target has to appear there as "(leer)".
    fixtures::WriteFile(ProfileFile(), "[PLANUNG]\nplanmenge=50\nzielgewinn=\n");
    Start();
    // Copies as a user would. The main window must be activated first, as the planning window may
    // be in front, and End removes any selection in the price, so that Ctrl+C finds no selected
    // digits to copy in place of the report.
    const auto copiedText = [&] {
        QWidget* price = WidgetOf(&dialog->m_editPrice);
        price->activateWindow();
        price->setFocus();
        QTest::keyClick(mainWindow, Qt::Key_End);
        QTest::keyClick(mainWindow, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        return QGuiApplication::clipboard()->text().toStdString();
    };
    // 50 pieces of 200 at a margin of 80: 4,000 - 2,000.
    std::string text = copiedText();
    EXPECT_NE(text.find("Planmenge (Stück): 50,00 Stück\nZielgewinn: (leer)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Gewinn/Verlust bei der Planmenge: 2.000,00 €\n"), std::string::npos) << text;

    OpenByShortcut();
    // The field opens with the 50 from the profile. Two Backspaces empty it whether the text is
    // selected or the caret stands at its end.
    QTest::keyClick(planningWindow, Qt::Key_Backspace);
    QTest::keyClick(planningWindow, Qt::Key_Backspace);
    Type(planningWindow, "40");
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    Type(planningWindow, "1.200");
    EXPECT_EQ(Value(kPlanProfitRow), "1.200,00 €");
    text = copiedText();
    EXPECT_NE(text.find("Planmenge (Stück): 40,00 Stück\nZielgewinn: 1.200,00 €\n"), std::string::npos) << text;
    // Compared with the text the window shows at this moment and not with a fixed string, so
    // report and window cannot drift apart in value or format.
    EXPECT_NE(text.find("Gewinn/Verlust bei der Planmenge: " + Value(kPlanProfitRow) + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Menge für den Zielgewinn: " + Value(kTargetQuantityRow) + "\n"), std::string::npos) << text;

    // Both fields emptied: the report is the first page's alone.
    QWidget* plan = WidgetOf(&dialog->m_planning.m_editPlanQuantity);
    // copiedText left the main window active, so the planning window has to be brought back before
    // its fields take keys.
    plan->activateWindow();
    plan->setFocus();
    // setFocus does not select the text as Tab would, so Ctrl+A makes sure that one Backspace
    // clears the field.
    QTest::keyClick(planningWindow, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(planningWindow, Qt::Key_Backspace);
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    QTest::keyClick(planningWindow, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(planningWindow, Qt::Key_Backspace);
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "");
    EXPECT_EQ(Text(dialog->m_planning.m_editTargetProfit), "");
    text = copiedText();
    EXPECT_EQ(text.find("Planung"), std::string::npos) << text;
}
