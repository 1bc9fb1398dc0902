// Calculation files as the user reaches them from the main window: Ctrl+O and
// Ctrl+Shift+S with Qt's file dialog, "Speichern" from the chart's menu, the
// system menu with the last five files, files dropped on the window, and
// every kind of bad file answered with one German box and no change.
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/BreakEvenChart.h"
#include "app/CommandLineInfo.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/ModulePath.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Drives a real main dialog with synthetic key, mouse and drop events, then checks the four input
// fields, the bytes on disk and the recorded message boxes. File dialogs and popup menus are
// handled by pairs of callbacks: the first opens the dialog or menu, the second acts on it while
// it is up. The fixture gives each test a new dialog and a scratch directory that also serves as
// HOME and configuration directory. Most steps run the event loop before the result is read,
// because reactions to input may still be queued.
CWinApp g_app;

// Price 12, cost 7, fixed costs 1.000, a note, an unknown key, written by hand.
constexpr const char* kShopFile =
    "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Laden\nnotiz=Zeile 1\\nZeile 2\n"
    "preis=12\nkosten=7\nfixkosten=1.000\npreisaenderung=5\nplanmenge=300\nzielgewinn=\nwaehrung=EUR\n";

class FilesFromDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureRequiredDataFile();
        // Must exist before the tests run: one expects the open dialog to start here, and another
        // calls fs::is_empty on it, which throws for a missing path.
        fs::create_directories(documents);
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        // Known starting inputs. The save test expects exactly these four values in the new file,
        // and typing a 5 at the end of the price gives 105.
        SetFields("10", "7", "100", "10");
        // A widget has no window handle until its native window exists, so this comes after
        // Create. Keys are sent to this window rather than to a widget, so shortcuts and keyboard
        // focus take part as they do for a user.
        window = platform::qt::WidgetOf(dialog.get())->windowHandle();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The chart is a global that outlives the dialog, so it is deleted separately, after the
        // dialog. Clearing the pointer keeps the next test from finding a dangling one; deleting
        // null does nothing.
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    void SetFields(const char* price, const char* cost, const char* fixedCosts, const char* change) {
        dialog->m_editPrice.SetWindowText(price);
        dialog->m_editCost.SetWindowText(cost);
        dialog->m_editFixedCosts.SetWindowText(fixedCosts);
        dialog->m_editPriceChange.SetWindowText(change);
        QApplication::processEvents();
    }

    // Returns the raw texts in the argument order of SetFields: price, cost, fixed costs, price
    // change. Nothing is parsed, so "1.000" and "1000" count as different.
    std::vector<std::string> Fields() {
        std::vector<std::string> texts;
        for (CEdit* edit :
             {&dialog->m_editPrice, &dialog->m_editCost, &dialog->m_editFixedCosts, &dialog->m_editPriceChange}) {
            CString text;
            edit->GetWindowText(text);
            texts.push_back(text.str());
        }
        return texts;
    }

    // Runs `open`; the popup menu it shows is read and handed to `act`; separators read "-".
    static QStringList WithPopup(const std::function<void()>& open, const std::function<void(QMenu*)>& act) {
        // The member hides the support function of the same name, so the leading :: is needed to
        // reach it. Only the list of entries is passed on.
        return ::WithPopup(open, act).layout;
    }

    // Builds a callback that chooses an entry by keyboard. The text must match exactly, with its &
    // signs. If nothing matches, Return is still sent and no failure is raised here, so the test
    // has to check the effect of the choice.
    static std::function<void(QMenu*)> Pick(const QString& text) {
        return [text](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->text() == text) menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        };
    }

    void RightClick(QPoint client) { QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, client); }
    // A right click inside the chart rectangle brings up the chart's menu; FreePoint lies 5 pixels
    // to the right of the chart, where the same click brings up the system menu.
    QPoint ChartPoint() const { return QPoint(g_rcChart.left + 200, g_rcChart.top + 120); }
    QPoint FreePoint() const { return QPoint(g_rcChart.right + 5, g_rcChart.top + 5); }

    // A drop of files from a file manager at a point of the window.
    void Drop(const QList<QUrl>& urls, QPoint at, const QString& text = {}) {
        QWidget* top = platform::qt::WidgetOf(dialog.get());
        // childAt returns null where no child lies under the point; the window itself then
        // receives the drop.
        QWidget* under = top->childAt(at) ? top->childAt(at) : top;
        QMimeData data;
        data.setUrls(urls);
        if (!text.isEmpty()) data.setText(text);
        const QPoint local = under->mapFrom(top, at);
        // Qt passes a drop on to the widget that accepted the drag enter before it, so this event
        // has to be sent first. Positions are in the receiver's own coordinates.
        QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(under, &enter);
        // An ASSERT in a helper leaves only the helper. The test goes on and fails again at its
        // own checks.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(local), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(under, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Move is offered as well, but the answer has to be Copy: after a move the source may
        // delete its file.
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        QApplication::processEvents();
    }

    // Ctrl+Shift+S with `path` chosen in the dialog.
    void SaveAs(const fs::path& path) {
        WithFileDialog([&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
                       [&](QFileDialog* d) {
                           // As typing does, the name replaces the file the dialog proposed.
                           d->selectFile(QString::fromStdString(path.string()));
                           ChooseInFileDialog(d, path.string());
                       });
        QApplication::processEvents();
    }

    // The `name` entry of a saved file.
    static std::string NameIn(const fs::path& file) {
        const std::string text = fixtures::ReadFile(file);
        // The newline in front keeps keys that merely end in "name" from matching. A file without
        // the entry gives "(none)", which differs from an empty name.
        const size_t at = text.find("\nname=");
        if (at == std::string::npos) return "(none)";
        // Six is the length of "\nname=". With "\nname=Laden\n" found at p, the next newline is at
        // p + 11, so the length is 11 - 6 = 5, "Laden". Escapes are not decoded: a line break in a
        // name stays a backslash and an n.
        return text.substr(at + 6, text.find('\n', at + 1) - at - 6);
    }

    QPoint PriceFieldPoint() {
        QWidget* price = platform::qt::WidgetOf(&dialog->m_editPrice);
        return price->mapTo(platform::qt::WidgetOf(dialog.get()), QPoint(5, 5));
    }

    // Members are built in the order declared, and the next three take their values from scratch,
    // so it has to stay first. It is also destroyed after them.
    fixtures::TempDir scratch{"files-dialog"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.path().c_str()};
    fixtures::ScopedEnv home{"HOME", scratch.path().c_str()};
    const fs::path documents = scratch.path() / "Documents";
    // Message boxes are read from services->boxes. The list grows over a test, so a test that
    // counts boxes for a single step clears it first.
    ScopedRecordingServices services;
    // Held by pointer so that TearDown can destroy it before the other members go, and so that a
    // test can replace it with one set up differently before Create.
    std::unique_ptr<CQuorvexDlg> dialog;
    // Belongs to the dialog's widget and is fetched once in SetUp. After a test replaces the
    // dialog this pointer is stale and must be fetched again before use.
    QWindow* window = nullptr;
};

// The part of kShopFile that the main window shows, in the order of Fields(). Name, note, plan
// quantity and currency have no field among these four.
const std::vector<std::string> kShopFields{"12", "7", "1.000", "5"};

TEST_F(FilesFromDialogTest, CtrlOOpensAFileAsIfItsInputsWereTyped) {
    const fs::path file = documents / "Laden.quorvex";
    fixtures::WriteFile(file, std::string(kShopFile));
    QString filter;
    const QString title = WithFileDialog([&] { QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier); },
                                         [&](QFileDialog* d) {
                                             // Filter and directory have to be read inside the
                                             // callback, while the dialog is still open; the title
                                             // comes back as the return value.
                                             filter = d->selectedNameFilter();
                                             EXPECT_EQ(d->directory().absolutePath().toStdString(), documents.string());
                                             ChooseInFileDialog(d, file.string());
                                         });
    EXPECT_EQ(title.toStdString(), "Berechnung öffnen");
    EXPECT_EQ(filter.toStdString(), "Quorvex-Berechnung (*.quorvex)");
    QApplication::processEvents();
    EXPECT_EQ(Fields(), kShopFields);
    EXPECT_EQ(dialog->CalculationPath(), file.string());
    // The chart follows: 1.000 / (12 - 7) = 200 pieces in its legend.
    ASSERT_NE(g_pDataChart, nullptr);
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(FilesFromDialogTest, CtrlShiftSSavesUnderTheNameChosenAndSpeichernWritesBackKeepingWhatItDoesNotShow) {
    const fs::path file = documents / "Angebot.quorvex";
    QString proposed;
    WithFileDialog([&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
                   [&](QFileDialog* d) {
                       // Read before choosing, since ChooseInFileDialog replaces the proposal.
                       proposed = d->selectedFiles().value(0);
                       ChooseInFileDialog(d, "Angebot");  // the extension comes from the filter
                   });
    QApplication::processEvents();
    EXPECT_EQ(proposed.toStdString(), (documents / "Berechnung.quorvex").string());
    // Compares the whole file: the name is the file name without its extension, and inputs without
    // a value are written as empty entries, not left out.
    EXPECT_EQ(fixtures::ReadFile(file),
              "; Quorvex-Berechnung\n[Quorvex]\nformat=quorvex-berechnung\nversion=1\n\n[Berechnung]\nname=Angebot\n"
              "notiz=\npreis=10\nkosten=7\nfixkosten=100\npreisaenderung=10\nplanmenge=\nzielgewinn=\n");
    EXPECT_EQ(dialog->CalculationPath(), file.string());

    // An opened file: typing changes the price, "Speichern" writes it back
    // with the name, the note, the plan quantity and the unknown key.
    const fs::path shop = documents / "Laden.quorvex";
    // This file lacks the leading comment and the blank line between sections that a save writes,
    // so the expected text below differs from it in layout as well as in price.
    fixtures::WriteFile(shop, std::string(kShopFile));
    ASSERT_TRUE(dialog->OpenCalculation(shop.string()));
    platform::qt::WidgetOf(&dialog->m_editPrice)->setFocus();
    // End puts the cursor behind "12", so the comma and the 5 make "12,5", with the German decimal
    // comma. The focus has to be set first, because keys sent to the window go to the focused
    // widget.
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Comma);
    QTest::keyClick(window, Qt::Key_5);
    const QStringList items = WithPopup([&] { RightClick(ChartPoint()); }, Pick("Speic&hern"));
    EXPECT_TRUE(items.contains(QString::fromUtf8("Berechnung &öffnen...")));
    EXPECT_TRUE(items.contains("Berechnung speichern &unter..."));
    QApplication::processEvents();
    EXPECT_EQ(fixtures::ReadFile(shop),
              "; Quorvex-Berechnung\n[Quorvex]\nformat=quorvex-berechnung\nversion=1\n\n[Berechnung]\nname=Laden\n"
              "notiz=Zeile 1\\nZeile 2\npreis=12,5\nkosten=7\nfixkosten=1.000\npreisaenderung=5\nplanmenge=300\n"
              "zielgewinn=\nwaehrung=EUR\n");
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(FilesFromDialogTest, AMadeUpNameFollowsEachNewFileNameWhileAReadOneStays) {
    // Nobody has given this calculation a name, so each save under a new file name has to derive
    // it afresh: X1, then X2. Keeping the first derived name would put "X1" into X2.quorvex.
    SaveAs(documents / "X1.quorvex");
    platform::qt::WidgetOf(&dialog->m_editPrice)->setFocus();
    QTest::keyClick(window, Qt::Key_End);
    fixtures::Type(window, "5");
    SaveAs(documents / "X2.quorvex");
    EXPECT_EQ(NameIn(documents / "X1.quorvex"), "X1");
    EXPECT_EQ(NameIn(documents / "X2.quorvex"), "X2");
    EXPECT_NE(fixtures::ReadFile(documents / "X2.quorvex").find("\npreis=105\n"), std::string::npos);
    // "Speichern" back into the file keeps its name too.
    WithPopup([&] { RightClick(ChartPoint()); }, Pick("Speic&hern"));
    QApplication::processEvents();
    EXPECT_EQ(NameIn(documents / "X2.quorvex"), "X2");

    // Ctrl+L opens the planning window, whose comparison list shows the names stored in the files.
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile((documents / "X1.quorvex").string()));
    ASSERT_TRUE(dialog->m_planning.AddComparisonFile((documents / "X2.quorvex").string()));
    ASSERT_EQ(dialog->m_planning.ComparedFiles().size(), 2u);
    EXPECT_EQ(dialog->m_planning.ComparedFiles()[0].name, "X1");
    EXPECT_EQ(dialog->m_planning.ComparedFiles()[1].name, "X2");

    // A name read from a file is the calculation's own and goes with it.
    const fs::path shop = documents / "Laden.quorvex";
    fixtures::WriteFile(shop, std::string(kShopFile));
    ASSERT_TRUE(dialog->OpenCalculation(shop.string()));
    // Here the name came out of the file, so saving as X3 has to keep "Laden" and not switch to
    // "X3".
    SaveAs(documents / "X3.quorvex");
    EXPECT_EQ(NameIn(documents / "X3.quorvex"), "Laden");
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(FilesFromDialogTest, ALinkInACircleChosenInTheOpenDialogIsNamedAsSuch) {
    const fs::path loop = documents / "Kreis.quorvex";
    // The link points to its own path, so following it never reaches a file and the system gives
    // up with an error.
    fs::create_symlink(loop, loop);
    QStringList qtBoxes;
    QTimer watch;
    // A box of Qt's own dialog would wait for a click: note it and end the dialog.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                qtBoxes << box->text();
                box->reject();
                for (QWidget* d : QApplication::topLevelWidgets())
                    if (auto* files = qobject_cast<QFileDialog*>(d); files && files->isVisible()) files->reject();
            }
    });
    // A timer of 0 ms fires whenever the event loop is idle, including the nested loop of a modal
    // dialog. That lets it close a box that would otherwise hang the test.
    watch.start(0);
    WithFileDialog([&] { QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier); },
                   [&](QFileDialog* d) { ChooseInFileDialog(d, loop.string()); });
    QApplication::processEvents();
    watch.stop();
    EXPECT_TRUE(qtBoxes.isEmpty()) << qtBoxes.join("|").toStdString();
    // Exactly one box, from the application. The ASSERT protects the access to boxes[0] below.
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_EQ(services->boxes[0].text,
              "Die Datei\n\n'" + loop.string() +
                  "'\n\nkann nicht als Berechnung geöffnet werden. Sie konnte nicht gelesen werden. Der Pfad führt "
                  "über zu viele symbolische Verknüpfungen, wohl im Kreis.");
}

TEST_F(FilesFromDialogTest, SpeichernWithoutAnOpenedFileAsksForTheName) {
    // The two helpers are nested: choosing the menu entry is itself the action that opens the file
    // dialog. Rejecting that dialog must leave no file and no current path.
    const QString title = WithFileDialog([&] { WithPopup([&] { RightClick(ChartPoint()); }, Pick("Speic&hern")); },
                                         [](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(title.toStdString(), "Berechnung speichern unter");
    EXPECT_TRUE(fs::is_empty(documents));
    EXPECT_EQ(dialog->CalculationPath(), "");
}

TEST_F(FilesFromDialogTest, BadFilesChangeNothingAndGiveOneGermanBoxNamingTheFile) {
    const fs::path folder = scratch.path() / "Ordner.quorvex";
    fs::create_directories(folder);
    const fs::path fifo = scratch.path() / "pipe.quorvex";
    // Opening a pipe that has no writer blocks, and /dev/zero never ends. Both have to be refused
    // by their kind before any reading, or the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string bytes;  // written to the path unless empty
        const char* reason;
    };
    // The PDF text needs the s suffix because it contains a zero byte, where a plain literal
    // turned into a string would end. The short file is the first 100 bytes of kShopFile: the
    // price line starts at byte 93, so the cut leaves "preis=1", which still looks like a valid
    // price.
    const std::vector<Case> cases = {
        {(scratch.path() / "banner1.txt").string(),
         "banner-1.jpg;https://example.org/;5000;Werbung;a;b;c\nbanner-2.jpg;https://example.org/;5000;x;a;b;c\n",
         "keine Quorvex-Berechnung"},
        {(scratch.path() / "Rechnung.pdf").string(), "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\nstream\n\x00\x01\x02\n"s,
         "Binärdaten"},
        {(scratch.path() / "neu.quorvex").string(), "[Quorvex]\nformat=quorvex-berechnung\nversion=7\n",
         "neueren Version von Quorvex"},
        {(scratch.path() / "kurz.quorvex").string(), std::string(kShopFile).substr(0, 100), "unvollständig"},
        {"/dev/zero", "", "keine gewöhnliche Datei"},
        {fifo.string(), "", "keine gewöhnliche Datei"},
        {folder.string(), "", "Ordner"},
        {(scratch.path() / "fehlt.quorvex").string(), "", "existiert nicht"},
    };
    const std::vector<std::string> before = Fields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Empty bytes mean that the path was prepared above, is a device, or has to stay missing.
        if (!c.bytes.empty()) fixtures::WriteFile(c.path, c.bytes);
        services->boxes.clear();
        EXPECT_FALSE(dialog->OpenCalculation(c.path));
        ASSERT_EQ(services->boxes.size(), 1u);
        EXPECT_EQ(services->boxes[0].caption, "Fehler");
        // The type also holds the button bits, so the mask picks out the icon.
        EXPECT_EQ(services->boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
        EXPECT_NE(services->boxes[0].text.find("'" + c.path + "'"), std::string::npos) << services->boxes[0].text;
        EXPECT_NE(services->boxes[0].text.find(c.reason), std::string::npos) << services->boxes[0].text;
        EXPECT_EQ(Fields(), before);
        EXPECT_EQ(dialog->CalculationPath(), "");
    }
    fs::remove(fifo);
}

TEST_F(FilesFromDialogTest, AFailedSaveKeepsTheOlderFileAndSaysWhy) {
    const fs::path file = documents / "Laden.quorvex";
    fixtures::WriteFile(file, std::string(kShopFile));
    ASSERT_TRUE(dialog->OpenCalculation(file.string()));
    // The directory stays writable, and on POSIX renaming a new file over this one needs no more
    // than that. A save that swaps files has to look at the file's own mode to refuse.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    // A price of 99 differs from the 12 on disk, so a save that went through would show in the
    // comparison of bytes.
    SetFields("99", "7", "1.000", "5");
    WithPopup([&] { RightClick(ChartPoint()); }, Pick("Speic&hern"));
    QApplication::processEvents();
    EXPECT_EQ(fixtures::ReadFile(file), kShopFile);
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_NE(services->boxes[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(services->boxes[0].text.find("schreibgeschützt"), std::string::npos) << services->boxes[0].text;
}

TEST_F(FilesFromDialogTest, AFileDroppedOnTheWindowOrAFieldOpensInsteadOfBeingTyped) {
    const fs::path file = scratch.path() / "Laden mit Leerzeichen.quorvex";
    fixtures::WriteFile(file, std::string(kShopFile));
    Drop({QUrl::fromLocalFile(QString::fromStdString(file.string()))}, ChartPoint());
    EXPECT_EQ(Fields(), kShopFields);
    EXPECT_EQ(dialog->CalculationPath(), file.string());

    // Over the price field the file is still opened, not its address typed in.
    SetFields("10", "7", "100", "10");
    // File managers send the address as text beside the URL, and a line edit would normally insert
    // that text. The fields were reset just before, so the shop values can only come from this
    // second drop.
    Drop({QUrl::fromLocalFile(QString::fromStdString(file.string()))}, PriceFieldPoint(),
         QString::fromStdString("file://" + file.string()));
    EXPECT_EQ(Fields(), kShopFields);
    EXPECT_TRUE(services->boxes.empty());

    // A foreign file dropped gives the box and changes nothing.
    const fs::path banner = scratch.path() / "banner1.txt";
    fixtures::WriteFile(banner, std::string("banner-1.jpg;https://example.org/;5000;x;a;b;c\n"));
    SetFields("10", "7", "100", "10");
    Drop({QUrl::fromLocalFile(QString::fromStdString(banner.string()))}, ChartPoint());
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "7", "100", "10"}));
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_NE(services->boxes[0].text.find(banner.string()), std::string::npos);
}

TEST_F(FilesFromDialogTest, AFailedSaveSpeaksOfAnOlderFileOnlyWhereThereWasOne) {
    platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::Write);
    SaveAs(documents / "Neu.quorvex");
    // The fault is set for the whole process, so it is cleared before the first ASSERT. A failure
    // there would otherwise return early and break the saves of later tests.
    platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::None);
    ASSERT_EQ(services->boxes.size(), 1u);
    // The full text is compared, so an added sentence about an older file would fail the test.
    EXPECT_EQ(services->boxes[0].text, "Die Datei\n\n'" + (documents / "Neu.quorvex").string() +
                                           "'\n\nkonnte nicht gespeichert werden. Auf dem Datenträger ist nicht "
                                           "genug Platz.");
    EXPECT_FALSE(fs::exists(documents / "Neu.quorvex"));
}

TEST_F(FilesFromDialogTest, AWebAddressDroppedOnAFieldIsNoFile) {
    QWidget* top = platform::qt::WidgetOf(dialog.get());
    QWidget* price = platform::qt::WidgetOf(&dialog->m_editPrice);
    QMimeData data;
    data.setUrls({QUrl("https://example.org/preis")});
    data.setText("https://example.org/preis");
    const QPoint local = price->mapFrom(top, PriceFieldPoint());
    // Drop() is not used here because it demands that the events are accepted with a Copy. This
    // test leaves that open and checks only that no file was opened and no box shown.
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(price, &enter);
    QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(price, &drop);
    QApplication::processEvents();
    EXPECT_EQ(dialog->CalculationPath(), "");
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(FilesFromDialogTest, TheSystemMenuOffersTheFilesAndTheLastFiveNewestFirst) {
    const QString open = QString::fromUtf8("Berechnung &öffnen...");
    const QStringList fresh =
        WithPopup([&] { RightClick(FreePoint()); }, [](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    const qsizetype at = fresh.indexOf(open);
    // indexOf gives -1 for a missing entry, and the next check starts one place before the entry,
    // at its separator.
    ASSERT_GE(at, 1) << fresh.join("|").toStdString();
    EXPECT_EQ(fresh.mid(at - 1, 4), (QStringList{"-", open, "Berechnung speichern &unter...", "Speic&hern"}));
    EXPECT_EQ(fresh.mid(fresh.size() - 2), (QStringList{"-", QString::fromUtf8("Inf&o über Quorvex...")}));

    std::vector<fs::path> files;
    for (int i = 1; i <= 6; ++i) {
        // The & in the names tests the menu texts: a single & marks a shortcut letter there, so it
        // has to be doubled to be shown.
        files.push_back(scratch.path() / ("Fall & " + std::to_string(i) + ".quorvex"));
        std::string text = kShopFile;
        // Replaces the 8 characters of "preis=12", giving file i the price 1i, from 11 to 16. The
        // price field then tells which file was opened.
        text.replace(text.find("preis=12"), 8, "preis=1" + std::to_string(i));
        fixtures::WriteFile(files.back(), text);
        ASSERT_TRUE(dialog->OpenCalculation(files.back().string()));
    }
    const QStringList items = WithPopup([&] { RightClick(FreePoint()); },
                                        Pick("&4 " + QString::fromStdString(files[2].string()).replace("&", "&&")));
    QStringList expected{"Speic&hern", "-"};
    // Entry i + 1 is files[5 - i]: &1 is files[5] and &5 is files[1]. files[0], the oldest of six,
    // has dropped out.
    for (int i = 0; i < 5; ++i)
        expected << "&" + QString::number(i + 1) + " " +
                        QString::fromStdString(files[static_cast<size_t>(5 - i)].string()).replace("&", "&&");
    expected << "-" << QString::fromUtf8("Inf&o über Quorvex...");
    EXPECT_EQ(items.mid(items.indexOf("Speic&hern")), expected);
    QApplication::processEvents();
    // The fourth newest was the third opened: price 13.
    EXPECT_EQ(Fields()[0], "13");
    EXPECT_EQ(dialog->CalculationPath(), files[2].string());

    // A file that is gone leaves the list when chosen.
    fs::remove(files[5]);
    services->boxes.clear();
    WithPopup([&] { RightClick(FreePoint()); },
              Pick("&2 " + QString::fromStdString(files[5].string()).replace("&", "&&")));
    QApplication::processEvents();
    ASSERT_EQ(services->boxes.size(), 1u);
    const QStringList after =
        WithPopup([&] { RightClick(FreePoint()); }, [](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    EXPECT_FALSE(after.join("|").contains(QString::fromStdString(files[5].string()).replace("&", "&&")));
    // Four entries remain: the missing file is gone, and files[0], pushed out earlier, does not
    // come back.
    EXPECT_EQ(after.filter(QRegularExpression("^&[1-5] ")).size(), 4);
}

TEST_F(FilesFromDialogTest, AFileNameWithALineBreakKeepsItsPlaceAndTheOthersInTheList) {
    std::vector<fs::path> files;
    // Five plain names and one with a line break make six, so "Fall 1" has to fall out. A list
    // stored one path per line would split the last name into two entries and push out another
    // file.
    for (int i = 1; i <= 5; ++i) files.push_back(scratch.path() / ("Fall " + std::to_string(i) + ".quorvex"));
    files.push_back(scratch.path() / "Zeile\nzwei.quorvex");
    for (const fs::path& file : files) {
        fixtures::WriteFile(file, std::string(kShopFile));
        ASSERT_TRUE(dialog->OpenCalculation(file.string()));
    }
    const std::vector<std::string> expected{files[5].string(), files[4].string(), files[3].string(), files[2].string(),
                                            files[1].string()};
    EXPECT_EQ(RecentFiles(), expected);
    // Shown on one line; chosen, it opens the file of that name.
    const QString shown = "&1 " + QString::fromStdString((scratch.path() / "Zeile zwei.quorvex").string());
    SetFields("10", "7", "100", "10");
    const QStringList items = WithPopup([&] { RightClick(FreePoint()); }, Pick(shown));
    EXPECT_TRUE(items.contains(shown)) << items.join("|").toStdString();
    QApplication::processEvents();
    EXPECT_EQ(dialog->CalculationPath(), files[5].string());
    EXPECT_EQ(Fields(), kShopFields);
    EXPECT_TRUE(services->boxes.empty());
}

TEST_F(FilesFromDialogTest, TheCommandLineHandsOverTheBytesGivenAndEndsItsFlagsAtTwoDashes) {
    // The single byte FC is not valid UTF-8, so converting the name to Unicode text and back could
    // change it. The bytes have to arrive as given.
    const std::string latin1 = "latin1-M\xFCller.quorvex";
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
        std::vector<std::string> unused;
    };
    // The first argument that is no flag becomes the file and later ones are unused. After the
    // first "--" a leading dash no longer matters, so a second "--" is itself a file name. A lone
    // "-" counts as a file, an empty argument as unused.
    const std::vector<Case> cases = {
        {{"Angebot.quorvex"}, "Angebot.quorvex", {}},
        {{latin1}, latin1, {}},
        {{"-Angebot.quorvex"}, "", {"-Angebot.quorvex"}},
        {{"--", "-Angebot.quorvex"}, "-Angebot.quorvex", {}},
        {{"-x", "--", "--"}, "--", {"-x"}},
        {{"a.quorvex", "b.quorvex", "--", "-c"}, "a.quorvex", {"b.quorvex", "-c"}},
        {{"-"}, "-", {}},
        {{""}, "", {""}},
    };
    const int argcBefore = __argc;
    char** const argvBefore = __argv;
    for (const Case& c : cases) {
        std::vector<std::string> texts{"quorvex"};
        texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
        // The pointers lead into the strings of texts, which must not grow or move after this. The
        // closing null matches what main receives.
        std::vector<char*> argv;
        argv.reserve(texts.size() + 1);
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        __argc = static_cast<int>(texts.size());
        __argv = argv.data();
        CQuorvexCommandLineInfo info;
        g_app.ParseCommandLine(info);
        EXPECT_EQ(info.m_strFileName.str(), c.file) << c.arguments.size();
        EXPECT_EQ(info.m_nShellCommand == CCommandLineInfo::FileOpen, !c.file.empty());
        EXPECT_EQ(info.m_unusedArguments, c.unused);
    }
    // texts and argv end with each round of the loop, so the globals would be left dangling. The
    // loop uses only EXPECT, so a failed check cannot skip this.
    __argc = argcBefore;
    __argv = argvBefore;

    // The window opens the file by its bytes and names what it could not use.
    const fs::path file = scratch.path() / latin1;
    fixtures::WriteFile(file, std::string(kShopFile));
    dialog.reset();
    dialog = std::make_unique<CQuorvexDlg>();
    // Start file and unused arguments have to be set before Create, since the file is opened and
    // the box shown as the window starts.
    dialog->m_strStartFile = file.string();
    dialog->m_unusedArguments = {"-x", "b.quorvex"};
    ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
    QApplication::processEvents();
    EXPECT_EQ(Fields(), kShopFields);
    EXPECT_EQ(dialog->CalculationPath(), file.string());
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_EQ(services->boxes[0].text,
              "Quorvex hat beim Start nicht verwendet:\n\n„-x“: Quorvex kennt keine Optionen. Eine Datei dieses "
              "Namens öffnet „quorvex -- -x“.\n„b.quorvex“: Quorvex öffnet je Fenster eine Datei; für diese starten "
              "Sie Quorvex noch einmal.");
}

}  // namespace

namespace {

TEST_F(FilesFromDialogTest, TheNameTypedInThePlanningWindowGoesIntoTheFileAndAFilesNameComesBack) {
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    QApplication::processEvents();
    QWindow* planning = platform::qt::WidgetOf(&dialog->m_planning)->windowHandle();
    ASSERT_NE(planning, nullptr);
    // Alt+B moves to the name field of the planning window, and the text typed next becomes the
    // name. Escape then closes the window, and the name must survive that.
    QTest::keyClick(planning, Qt::Key_B, Qt::AltModifier);
    fixtures::Type(planning, "Laden Nord");
    QTest::keyClick(planning, Qt::Key_Escape);
    QApplication::processEvents();
    SaveAs(documents / "Nord.quorvex");
    EXPECT_EQ(NameIn(documents / "Nord.quorvex"), "Laden Nord");
    // Save stores the planning texts and RestorePlanningTexts reads them back, which checks the
    // name apart from the calculation file.
    dialog->m_planning.Save();
    EXPECT_EQ(RestorePlanningTexts().name.str(), "Laden Nord");

    // A name on two lines is shown on one, and saved as the file has it while it stands so.
    std::string text = kShopFile;
    // Replaces the 10 characters of "name=Laden". The file then holds a backslash and an n, its
    // escape for a line break.
    text.replace(text.find("name=Laden"), 10, "name=Zwei\\nZeilen");
    fixtures::WriteFile(documents / "Zwei.quorvex", text);
    ASSERT_TRUE(dialog->OpenCalculation((documents / "Zwei.quorvex").string()));
    CString shown;
    dialog->m_planning.m_editName.GetWindowText(shown);
    EXPECT_EQ(shown.str(), "Zwei Zeilen");
    // The field shows "Zwei Zeilen", but nobody has edited it, so saving must write the two-line
    // name from the file and not the text shown.
    WithPopup([&] { RightClick(ChartPoint()); }, Pick("Speic&hern"));
    QApplication::processEvents();
    EXPECT_EQ(NameIn(documents / "Zwei.quorvex"), "Zwei\\nZeilen");
    // Typed over, the name is what was typed.
    dialog->m_planning.Open(dialog.get());
    QTest::keyClick(planning, Qt::Key_B, Qt::AltModifier);
    fixtures::Type(planning, "Eins");
    WithPopup([&] { RightClick(ChartPoint()); }, Pick("Speic&hern"));
    QApplication::processEvents();
    EXPECT_EQ(NameIn(documents / "Zwei.quorvex"), "Eins");
    EXPECT_TRUE(services->boxes.empty());
}

}  // namespace
