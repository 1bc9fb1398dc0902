// The report as the user reaches it from the main window: the chart's context
// menu by right click, by Shift+F10 and the menu key, Ctrl+C onto the
// clipboard, and the German boxes of a save that failed. Input goes to the
// top-level QWindow, so Qt picks the widget and the layer translates it.
#include <filesystem>
#include <functional>
#include <vector>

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
#include "tests/support/FileDialogs.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

CWinApp g_app;

class ReportFromDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureRequiredDataFile();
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

    // The items `open`'s popup shows, a disabled one marked " (grau)"; `act` answers the popup.
    static QStringList Items(const std::function<void()>& open, const std::function<void(QMenu*)>& act) {
        const PopupSeen seen = WithPopup(open, act);
        QStringList items;
        for (qsizetype i = 0; i < seen.items.size(); ++i) items << seen.items[i] + (seen.enabled[i] ? "" : " (grau)");
        return items;
    }

    void RightClick(QPoint client) { QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, client); }

    QPoint ChartPoint() const { return QPoint(g_rcChart.left + 200, g_rcChart.top + 120); }

    const QMimeData* Clipboard() const { return QGuiApplication::clipboard()->mimeData(); }

    fixtures::TempDir scratch{"report-dialog"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* window = nullptr;
};

const QStringList kChartMenu{"Diagramm &kopieren",
                             "Auswertung &speichern unter...",
                             "&Drucken...",
                             "&Planung...",
                             "&Fixkosten...",
                             QString::fromUtf8("Berechnung &öffnen..."),
                             "Berechnung speichern &unter...",
                             "Speic&hern"};

}  // namespace

TEST_F(ReportFromDialogTest, RightClickOnTheChartOffersCopySaveAndPrintAndCopyFillsTheClipboard) {
    const QStringList items =
        Items([&] { RightClick(ChartPoint()); }, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_K); });
    EXPECT_EQ(items, kChartMenu);
    ASSERT_NE(Clipboard(), nullptr);
    EXPECT_TRUE(Clipboard()->hasFormat("image/png"));
    EXPECT_TRUE(Clipboard()->hasText());
    const QImage picture = QImage::fromData(Clipboard()->data("image/png"), "PNG");
    // Print quality: 410 × 244 pixels at three device pixels each, 1230 wide.
    EXPECT_EQ(picture.size(), QSize(3 * g_rcChart.Width(), 3 * g_rcChart.Height()));
    const QString text = Clipboard()->text();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Break-Even-Menge: 33,33 Stück"))) << text.toStdString();
    // Both price answers: margin 30 %, a 10 % cut needs 10 / 20 more, an increase allows 10 / 40 less.
    EXPECT_TRUE(
        text.contains(QString::fromUtf8("Preissenkung um 10,00 %: Um den Rohgewinn zu halten, muss die "
                                        "Verkaufsmenge um 50,00 % steigen.")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QString::fromUtf8("Preiserhöhung um 10,00 %: Die Verkaufsmenge darf um bis zu 25,00 % "
                                        "zurückgehen")))
        << text.toStdString();
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(ReportFromDialogTest, RightClicksBesideTheChartKeepTheSystemMenu) {
    // Free client area right of the chart, below the input group.
    const QStringList items =
        Items([&] { RightClick(QPoint(g_rcChart.right + 5, g_rcChart.top + 5)); }, CloseWithEscape);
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
            Items([&] { QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier); }, CloseWithEscape);
        EXPECT_EQ(byShiftF10, kChartMenu);
        const QStringList byMenuKey = Items([&] { QTest::keyClick(window, Qt::Key_Menu); }, CloseWithEscape);
        EXPECT_EQ(byMenuKey, kChartMenu);
    }
    // F10 alone opens nothing.
    EXPECT_TRUE(Items([&] { QTest::keyClick(window, Qt::Key_F10); }, CloseWithEscape).isEmpty());
}

TEST_F(ReportFromDialogTest, WithoutAChartCopyIsGreyedButSaveAndPrintRemain) {
    dialog->m_editCost.SetWindowText("12");  // above the price: no chart
    QApplication::processEvents();
    ASSERT_EQ(g_pDataChart, nullptr);
    const QStringList items = Items([&] { RightClick(ChartPoint()); }, CloseWithEscape);
    QStringList expected = kChartMenu;
    expected[0] += " (grau)";
    EXPECT_EQ(items, expected);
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

// The copy is the page's chart at three device pixels per pixel: its red
// marker stands where the screen's does, three times as far from the left.
TEST_F(ReportFromDialogTest, TheCopiedPictureIsTheChartInPrintQuality) {
    QWidget* chart = platform::qt::WidgetOf(g_pDataChart);
    const QImage screen = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
    const QImage copied = QImage::fromData(Clipboard()->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), screen.size() * 3);
    auto redColumns = [](const QImage& image) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            int red = 0;
            for (int y = 0; y < image.height(); ++y) red += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            if (red > image.height() / 4) columns.push_back(x);
        }
        return columns;
    };
    const std::vector<int> onScreen = redColumns(screen);
    const std::vector<int> inCopy = redColumns(copied);
    ASSERT_EQ(onScreen.size(), 1u);
    ASSERT_FALSE(inCopy.empty());
    // The page's chart measures its label strip, so the plot starts elsewhere;
    // the marker still stands at a third of the plot, as on the screen.
    EXPECT_GT(inCopy.front(), 3 * onScreen.front() / 2);
    EXPECT_LT(inCopy.back(), 3 * onScreen.front() * 3 / 2);
}

TEST_F(ReportFromDialogTest, CancellingTheSaveDialogWritesNothing) {
    const fs::path documents = scratch.path() / "Documents";
    fs::create_directories(documents);
    // The documents folder of a home without user-dirs.dirs.
    fixtures::ScopedEnv home{"HOME", scratch.path().c_str()};
    QString proposed;
    WithFileDialog([&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); },
                   [&](QFileDialog* fileDialog) {
                       proposed = fileDialog->selectedFiles().value(0);
                       fileDialog->reject();
                   });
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
        // Said only where there is an older file to keep.
        EXPECT_EQ(services->boxes[0].text.find("Eine ältere Datei dieses Namens ist unverändert.") != std::string::npos,
                  fs::exists(c.path));
        EXPECT_EQ(fixtures::ReadFile(target), "older");
    }
    EXPECT_EQ(fixtures::ReadFile(target).substr(0, 5), "<?xml");
}

// The save dialog opens where the last save went, with its file type, for
// the rest of the session and, through the profile, at the next start.
// (Last in this file: the session's choice stays for the tests after it.)
TEST_F(ReportFromDialogTest, TheSaveDialogRemembersTheFolderAndTheFileType) {
    const fs::path folder = scratch.path() / "Berichte";
    fs::create_directories(folder);
    auto saveWith = [&](const std::function<void(QFileDialog*)>& act) {
        QString proposed;
        WithFileDialog([&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); },
                       [&](QFileDialog* fileDialog) {
                           proposed = fileDialog->selectedFiles().value(0);
                           act(fileDialog);
                       });
        return proposed.toStdString();
    };
    saveWith([&](QFileDialog* fileDialog) {
        fileDialog->selectNameFilter(fileDialog->nameFilters().value(3));  // CSV
        fileDialog->selectFile(QString::fromStdString((folder / "Quartal.csv").string()));
        static_cast<QDialog*>(fileDialog)->accept();
    });
    ASSERT_TRUE(fs::exists(folder / "Quartal.csv"));
    EXPECT_EQ(saveWith([](QFileDialog* fileDialog) { fileDialog->reject(); }),
              (folder / "Break-Even-Analyse.csv").string());
    const std::string profile = fixtures::ReadFile(scratch.path() / (std::string(AfxGetApp()->m_pszProfileName)));
    EXPECT_NE(profile.find("[AUSWERTUNG]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ordner=" + folder.string()), std::string::npos) << profile;
    EXPECT_NE(profile.find("dateityp=4"), std::string::npos) << profile;
}
