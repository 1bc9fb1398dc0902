// A keystroke paints again only the cells of the planning window's drawings
// whose text changed: what Qt is asked to paint (the paint events' regions)
// leaves the headers, the row captions, the percent column, the tornado's
// factor names and legend and a compared file's column alone, and covers
// every pixel that changed. A keystroke that widens a column paints all of a
// drawing. Whatever was painted, the window then shows exactly what a full
// paint of it shows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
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

constexpr int kDrawings[] = {IDC_PLAN_SENSITIVITY, IDC_PLAN_TORNADO, IDC_PLAN_COMPARISON};

// What each watched widget was asked to paint.
class PaintRecorder : public QObject {
public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
    std::map<QObject*, QRegion> painted;
};

// Background, fills and rules are no text: white, the current row's grey,
// the best values' green, the rules' grey.
bool IsInk(QRgb pixel) {
    return pixel != qRgb(255, 255, 255) && pixel != qRgb(232, 232, 232) && pixel != qRgb(200, 235, 200) &&
           pixel != qRgb(160, 160, 160);
}

class PlanningPartialRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureRequiredDataFile();
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        dialog->m_editPrice.SetWindowText("200");
        dialog->m_editCost.SetWindowText("120");
        dialog->m_editFixedCosts.SetWindowText("2000");
        dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
        dialog->m_planning.m_editPlanQuantity.SetWindowText("40");
        QApplication::processEvents();
        mainWindow = WidgetOf(dialog.get())->windowHandle();
        for (const int id : kDrawings) recorder.Watch(Drawing(id));
    }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    QWidget* Drawing(int id) { return WidgetOf(dialog->m_planning.GetDlgItem(id)); }
    // What the window shows of the drawing now, painted or not.
    QImage Shown(int id) {
        QWidget* drawing = Drawing(id);
        const QPoint at = drawing->mapTo(drawing->window(), QPoint(0, 0));
        QWindow* window = drawing->window()->windowHandle();
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), drawing->width(), drawing->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Whether the window shows the drawing as it does once all of it is painted again.
    bool ShowsAsPaintedWhole(int id) {
        const QImage shown = Shown(id);
        Drawing(id)->repaint();
        QApplication::processEvents();
        return shown == Shown(id);
    }
    // The drawing painted whole, as it should look.
    QImage PaintedWhole(int id) { return Drawing(id)->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The price field with its last digit selected, so that the next digit replaces it.
    void SelectLastPriceDigit() {
        WidgetOf(&dialog->m_editPrice)->activateWindow();
        WidgetOf(&dialog->m_editPrice)->setFocus();
        QTest::keyClick(mainWindow, Qt::Key_End);
        QTest::keyClick(mainWindow, Qt::Key_Left, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    // One key to the main window; what each drawing was asked to paint for it.
    void Press(Qt::Key key) {
        QApplication::processEvents();
        recorder.painted.clear();
        QTest::keyClick(mainWindow, key);
        QApplication::processEvents();
        // Taken now: a full paint for comparison adds to the recorder.
        painted = recorder.painted;
    }
    QRegion Painted(int id) { return painted[Drawing(id)]; }

    fixtures::TempDir scratch{"planning-partial-repaint"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* mainWindow = nullptr;
    PaintRecorder recorder;
    std::map<QObject*, QRegion> painted;
};

// The texts (and bars) of a picture: its ink in pieces, the glyphs of a
// figure together, a blank wider than a space between two pieces.
std::vector<QRegion> InkPieces(const QImage& image) {
    constexpr int kSpace = 6;
    const auto width = static_cast<size_t>(image.width());
    std::vector<int> piece(width * static_cast<size_t>(image.height()), -1);
    auto at = [&](int x, int y) -> int& { return piece[static_cast<size_t>(y) * width + static_cast<size_t>(x)]; };
    std::vector<QRegion> pieces;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!IsInk(image.pixel(x, y)) || at(x, y) >= 0) continue;
            const int index = static_cast<int>(pieces.size());
            QRegion region;
            std::vector<QPoint> open{QPoint(x, y)};
            at(x, y) = index;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                region += QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -kSpace; dx <= kSpace; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
                        if (!IsInk(image.pixel(nx, ny)) || at(nx, ny) >= 0) continue;
                        at(nx, ny) = index;
                        open.emplace_back(nx, ny);
                    }
            }
            pieces.push_back(region);
        }
    return pieces;
}

// Where `after` differs from `before`, and how many texts of `before` that
// stayed as they were were painted again. Within a line that changed,
// `lineByLine` counts only the texts left or right of every change.
struct Change {
    QRegion changed;
    int textsLeftAlone = 0;
    int textsPaintedAgain = 0;
};

Change Compare(const QImage& before, const QImage& after, const QRegion& painted, bool lineByLine = false) {
    Change change;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) change.changed += QRect(x, y, 1, 1);
    const QRect changedBox = change.changed.boundingRect();
    QRegion changedLines;
    for (const QRect& r : change.changed) changedLines += QRect(0, r.top(), before.width(), r.height());
    for (const QRegion& piece : InkPieces(before)) {
        if (piece.intersects(change.changed)) continue;
        const QRect box = piece.boundingRect();
        const bool beside = box.right() < changedBox.left() || box.left() > changedBox.right();
        if (lineByLine && piece.intersects(changedLines) && !beside) continue;
        ++change.textsLeftAlone;
        if (piece.intersects(painted)) ++change.textsPaintedAgain;
    }
    return change;
}

bool Covers(const QRegion& region, const QRegion& part) { return part.subtracted(region).isEmpty(); }

}  // namespace

// 200 to 201: every figure of the table and the tornado changes, keeping its
// number of digits (201,00 €, 81,00 €, 24,69 Stück ...), so no column gets wider.
TEST_F(PlanningPartialRepaintTest, ADigitPaintsTheChangedCellsOnly) {
    SelectLastPriceDigit();
    std::map<int, QImage> before;
    for (const int id : kDrawings) before[id] = PaintedWhole(id);
    Press(Qt::Key_1);
    ASSERT_EQ(dialog->m_planning.Figures().sensitivity.size(), 9u);
    for (const int id : kDrawings) {
        const QImage whole = PaintedWhole(id);
        // A bar's line is painted whole: its bar and both values move together.
        const Change change = Compare(before[id], whole, Painted(id), id == IDC_PLAN_TORNADO);
        ASSERT_FALSE(change.changed.isEmpty()) << id;
        EXPECT_TRUE(Covers(Painted(id), change.changed)) << id << ": a changed pixel was not painted";
        EXPECT_FALSE(Covers(Painted(id), QRect(QPoint(0, 0), Drawing(id)->size()))) << id << " was painted whole";
        EXPECT_GE(change.textsLeftAlone, id == IDC_PLAN_TORNADO ? 6 : 12) << id;
        EXPECT_EQ(change.textsPaintedAgain, 0) << id << ": text that stayed was painted again";
        EXPECT_TRUE(ShowsAsPaintedWhole(id)) << id;
    }
}

// The figures of the table's unchanged rows and of the compared file stay;
// the current calculation's column changes.
TEST_F(PlanningPartialRepaintTest, AComparedFilesColumnIsNotPaintedAgain) {
    const std::filesystem::path file = scratch.path() / "Angebot.quorvex";
    std::ofstream(file) << "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Angebot\nnotiz=\n"
                           "preis=100\nkosten=120\nfixkosten=2.000\npreisaenderung=\nplanmenge=40\nzielgewinn=\n";
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile(file.string()));
    SelectLastPriceDigit();
    const QImage before = PaintedWhole(IDC_PLAN_COMPARISON);
    Press(Qt::Key_1);
    const QImage whole = PaintedWhole(IDC_PLAN_COMPARISON);
    const QRegion painted = Painted(IDC_PLAN_COMPARISON);
    const Change change = Compare(before, whole, painted);
    ASSERT_FALSE(change.changed.isEmpty());
    EXPECT_TRUE(Covers(painted, change.changed));
    // The file's column lies right of every change, the captions left of it.
    EXPECT_GT(before.width() - change.changed.boundingRect().right(), 100);
    EXPECT_GT(change.changed.boundingRect().left(), 100);
    EXPECT_GE(change.textsLeftAlone, 20);
    EXPECT_EQ(change.textsPaintedAgain, 0);
    EXPECT_TRUE(ShowsAsPaintedWhole(IDC_PLAN_COMPARISON));
}

// 200 to 2001: the price column needs room for "2.001,00 €", the tornado's
// values for more digits: both are painted whole.
TEST_F(PlanningPartialRepaintTest, AWiderColumnPaintsTheWholeDrawing) {
    WidgetOf(&dialog->m_editPrice)->activateWindow();
    WidgetOf(&dialog->m_editPrice)->setFocus();
    QTest::keyClick(mainWindow, Qt::Key_End);
    Press(Qt::Key_1);
    for (const int id : {IDC_PLAN_SENSITIVITY, IDC_PLAN_TORNADO}) {
        EXPECT_TRUE(Covers(Painted(id), QRect(QPoint(0, 0), Drawing(id)->size()))) << id;
        EXPECT_TRUE(ShowsAsPaintedWhole(id)) << id;
    }
}

// Keys that change some cells, many or none, in either window, in turn: after
// each the window shows what a full paint shows, with no text left over.
TEST_F(PlanningPartialRepaintTest, NoTextStaysBehindAfterAnyKeystroke) {
    struct Step {
        CWnd* field;
        const char* keys;
    };
    const Step steps[] = {
        {&dialog->m_editPrice, "\b\b\b12"},
        {&dialog->m_editCost, "\b\b\b7"},
        {&dialog->m_editFixedCosts, "\b\b\b\b1000"},
        {&dialog->m_planning.m_editPlanQuantity, "\b\b300"},
        {&dialog->m_planning.m_editTargetProfit, "500"},
        {&dialog->m_editCost, "\b13"},       // no break-even: dashes and their reasons
        {&dialog->m_editPrice, "99999999"},  // a huge figure
        {&dialog->m_editPrice, "\b\b\b\b\b\b\b\b\b\b5"},
    };
    for (const Step& step : steps) {
        QWidget* field = WidgetOf(step.field);
        field->activateWindow();
        field->setFocus();
        QWindow* window = field->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_End);
        for (const char* key = step.keys; *key; ++key) {
            QTest::keyClick(window, *key == '\b' ? Qt::Key_Backspace : static_cast<Qt::Key>(*key));
            QApplication::processEvents();
            for (const int id : kDrawings)
                ASSERT_TRUE(ShowsAsPaintedWhole(id)) << id << " after '" << *key << "' of " << step.keys;
        }
    }
}

// Typed while the planning window was closed: opened again it shows the new
// figures, painted whole.
TEST_F(PlanningPartialRepaintTest, FiguresTypedWhileClosedShowWhenOpenedAgain) {
    const QImage shownBefore = PaintedWhole(IDC_PLAN_SENSITIVITY);
    dialog->m_planning.SendMessage(WM_COMMAND, IDCANCEL);
    QApplication::processEvents();
    ASSERT_FALSE(dialog->m_planning.IsWindowVisible());
    SelectLastPriceDigit();
    Press(Qt::Key_1);  // 201
    dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->m_planning.IsWindowVisible());
    for (const int id : kDrawings) EXPECT_TRUE(ShowsAsPaintedWhole(id)) << id;
    EXPECT_NE(PaintedWhole(IDC_PLAN_SENSITIVITY), shownBefore);
}
