// The window "Fixkosten" as a founder meets it: opened with Strg+K, from the
// system menu, the chart's menu and the planning window; a rent typed key by
// key into its first line; "Übernehmen" writing the business's fixed costs
// into the main window's field, which the chart's legend follows; the line
// that says when the field no longer shows the breakdown's sum; the period
// switched with the space bar; lines added, removed and paged through from
// the keyboard; what a screen reader hears; the breakdown kept in the profile
// and in a calculation file; and any text in an amount.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "chart/DataSeries.h"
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

CWinApp g_app;

class FixedCostWindowTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::EnsureRequiredDataFile(); }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    void Start(const char* price = "50", const char* cost = "30", const char* fixedCosts = "100") {
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        dialog->m_editPrice.SetWindowText(price);
        dialog->m_editCost.SetWindowText(cost);
        dialog->m_editFixedCosts.SetWindowText(fixedCosts);
        QApplication::processEvents();
        mainWindow = WidgetOf(dialog.get())->windowHandle();
    }

    // Strg+K in the main window.
    void OpenByShortcut() {
        WidgetOf(&dialog->m_editPrice)->setFocus();
        QTest::keyClick(mainWindow, Qt::Key_K, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(dialog->m_fixedCosts.IsWindowVisible());
        window = WidgetOf(&dialog->m_fixedCosts)->windowHandle();
        ASSERT_NE(window, nullptr);
    }

    std::string Text(CWnd* control) {
        CString text;
        if (control) control->GetWindowText(text);
        return text.str();
    }
    std::string Item(int id) { return Text(dialog->m_fixedCosts.GetDlgItem(id)); }
    std::string Answer(int answer, int part) {
        return Item(IDC_FIX_ANSWER_FIRST + answer * kFixedCostAnswerControls + part);
    }
    std::string Legend() {
        CDataSeries* series = g_pDataChart ? g_pDataChart->FindSeries(kBreakEvenSeries) : nullptr;
        return series ? series->GetName().str() : "(kein Diagramm)";
    }
    QWidget* Focus() { return QApplication::focusWidget(); }
    QWidget* Row(std::array<CEdit, kFixedCostSlots>& controls, int row) {
        return WidgetOf(&controls[static_cast<size_t>(row)]);
    }

    fixtures::TempDir scratch{"fixed-cost-window"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* mainWindow = nullptr;
    QWindow* window = nullptr;
};

constexpr const char* kNotShown =
    "Das Feld \xE2\x80\x9E"
    "Fixkosten\xE2\x80\x9C im Hauptfenster zeigt nicht diese Summe. "
    "\xE2\x80\x9E\xC3\x9C"
    "bernehmen\xE2\x80\x9C schreibt sie hinein.";
constexpr const char* kShown =
    "Das Feld \xE2\x80\x9E"
    "Fixkosten\xE2\x80\x9C im Hauptfenster zeigt diese Summe.";

}  // namespace

TEST_F(FixedCostWindowTest, ARentTypedAndTakenOverMovesTheMainWindowAndItsChart) {
    Start();
    EXPECT_EQ(Legend(), "Break-Even: 5.00");  // 100 / (50 - 30)
    OpenByShortcut();
    // The rows start with the group's heading; the focus waits in the rent's amount.
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_headings[0]), "Betriebliche Fixkosten: 0,00 € im Jahr");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_names[1]), "Miete und Nebenkosten");
    EXPECT_EQ(Focus(), Row(dialog->m_fixedCosts.m_amounts, 1));
    EXPECT_EQ(Item(IDC_FIX_MATCH), "Noch keine Beträge eingetragen.");

    Type(window, "1.000");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_headings[0]), "Betriebliche Fixkosten: 12.000,00 € im Jahr");
    EXPECT_EQ(Item(IDC_FIX_BUSINESS_SUM), "12.000,00 €");
    // 12.000 / 20 = 600 pieces, 30.000 €; a month 50 pieces, 2.500 €; 240 days: 2,5 so 3 pieces, 125 €.
    EXPECT_EQ(Answer(0, 1), "600 Stück, 30.000,00 €");
    EXPECT_EQ(Answer(0, 2), "50 Stück, 2.500,00 €");
    EXPECT_EQ(Answer(0, 3), "3 Stück, 125,00 €");
    // Nothing is written into the main window without being asked.
    EXPECT_EQ(Text(&dialog->m_editFixedCosts), "100");
    EXPECT_EQ(Item(IDC_FIX_MATCH), kNotShown);

    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(Text(&dialog->m_editFixedCosts), "12.000,00");
    EXPECT_EQ(Legend(), "Break-Even: 600.00");
    EXPECT_EQ(Item(IDC_FIX_MATCH), kShown);

    // Typed over in the main window: the window follows every key. The same
    // amount written otherwise is still the sum; another is not.
    QWidget* fixed = WidgetOf(&dialog->m_editFixedCosts);
    fixed->activateWindow();
    fixed->setFocus();
    QTest::keyClick(mainWindow, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(mainWindow, Qt::Key_Backspace);
    EXPECT_EQ(Text(&dialog->m_editFixedCosts), "12.000");
    EXPECT_EQ(Item(IDC_FIX_MATCH), kShown);
    for (int i = 0; i < 4; ++i) QTest::keyClick(mainWindow, Qt::Key_Backspace);
    Type(mainWindow, "500");
    EXPECT_EQ(Text(&dialog->m_editFixedCosts), "12500");
    EXPECT_EQ(Item(IDC_FIX_MATCH), kNotShown);
    EXPECT_EQ(Legend(), "Break-Even: 625.00");
}

TEST_F(FixedCostWindowTest, TheSpaceBarSwitchesThePeriodAndPrivateLinesMakeTheMinimumRevenue) {
    Start("50", "30", "0");
    OpenByShortcut();
    Type(window, "1.000");
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(Focus(), WidgetOf(&dialog->m_fixedCosts.m_periods[1]));
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_periods[1]), "monatlich");
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_periods[1]), "jährlich");
    EXPECT_EQ(Item(IDC_FIX_BUSINESS_SUM), "1.000,00 €");

    // The founder's pay: the first private line, which Bild ab brings into view.
    QTest::keyClick(window, Qt::Key_PageDown);
    int payRow = -1;
    for (int row = 0; row < kFixedCostSlots; ++row)
        if (Text(&dialog->m_fixedCosts.m_names[static_cast<size_t>(row)]) == "Unternehmerlohn/Lebenshaltung" &&
            dialog->m_fixedCosts.m_names[static_cast<size_t>(row)].IsWindowVisible())
            payRow = row;
    ASSERT_GE(payRow, 0);
    QTest::mouseClick(Row(dialog->m_fixedCosts.m_amounts, payRow), Qt::LeftButton);
    Type(window, "2.000");
    // 1.000 + 24.000 = 25.000 / 20 = 1.250 pieces, 62.500 €; a month 104,17 so 105, 5.208,34 €.
    EXPECT_EQ(Answer(1, 1), "1.250 Stück, 62.500,00 €");
    EXPECT_EQ(Answer(1, 2), "105 Stück, 5.208,34 €");
    // No depreciation and no repayments: the cash break-even is the same.
    EXPECT_EQ(Answer(2, 1), "1.250 Stück, 62.500,00 €");

    // The planning window shows both beside its own figures.
    dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
    QApplication::processEvents();
    EXPECT_EQ(Text(dialog->m_planning.GetDlgItem(IDC_PLAN_FIXED_CAPTION_FIRST)), "Mindestumsatz mit Unternehmerlohn:");
    EXPECT_EQ(Text(dialog->m_planning.GetDlgItem(IDC_PLAN_FIXED_VALUE_FIRST)), "1.250 Stück, 62.500,00 €");
    EXPECT_EQ(Text(dialog->m_planning.GetDlgItem(IDC_PLAN_FIXED_VALUE_FIRST + 1)), "1.250 Stück, 62.500,00 €");
}

TEST_F(FixedCostWindowTest, LinesAreAddedRemovedAndPagedThroughFromTheKeyboard) {
    Start();
    OpenByShortcut();
    const size_t before = dialog->m_breakdown.lines.size();
    // Alt+H adds a line after the rent and puts the focus into its name.
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    ASSERT_EQ(dialog->m_breakdown.lines.size(), before + 1);
    EXPECT_EQ(Focus(), Row(dialog->m_fixedCosts.m_names, 2));
    Type(window, "Lager");
    QTest::keyClick(window, Qt::Key_Tab);
    Type(window, "250");
    EXPECT_EQ(dialog->m_breakdown.lines[1].name, "Lager");
    EXPECT_EQ(dialog->m_breakdown.lines[1].amount, "250");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_names[3]), "Personal");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_headings[0]), "Betriebliche Fixkosten: 3.000,00 € im Jahr");

    // Alt+E takes it out again; the next line moves up into its row.
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(dialog->m_breakdown.lines.size(), before);
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_names[2]), "Personal");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_headings[0]), "Betriebliche Fixkosten: 0,00 € im Jahr");

    // Twenty rows show 5 headings and 14 lines; Bild ab shows the last row first.
    EXPECT_EQ(Item(IDC_FIX_POSITION), "Zeilen 1 bis 19 von 19 (Bild auf, Bild ab: blättern)");
    for (int i = 0; i < 5; ++i) QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(Item(IDC_FIX_POSITION), "Zeilen 1 bis 20 von 24 (Bild auf, Bild ab: blättern)");
    QTest::keyClick(window, Qt::Key_PageDown);
    EXPECT_EQ(Item(IDC_FIX_POSITION), "Zeilen 5 bis 24 von 24 (Bild auf, Bild ab: blättern)");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_names[19]), "Einkommensteuer");
    QTest::keyClick(window, Qt::Key_PageUp);
    EXPECT_EQ(Item(IDC_FIX_POSITION), "Zeilen 1 bis 20 von 24 (Bild auf, Bild ab: blättern)");

    // Escape hides the window; the main window stays.
    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->m_fixedCosts.IsWindowVisible());
    EXPECT_TRUE(services->exits.empty());
}

TEST_F(FixedCostWindowTest, OpensFromBothMenusAndThePlanningWindow) {
    Start();
    CMenu* menu = dialog->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    bool listed = false;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        listed =
            listed || (menu->GetMenuItemID(i) == IDM_FIXED_COSTS && menu->GetMenuString(i) == "&Fixkosten...\tStrg+K");
    EXPECT_TRUE(listed);
    dialog->SendMessage(WM_SYSCOMMAND, IDM_FIXED_COSTS);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->m_fixedCosts.IsWindowVisible());
    dialog->m_fixedCosts.ShowWindow(SW_HIDE);

    dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
    QApplication::processEvents();
    QWindow* planning = WidgetOf(&dialog->m_planning)->windowHandle();
    QTest::keyClick(planning, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->m_fixedCosts.IsWindowVisible());
}

TEST_F(FixedCostWindowTest, ScreenReadersHearEachLineByNameAndAmount) {
    Start();
    OpenByShortcut();
    Type(window, "800");
    QAccessibleInterface* amount = QAccessible::queryAccessibleInterface(Row(dialog->m_fixedCosts.m_amounts, 1));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(QAccessible::Name).toStdString(), "Miete und Nebenkosten, Betrag in Euro monatlich");
    EXPECT_EQ(amount->text(QAccessible::Value).toStdString(), "800");
    QAccessibleInterface* answer =
        QAccessible::queryAccessibleInterface(WidgetOf(dialog->m_fixedCosts.GetDlgItem(IDC_FIX_ANSWER_FIRST + 1)));
    ASSERT_NE(answer, nullptr);
    // 9.600 / 20 = 480 pieces, 24.000 €.
    EXPECT_EQ(answer->text(QAccessible::Name).toStdString(), "Break-Even im Jahr: 480 Stück, 24.000,00 €");
}

TEST_F(FixedCostWindowTest, TheBreakdownIsKeptInTheProfileAndInACalculationFile) {
    Start();
    OpenByShortcut();
    Type(window, "1.500");
    dialog->DestroyWindow();
    dialog.reset();

    // The next start has it back.
    Start();
    EXPECT_EQ(dialog->m_breakdown.lines[0].amount, "1.500");
    OpenByShortcut();
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_amounts[1]), "1.500");

    // Saved with the calculation and opened again after a file without it.
    const fs::path withLines = scratch.path() / "mit.quorvex";
    dialog->m_strCalculationPath = withLines.string();
    dialog->SendMessage(WM_COMMAND, ID_CALCULATION_SAVE);
    ASSERT_TRUE(fs::exists(withLines));
    EXPECT_NE(fixtures::ReadFile(withLines).find("betrieb1.betrag=1.500\n"), std::string::npos);
    const fs::path without = scratch.path() / "ohne.quorvex";
    fixtures::WriteFile(without,
                        "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=\nnotiz=\npreis=9\n"
                        "kosten=4\nfixkosten=50\npreisaenderung=\nplanmenge=\nzielgewinn=\n");
    ASSERT_TRUE(dialog->OpenCalculation(without.string()));
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_amounts[1]), "");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_headings[0]), "Betriebliche Fixkosten: 0,00 € im Jahr");
    ASSERT_TRUE(dialog->OpenCalculation(withLines.string()));
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_amounts[1]), "1.500");
    EXPECT_EQ(Text(&dialog->m_fixedCosts.m_headings[0]), "Betriebliche Fixkosten: 18.000,00 € im Jahr");
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(FixedCostWindowTest, AnyTextInAnAmountGivesAFigureOrASentence) {
    Start();
    OpenByShortcut();
    CEdit& rent = dialog->m_fixedCosts.m_amounts[1];
    for (const std::string& text :
         {std::string("zwölf"), std::string(4095, '9'), std::string("1e308"), std::string("-0"), std::string(","),
          std::string("-5.000"), std::string("12\n34")}) {
        rent.SetWindowText(text.c_str());
        for (int answer = 0; answer < 3; ++answer)
            for (int part = 1; part <= 3; ++part) EXPECT_FALSE(Answer(answer, part).empty()) << text.substr(0, 10);
    }
    rent.SetWindowText("12x");
    EXPECT_EQ(Item(IDC_FIX_NOTE),
              "\xE2\x80\x9EMiete und Nebenkosten\xE2\x80\x9C: \xE2\x80\x9E"
              "12x\xE2\x80\x9C zählt als 12,00 €.");
    rent.SetWindowText("-100");
    EXPECT_EQ(Answer(0, 1), "keine (negative Fixkosten)");
    EXPECT_EQ(Item(IDC_FIX_NOTE), "");
}
