// The report as the user reaches it from the main window: the chart's context
// menu by right click, by Shift+F10 and the menu key, Ctrl+C onto the
// clipboard, and the German boxes of a save that failed. Input goes to the
// top-level QWindow, so Qt picks the widget and the layer translates it.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "app/ReportCommands.h"
#include "chart/DataChart.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/ModulePath.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "report/ReportFiles.h"
#include "res/resource.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

CWinApp g_app;

class ReportFromDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char path[4096] = {};
        GetModuleFileNameA(nullptr, path, sizeof path);
        const fs::path required = fs::path(path).parent_path() / "berechnung1.dat";
        if (!fs::exists(required)) fixtures::WriteFile(required, std::string("Quorvex\n"));
        QGuiApplication::clipboard()->clear();
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        dialog->m_editPrice.SetWindowText("10");
        dialog->m_editCost.SetWindowText("7");
        dialog->m_editFixedCosts.SetWindowText("100");
        dialog->m_editPriceChange.SetWindowText("10");
        QApplication::processEvents();
        ASSERT_NE(g_pDataChart, nullptr);
        window = platform::qt::WidgetOf(dialog.get())->windowHandle();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    // Runs `open`; the popup it opens is read and then handled by `act` (a key
    // to the menu). Returns the popup's item texts, empty when none opened.
    QStringList WithPopup(const std::function<void()>& open, const std::function<void(QMenu*)>& act) {
        QStringList items;
        // Looks for the popup on every pass of the loop that runs it, however
        // many passes the input takes to get there.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            poll.stop();
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) items << action->text() + (action->isEnabled() ? "" : " (grau)");
            act(menu);
        });
        poll.start(0);
        open();
        QApplication::processEvents();
        return items;
    }

    static void Dismiss(QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }

    void RightClick(QPoint client) { QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, client); }

    QPoint ChartPoint() const { return QPoint(g_rcChart.left + 200, g_rcChart.top + 120); }

    const QMimeData* Clipboard() const { return QGuiApplication::clipboard()->mimeData(); }

    fixtures::TempDir scratch{"report-dialog"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* window = nullptr;
};

const QStringList kChartMenu{"Diagramm &kopieren", "Auswertung &speichern unter...", "&Drucken..."};

}  // namespace

TEST_F(ReportFromDialogTest, RightClickOnTheChartOffersCopySaveAndPrintAndCopyFillsTheClipboard) {
    const QStringList items =
        WithPopup([&] { RightClick(ChartPoint()); }, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_K); });
    EXPECT_EQ(items, kChartMenu);
    ASSERT_NE(Clipboard(), nullptr);
    EXPECT_TRUE(Clipboard()->hasFormat("image/png"));
    EXPECT_TRUE(Clipboard()->hasText());
    const QImage picture = QImage::fromData(Clipboard()->data("image/png"), "PNG");
    EXPECT_EQ(picture.size(), QSize(g_rcChart.Width(), g_rcChart.Height()));
    EXPECT_TRUE(Clipboard()->text().contains(QString::fromUtf8("Break-Even-Menge: 33,33")));
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(ReportFromDialogTest, RightClicksBesideTheChartKeepTheSystemMenu) {
    // Free client area right of the chart, below the input group.
    const QStringList items = WithPopup([&] { RightClick(QPoint(g_rcChart.right + 5, g_rcChart.top + 5)); }, Dismiss);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.contains(QString::fromUtf8("Inf&o über Quorvex..."))) << items.join("|").toStdString();
    EXPECT_FALSE(items.contains(kChartMenu[0]));
}

TEST_F(ReportFromDialogTest, ShiftF10AndTheMenuKeyOpenTheChartMenuWhereverTheFocusIs) {
    QWidget* fields[] = {platform::qt::WidgetOf(&dialog->m_editPrice),
                         platform::qt::WidgetOf(&dialog->m_editPriceChange)};
    for (QWidget* field : fields) {
        field->setFocus();
        const QStringList byShiftF10 =
            WithPopup([&] { QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier); }, Dismiss);
        EXPECT_EQ(byShiftF10, kChartMenu);
        const QStringList byMenuKey = WithPopup([&] { QTest::keyClick(window, Qt::Key_Menu); }, Dismiss);
        EXPECT_EQ(byMenuKey, kChartMenu);
    }
    // F10 alone opens nothing.
    EXPECT_TRUE(WithPopup([&] { QTest::keyClick(window, Qt::Key_F10); }, Dismiss).isEmpty());
}

TEST_F(ReportFromDialogTest, WithoutAChartCopyIsGreyedButSaveAndPrintRemain) {
    dialog->m_editCost.SetWindowText("12");  // above the price: no chart
    QApplication::processEvents();
    ASSERT_EQ(g_pDataChart, nullptr);
    const QStringList items = WithPopup([&] { RightClick(ChartPoint()); }, Dismiss);
    EXPECT_EQ(items, (QStringList{"Diagramm &kopieren (grau)", kChartMenu[1], kChartMenu[2]}));
}

TEST_F(ReportFromDialogTest, CtrlCCopiesTheChartUnlessAnEditHoldsASelection) {
    QWidget* price = platform::qt::WidgetOf(&dialog->m_editPrice);
    price->setFocus();
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(Clipboard(), nullptr);
    EXPECT_TRUE(Clipboard()->hasFormat("image/png"));
    EXPECT_TRUE(Clipboard()->text().startsWith(QString::fromUtf8("Break-Even-Analyse vom ")));

    // With the field's text selected, Ctrl+C is the field's own copy.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Clipboard()->text(), "10");
    EXPECT_FALSE(Clipboard()->hasFormat("image/png"));
}

TEST_F(ReportFromDialogTest, TheCopiedPictureIsTheChartAsTheScreenShowsIt) {
    QWidget* chart = platform::qt::WidgetOf(g_pDataChart);
    const QImage screen = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
    const QImage copied = QImage::fromData(Clipboard()->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), screen.size());
    int different = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) different += screen.pixel(x, y) != copied.pixel(x, y);
    EXPECT_EQ(different, 0);
}

TEST_F(ReportFromDialogTest, CancellingTheSaveDialogWritesNothing) {
    const fs::path documents = scratch.path() / "Documents";
    fs::create_directories(documents);
    // The documents folder of a home without user-dirs.dirs.
    fixtures::ScopedEnv home{"HOME", scratch.path().c_str()};
    QString proposed;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fileDialog = qobject_cast<QFileDialog*>(w); fileDialog && fileDialog->isVisible()) {
                poll.stop();
                proposed = fileDialog->selectedFiles().value(0);
                fileDialog->reject();
            }
    });
    poll.start(0);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(proposed.toStdString(), (documents / "Break-Even-Analyse.pdf").string());
    EXPECT_TRUE(fs::is_empty(documents));
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(ReportFromDialogTest, AFailedSaveNamesTheFileAndTheReasonInAGermanBox) {
    const BreakEvenReport report = MakeBreakEvenReport(ReportInputs{"10", "7", "100", "10"}, 0);
    const fs::path target = scratch.path() / "Bericht.pdf";
    fixtures::WriteFile(target, std::string("older"));
    struct Case {
        fs::path path;
        ReportFormat format;
        platform::AtomicFileWriter::Fault fault;
        const char* reason;
    } cases[] = {
        {target, ReportFormat::Pdf, platform::AtomicFileWriter::Fault::Write, "nicht genug Platz"},
        {scratch.path() / "fehlt" / "Bericht.csv", ReportFormat::Csv, platform::AtomicFileWriter::Fault::None,
         "Der Ordner existiert nicht."},
        {target, ReportFormat::Svg, platform::AtomicFileWriter::Fault::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        services->boxes.clear();
        platform::AtomicFileWriter::InjectFaultForTesting(c.fault);
        const bool saved = SaveReport(dialog.get(), report, CSize(410, 244), c.path.string(), c.format);
        platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::None);
        if (!c.reason) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(services->boxes.empty());
            continue;
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(services->boxes.size(), 1u);
        EXPECT_EQ(services->boxes[0].caption, "Fehler");
        EXPECT_NE(services->boxes[0].text.find(c.path.string()), std::string::npos);
        EXPECT_NE(services->boxes[0].text.find(c.reason), std::string::npos) << services->boxes[0].text;
        EXPECT_EQ(fixtures::ReadFile(target), "older");
    }
    EXPECT_EQ(fixtures::ReadFile(target).substr(0, 5), "<?xml");
}
