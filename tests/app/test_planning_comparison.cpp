// Calculation files and the planning window as a user meets them: a file
// opened in the main window fills the planning fields as if typed (and the
// profile keeps them), saving takes what the planning window holds; the
// comparison "Vergleich" with up to two files chosen in the file dialog or
// dropped on the planning window, removed again by keyboard, a damaged file
// answered with one German box, and what a screen reader hears of it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "planning/ComparisonTable.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;
using fixtures::Type;
using platform::qt::WidgetOf;

namespace {

CWinApp g_app;

// Written by hand: 12 / 7 / 1.000 at 300 pieces, and 8,75 / 6 / 1.500 at
// 400 pieces with a target profit of 300.
constexpr const char* kOfferFile =
    "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Angebot\nnotiz=\n"
    "preis=12\nkosten=7\nfixkosten=1.000\npreisaenderung=5\nplanmenge=300\nzielgewinn=\n";
constexpr const char* kWorstFile =
    "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Schlechtester Fall\nnotiz=\n"
    "preis=8,75\nkosten=6\nfixkosten=1.500\npreisaenderung=-3,5\nplanmenge=400\nzielgewinn=300\n";

// Result rows of the planning window used below.
constexpr int kPlanProfitRow = 4;
constexpr int kTargetQuantityRow = 10;

class PlanningComparisonTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureRequiredDataFile();
        fs::create_directories(documents);
        fixtures::WriteFile(offer, std::string(kOfferFile));
        fixtures::WriteFile(worst, std::string(kWorstFile));
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        SetMainFields("10", "7", "100", "10");
        mainWindow = WidgetOf(dialog.get())->windowHandle();
    }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    void SetMainFields(const char* price, const char* cost, const char* fixedCosts, const char* change) {
        dialog->m_editPrice.SetWindowText(price);
        dialog->m_editCost.SetWindowText(cost);
        dialog->m_editFixedCosts.SetWindowText(fixedCosts);
        dialog->m_editPriceChange.SetWindowText(change);
        QApplication::processEvents();
    }

    void OpenPlanning() {
        WidgetOf(&dialog->m_editPrice)->setFocus();
        QTest::keyClick(mainWindow, Qt::Key_L, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(dialog->m_planning.IsWindowVisible());
        planningWindow = WidgetOf(&dialog->m_planning)->windowHandle();
    }

    // A drop of files from a file manager at a point of the planning window.
    void DropOnPlanning(const std::vector<fs::path>& files, QPoint at) {
        QWidget* top = WidgetOf(&dialog->m_planning);
        QWidget* under = top->childAt(at) ? top->childAt(at) : top;
        QList<QUrl> urls;
        for (const fs::path& file : files) urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
        QMimeData data;
        data.setUrls(urls);
        const QPoint local = under->mapFrom(top, at);
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &drop);
        EXPECT_TRUE(drop.isAccepted());
        QApplication::processEvents();
    }

    QPoint ComparisonPoint() {
        QWidget* table = WidgetOf(dialog->m_planning.GetDlgItem(IDC_PLAN_COMPARISON));
        return table->mapTo(WidgetOf(&dialog->m_planning), QPoint(30, 30));
    }

    std::string Value(int row) {
        CString text;
        dialog->m_planning.GetDlgItem(IDC_PLAN_VALUE_FIRST + row)->GetWindowText(text);
        return text.str();
    }

    static std::string Text(CWnd& field) {
        CString text;
        field.GetWindowText(text);
        return text.str();
    }

    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const ComparisonColumn& column : dialog->m_planning.ComparisonColumns()) titles.push_back(column.title);
        return titles;
    }

    // The texts of one row of the table, a column each.
    std::vector<std::string> Row(size_t row) {
        std::vector<std::string> texts;
        for (const ComparisonColumn& column : dialog->m_planning.ComparisonColumns())
            texts.push_back(ComparisonCellText(column.cells[row]).str());
        return texts;
    }

    QWidget* Button(int id) { return WidgetOf(dialog->m_planning.GetDlgItem(id)); }

    std::string ComparisonDescription() {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Button(IDC_PLAN_COMPARISON));
        return table ? table->text(QAccessible::Description).toStdString() : std::string();
    }

    fixtures::TempDir scratch{"planning-comparison"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    fixtures::ScopedEnv home{"HOME", scratch.path().c_str()};
    const fs::path documents = scratch.path() / "Documents";
    const fs::path offer = documents / "Angebot.quorvex";
    const fs::path worst = documents / "Worst.quorvex";
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* mainWindow = nullptr;
    QWindow* planningWindow = nullptr;
};

}  // namespace

TEST_F(PlanningComparisonTest, OpeningAFileFillsThePlanningFieldsAsIfTypedAndTheProfileKeepsThem) {
    // The planning window was never opened: Strg+O and the file dialog.
    WithFileDialog([&] { QTest::keyClick(mainWindow, Qt::Key_O, Qt::ControlModifier); },
                   [&](QFileDialog* d) { ChooseInFileDialog(d, worst.string()); });
    QApplication::processEvents();
    EXPECT_TRUE(services->boxes.empty());
    EXPECT_FALSE(dialog->m_planning.IsWindowVisible());
    OpenPlanning();
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "400");
    EXPECT_EQ(Text(dialog->m_planning.m_editTargetProfit), "300");
    // 400 x (9 - 6) - 1.500; (1.500 + 300) / 3 = 600 pieces.
    EXPECT_EQ(Value(kPlanProfitRow), "-300,00 €");
    EXPECT_EQ(Value(kTargetQuantityRow), "600 Stück");

    // With the window open, the next file changes its figures at once; an
    // empty target in the file empties the field.
    WithFileDialog([&] { QTest::keyClick(mainWindow, Qt::Key_O, Qt::ControlModifier); },
                   [&](QFileDialog* d) { ChooseInFileDialog(d, offer.string()); });
    QApplication::processEvents();
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "300");
    EXPECT_EQ(Text(dialog->m_planning.m_editTargetProfit), "");
    EXPECT_EQ(Value(kPlanProfitRow), "500,00 €");  // 300 x 5 - 1.000
    EXPECT_EQ(Value(kTargetQuantityRow), "kein Zielgewinn eingegeben");

    // Closing stores them as typed ones are stored.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    const std::string profile = fixtures::ReadFile(scratch.path() / (std::string(g_app.m_pszExeName) + ".INI"));
    EXPECT_NE(profile.find("planmenge=300\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("zielgewinn=\n"), std::string::npos) << profile;
}

TEST_F(PlanningComparisonTest, AFileOpenedBeforeThePlanningWindowIsInTheProfileAfterClosing) {
    ASSERT_TRUE(dialog->OpenCalculation(worst.string()));
    EXPECT_FALSE(dialog->m_planning.IsWindowVisible());
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    const std::string profile = fixtures::ReadFile(scratch.path() / (std::string(g_app.m_pszExeName) + ".INI"));
    EXPECT_NE(profile.find("[PLANUNG]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("planmenge=400\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("zielgewinn=300\n"), std::string::npos) << profile;
    // A window never seen keeps no place.
    EXPECT_EQ(profile.find("fensterx="), std::string::npos) << profile;
}

TEST_F(PlanningComparisonTest, SavingTakesWhatThePlanningWindowHoldsNow) {
    ASSERT_TRUE(dialog->OpenCalculation(offer.string()));
    OpenPlanning();
    WidgetOf(&dialog->m_planning.m_editPlanQuantity)->setFocus();
    QTest::keyClick(planningWindow, Qt::Key_End);
    QTest::keyClick(planningWindow, Qt::Key_5);  // 3005
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    Type(planningWindow, "1.000");
    // "Speichern" from the chart's menu in the main window.
    WithPopup(
        [&] {
            QTest::mouseClick(mainWindow, Qt::RightButton, Qt::NoModifier,
                              QPoint(g_rcChart.left + 200, g_rcChart.top + 120));
        },
        [](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->text() == "Speic&hern") menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    EXPECT_TRUE(services->boxes.empty());
    EXPECT_EQ(fixtures::ReadFile(offer),
              "; Quorvex-Berechnung\n[Quorvex]\nformat=quorvex-berechnung\nversion=1\n\n[Berechnung]\nname=Angebot\n"
              "notiz=\npreis=12\nkosten=7\nfixkosten=1.000\npreisaenderung=5\nplanmenge=3005\nzielgewinn=1.000\n");
}

TEST_F(PlanningComparisonTest, CompareWithTwoFilesByKeyboardAndTheFileDialogThenRemoveOne) {
    OpenPlanning();
    Type(planningWindow, "50");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell"}));
    // Alt+V presses "Vergleichen mit...".
    const QString title = WithFileDialog([&] { QTest::keyClick(planningWindow, Qt::Key_V, Qt::AltModifier); },
                                         [&](QFileDialog* d) { ChooseInFileDialog(d, offer.string()); });
    EXPECT_EQ(title.toStdString(), "Berechnung zum Vergleich öffnen");
    WithFileDialog([&] { QTest::keyClick(planningWindow, Qt::Key_V, Qt::AltModifier); },
                   [&](QFileDialog* d) { ChooseInFileDialog(d, worst.string()); });
    QApplication::processEvents();
    EXPECT_TRUE(services->boxes.empty());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Angebot", "Datei 2: Schlechtester Fall"}));
    // Worked out by hand: current 10 / 7 / 100 at 50 pieces gives 50 x 3 - 100 = 50;
    // the offer 500, the worst case -300.
    EXPECT_EQ(Row(10), (std::vector<std::string>{"50,00 €", "500,00 €", "-300,00 €"}));
    EXPECT_EQ(Row(8), (std::vector<std::string>{"33,33 Stück", "200,00 Stück", "500,00 Stück"}));
    EXPECT_EQ(Row(0), (std::vector<std::string>{"10,00 €", "12,00 €", "9,00 €"}));
    // Safety at 50 pieces: 50 - 33,33 = 16,67 pieces, 33,33 %.
    EXPECT_EQ(Row(12), (std::vector<std::string>{"33,33 %", "33,33 %", "-25,00 %"}));
    // Two files: no room for a third.
    EXPECT_FALSE(Button(IDC_COMPARE_ADD)->isEnabled());
    EXPECT_TRUE(Button(IDC_COMPARE_REMOVE_FIRST + 1)->isEnabled());

    // The current calculation follows the main window's keys.
    QWidget* price = WidgetOf(&dialog->m_editPrice);
    price->activateWindow();
    price->setFocus();
    QTest::keyClick(mainWindow, Qt::Key_End);
    QTest::keyClick(mainWindow, Qt::Key_Backspace);
    QTest::keyClick(mainWindow, Qt::Key_Backspace);
    Type(mainWindow, "13");
    EXPECT_EQ(Row(10), (std::vector<std::string>{"200,00 €", "500,00 €", "-300,00 €"}));  // 50 x 6 - 100

    // A screen reader hears the table with the best values named.
    const std::string said = ComparisonDescription();
    EXPECT_NE(said.find("Gewinn bei der Planmenge: Aktuell 200,00 €, Datei 1: Angebot 500,00 € (bester Wert), "
                        "Datei 2: Schlechtester Fall -300,00 €."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Verkaufspreis/Stück: Aktuell 13,00 € (bester Wert)"), std::string::npos) << said;

    // Alt+1 removes the first file; the second becomes file 1.
    planningWindow->requestActivate();
    WidgetOf(&dialog->m_planning.m_editPlanQuantity)->setFocus();
    QTest::keyClick(planningWindow, Qt::Key_1, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Schlechtester Fall"}));
    // The buttons say which file they take out.
    auto nameOf = [](QWidget* widget) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        return access ? access->text(QAccessible::Name).toStdString() : std::string();
    };
    EXPECT_EQ(nameOf(Button(IDC_COMPARE_REMOVE_FIRST)), "Datei 1 entfernen: Schlechtester Fall");
    EXPECT_EQ(nameOf(Button(IDC_COMPARE_ADD)), "Vergleichen mit...");
    EXPECT_TRUE(Button(IDC_COMPARE_ADD)->isEnabled());
    EXPECT_FALSE(Button(IDC_COMPARE_REMOVE_FIRST + 1)->isEnabled());
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "50");
    // Tab reaches the buttons that work, in the window's order.
    WidgetOf(&dialog->m_planning.m_editTargetProfit)->setFocus();
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_COMPARE_ADD));
    QTest::keyClick(planningWindow, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_COMPARE_REMOVE_FIRST));
    QTest::keyClick(planningWindow, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell"}));
    // The button pressed went grey: the focus went on to one that works.
    EXPECT_EQ(QApplication::focusWidget(), Button(IDC_COMPARE_ADD));
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(PlanningComparisonTest, FilesDroppedOnThePlanningWindowAreCompared) {
    OpenPlanning();
    DropOnPlanning({offer}, ComparisonPoint());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Angebot"}));
    // Over the plan quantity field the file is compared too, not typed in.
    QWidget* plan = WidgetOf(&dialog->m_planning.m_editPlanQuantity);
    DropOnPlanning({worst}, plan->mapTo(WidgetOf(&dialog->m_planning), QPoint(5, 5)));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Angebot", "Datei 2: Schlechtester Fall"}));
    EXPECT_EQ(Text(dialog->m_planning.m_editPlanQuantity), "");
    EXPECT_TRUE(services->boxes.empty());
    // The main window's fields are not touched by a comparison.
    EXPECT_EQ(Text(dialog->m_editPrice), "10");
    EXPECT_EQ(dialog->CalculationPath(), "");

    // A third file has no room, and one compared already is not taken twice:
    // a box each, naming the file, and nothing changes.
    const fs::path third = documents / "Dritte.quorvex";
    fixtures::WriteFile(third, std::string(kOfferFile));
    DropOnPlanning({third}, ComparisonPoint());
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_NE(services->boxes[0].text.find("'" + third.string() + "'"), std::string::npos);
    EXPECT_NE(services->boxes[0].text.find("höchstens zwei Dateien"), std::string::npos) << services->boxes[0].text;
    dialog->m_planning.RemoveComparisonFile(1);
    services->boxes.clear();
    DropOnPlanning({documents / ".." / "Documents" / "Angebot.quorvex"}, ComparisonPoint());
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_NE(services->boxes[0].text.find("bereits verglichen"), std::string::npos) << services->boxes[0].text;
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Angebot"}));
}

TEST_F(PlanningComparisonTest, ADamagedFileGivesOneGermanBoxNamingItAndChangesNothing) {
    OpenPlanning();
    DropOnPlanning({offer}, ComparisonPoint());
    const std::string before = ComparisonDescription();
    struct Case {
        fs::path path;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {scratch.path() / "kurz.quorvex", std::string(kWorstFile).substr(0, 120), "unvollständig"},
        {scratch.path() / "banner1.txt", "banner-1.jpg;https://example.org/;5000;Werbung;a;b;c\n",
         "keine Quorvex-Berechnung"},
        {scratch.path() / "neu.quorvex", "[Quorvex]\nformat=quorvex-berechnung\nversion=2\n",
         "neueren Version von Quorvex"},
        {scratch.path() / "fehlt.quorvex", "", "existiert nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        if (!c.bytes.empty()) fixtures::WriteFile(c.path, c.bytes);
        services->boxes.clear();
        if (c.bytes.empty()) EXPECT_FALSE(dialog->m_planning.AddComparisonFile(c.path.string()));
        else DropOnPlanning({c.path}, ComparisonPoint());
        ASSERT_EQ(services->boxes.size(), 1u);
        EXPECT_EQ(services->boxes[0].caption, "Fehler");
        EXPECT_NE(services->boxes[0].text.find("'" + c.path.string() + "'"), std::string::npos);
        EXPECT_NE(services->boxes[0].text.find(c.reason), std::string::npos) << services->boxes[0].text;
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Angebot"}));
        EXPECT_EQ(ComparisonDescription(), before);
    }
}

TEST_F(PlanningComparisonTest, AWindowBuiltHiddenOpensWhereTheMainWindowStandsNow) {
    ASSERT_TRUE(dialog->OpenCalculation(offer.string()));
    dialog->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    QApplication::processEvents();
    OpenPlanning();
    CRect main, planning;
    dialog->GetWindowRect(&main);
    dialog->m_planning.GetWindowRect(&planning);
    // The screen has no room beside it: over its middle.
    ASSERT_GT(planning.Width(), 0);
    EXPECT_NEAR((planning.left + planning.right) / 2.0, (main.left + main.right) / 2.0, 3)
        << planning.left << " " << main.left;
}

TEST_F(PlanningComparisonTest, TheReportSavedFromTheMainWindowHasTheComparisonPage) {
    OpenPlanning();
    Type(planningWindow, "50");
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile(offer.string()));
    // Strg+S in the main window, the PDF the save dialog proposes.
    QWidget* price = WidgetOf(&dialog->m_editPrice);
    price->activateWindow();
    price->setFocus();
    const fs::path pdf = documents / "Bericht.pdf";
    WithFileDialog([&] { QTest::keyClick(mainWindow, Qt::Key_S, Qt::ControlModifier); },
                   [&](QFileDialog* d) { ChooseInFileDialog(d, pdf.string()); });
    QApplication::processEvents();
    ASSERT_TRUE(fs::exists(pdf));
    // The break-even page, "Planung" (a plan quantity is set) and "Vergleich".
    EXPECT_EQ(fixtures::PdfPageCount(pdf), 3);
    const std::string page = fixtures::PdfPageText(pdf, 3);
    EXPECT_NE(page.find("Vergleich"), std::string::npos) << page;
    EXPECT_NE(page.find(offer.string()), std::string::npos) << page;
    // 50 x 3 - 100 beside 300 x 5 - 1.000.
    EXPECT_NE(page.find("50,00 €"), std::string::npos) << page;
    EXPECT_NE(page.find("500,00 €"), std::string::npos) << page;

    // Without files compared, no such page.
    dialog->m_planning.RemoveComparisonFile(0);
    fs::remove(pdf);
    WithFileDialog([&] { QTest::keyClick(mainWindow, Qt::Key_S, Qt::ControlModifier); },
                   [&](QFileDialog* d) { ChooseInFileDialog(d, pdf.string()); });
    QApplication::processEvents();
    EXPECT_EQ(fixtures::PdfPageCount(pdf), 2);
}

TEST_F(PlanningComparisonTest, MoreFilesDroppedThanThereIsRoomForGiveOneBoxNamingTheRest) {
    OpenPlanning();
    std::vector<fs::path> files = {offer, worst};
    for (int i = 3; i <= 9; ++i) {
        files.push_back(documents / ("Fall " + std::to_string(i) + ".quorvex"));
        fixtures::WriteFile(files.back(), std::string(kOfferFile));
    }
    DropOnPlanning(files, ComparisonPoint());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Angebot", "Datei 2: Schlechtester Fall"}));
    ASSERT_EQ(services->boxes.size(), 1u);
    const std::string& text = services->boxes[0].text;
    EXPECT_NE(text.find("höchstens zwei Dateien"), std::string::npos) << text;
    // The first five left out by name, the other two counted.
    for (int i = 3; i <= 7; ++i) EXPECT_NE(text.find("'" + files[i - 1].string() + "'"), std::string::npos) << i;
    EXPECT_EQ(text.find(files[7].string()), std::string::npos);
    EXPECT_NE(text.find("und 2 weitere"), std::string::npos) << text;
}

TEST_F(PlanningComparisonTest, ANameThatGoesOnForPagesIsCutForItsColumn) {
    OpenPlanning();
    const fs::path longName = documents / "Lang.quorvex";
    std::string text = kOfferFile;
    text.replace(text.find("name=Angebot"), 12, "name=" + std::string(500000, 'x') + "\\nzweite Zeile");
    fixtures::WriteFile(longName, text);
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile(longName.string()));
    // 100 characters of the name, then "…".
    EXPECT_EQ(Titles()[1], "Datei 1: " + std::string(100, 'x') + "…");
    EXPECT_LT(ComparisonDescription().size(), 20000u);

    // A line break in the name becomes a blank; a name of blanks gives the file's name.
    const fs::path twoLines = documents / "Zwei.quorvex";
    text = kOfferFile;
    fixtures::WriteFile(twoLines, text.replace(text.find("name=Angebot"), 12, "name=Erste\\nZweite"));
    const fs::path blank = documents / "Ohne Namen.quorvex";
    text = kOfferFile;
    fixtures::WriteFile(blank, text.replace(text.find("name=Angebot"), 12, "name=\\n  "));
    dialog->m_planning.RemoveComparisonFile(0);
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile(twoLines.string()));
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile(blank.string()));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aktuell", "Datei 1: Erste Zweite", "Datei 2: Ohne Namen"}));
}
