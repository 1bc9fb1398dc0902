// The planning window paints a drawing again only when a keystroke changed
// what it shows: the target profit leaves the sensitivity table and the
// tornado chart alone, a price or plan quantity paints all of them, and a
// drawing left alone still shows, and tells screen readers, the figures of
// the last keystroke.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace {

using platform::qt::WidgetOf;

CWinApp g_app;

// Counts the paints each watched widget gets.
class PaintCounter : public QObject {
public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[watched];
        return QObject::eventFilter(watched, event);
    }
    std::map<QObject*, int> paints;
};

class PlanningRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureRequiredDataFile();
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        dialog->m_editPrice.SetWindowText("200");
        dialog->m_editCost.SetWindowText("120");
        dialog->m_editFixedCosts.SetWindowText("2000");
        dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
        QApplication::processEvents();
        mainWindow = WidgetOf(dialog.get())->windowHandle();
        planningWindow = WidgetOf(&dialog->m_planning)->windowHandle();
        Type(planningWindow, "40");
        for (QWidget* drawing :
             {Drawing(IDC_PLAN_SENSITIVITY), Drawing(IDC_PLAN_TORNADO), Drawing(IDC_PLAN_COMPARISON)})
            counter.Watch(drawing);
        for (int row = 0; row < kPlanResultRows; ++row) {
            counter.Watch(Row(IDC_PLAN_CAPTION_FIRST, row));
            counter.Watch(Row(IDC_PLAN_VALUE_FIRST, row));
        }
    }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    QWidget* Drawing(int id) { return WidgetOf(dialog->m_planning.GetDlgItem(id)); }
    int Paints(int id) { return counter.paints[Drawing(id)]; }
    QWidget* Row(int firstId, int row) { return WidgetOf(dialog->m_planning.GetDlgItem(firstId + row)); }
    // The rows whose caption or value was painted, in row order.
    std::vector<int> PaintedRows() {
        std::vector<int> rows;
        for (int row = 0; row < kPlanResultRows; ++row)
            if (counter.paints[Row(IDC_PLAN_CAPTION_FIRST, row)] + counter.paints[Row(IDC_PLAN_VALUE_FIRST, row)] > 0)
                rows.push_back(row);
        return rows;
    }
    std::string RowName(int row) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Row(IDC_PLAN_VALUE_FIRST, row));
        return access ? access->text(QAccessible::Name).toStdString() : std::string();
    }
    std::string Description(int id) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Drawing(id));
        return access ? access->text(QAccessible::Description).toStdString() : std::string();
    }
    // Key by key to the top-level window, then every paint they ask for.
    static void Type(QWindow* window, const char* text) {
        fixtures::Type(window, text);
        QApplication::processEvents();
    }
    void FocusInMain(CWnd& field) {
        WidgetOf(&field)->activateWindow();
        WidgetOf(&field)->setFocus();
        QTest::keyClick(mainWindow, Qt::Key_End);
    }

    fixtures::TempDir scratch{"planning-repaint"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* mainWindow = nullptr;
    QWindow* planningWindow = nullptr;
    PaintCounter counter;
};

}  // namespace

TEST_F(PlanningRepaintTest, TheTargetProfitPaintsTheComparisonOnly) {
    const std::string tornado = Description(IDC_PLAN_TORNADO);
    QTest::keyClick(planningWindow, Qt::Key_Tab);  // to "Zielgewinn"
    Type(planningWindow, "1200");
    EXPECT_EQ(Paints(IDC_PLAN_SENSITIVITY), 0);
    EXPECT_EQ(Paints(IDC_PLAN_TORNADO), 0);
    EXPECT_GT(Paints(IDC_PLAN_COMPARISON), 0);  // its row "Zielgewinn"
    // Still the chart of 40 pieces at 200, 120 and 2,000: a profit of 40 x 80 - 2,000.
    EXPECT_EQ(Description(IDC_PLAN_TORNADO), tornado);
    EXPECT_NE(tornado.find("Plan: 1.200,00 €"), std::string::npos);
}

TEST_F(PlanningRepaintTest, APriceOrPlanQuantityPaintsEveryDrawing) {
    FocusInMain(dialog->m_editPrice);
    QApplication::processEvents();
    counter.paints.clear();
    Type(mainWindow, "1");  // 2001: 40 x 1,881 - 2,000
    for (const int id : {IDC_PLAN_SENSITIVITY, IDC_PLAN_TORNADO, IDC_PLAN_COMPARISON}) EXPECT_GT(Paints(id), 0) << id;
    EXPECT_NE(Description(IDC_PLAN_TORNADO).find("Plan: 73.240,00 €"), std::string::npos);

    counter.paints.clear();
    WidgetOf(&dialog->m_planning.m_editPlanQuantity)->activateWindow();
    WidgetOf(&dialog->m_planning.m_editPlanQuantity)->setFocus();
    QTest::keyClick(planningWindow, Qt::Key_End);
    Type(planningWindow, "0");  // 400 pieces
    for (const int id : {IDC_PLAN_SENSITIVITY, IDC_PLAN_TORNADO, IDC_PLAN_COMPARISON}) EXPECT_GT(Paints(id), 0) << id;
    EXPECT_NE(Description(IDC_PLAN_TORNADO).find("Plan: 750.400,00 €"), std::string::npos);
}

// The chart and the planning figures read whole euros: cents typed behind the
// price change no figure, and no drawing is painted for them.
TEST_F(PlanningRepaintTest, CentsBehindThePriceChangeNoDrawing) {
    FocusInMain(dialog->m_editPrice);
    QApplication::processEvents();
    counter.paints.clear();
    Type(mainWindow, ",4");
    EXPECT_EQ(Paints(IDC_PLAN_SENSITIVITY), 0);
    EXPECT_EQ(Paints(IDC_PLAN_TORNADO), 0);
    EXPECT_NE(Description(IDC_PLAN_TORNADO).find("Plan: 1.200,00 €"), std::string::npos);
}

// A result row is painted again only when its figure changed: the target
// profit moves the two rows that answer it, nothing else.
TEST_F(PlanningRepaintTest, TheTargetProfitPaintsItsTwoRowsOnly) {
    QTest::keyClick(planningWindow, Qt::Key_Tab);  // to "Zielgewinn"
    Type(planningWindow, "1200");
    QApplication::processEvents();
    counter.paints.clear();
    Type(planningWindow, "0");  // 12,000: (2,000 + 12,000) / 80 = 175 pieces
    EXPECT_EQ(PaintedRows(), (std::vector<int>{10, 11}));
    EXPECT_EQ(RowName(10), "Menge für den Zielgewinn: 175 Stück");
    EXPECT_EQ(RowName(11), "Umsatz für den Zielgewinn: 35.000,00 €");
}

// Cents behind the price change no figure: no row is painted, and each still
// tells a screen reader the figure it shows.
TEST_F(PlanningRepaintTest, CentsBehindThePricePaintNoRow) {
    FocusInMain(dialog->m_editPrice);
    QApplication::processEvents();
    counter.paints.clear();
    Type(mainWindow, ",4");
    EXPECT_EQ(PaintedRows(), std::vector<int>{});
    EXPECT_EQ(RowName(0), "Mindestmenge (Break-Even): 25 Stück");           // 2,000 / 80
    EXPECT_EQ(RowName(4), "Gewinn/Verlust bei der Planmenge: 1.200,00 €");  // 40 x 80 - 2,000
}
