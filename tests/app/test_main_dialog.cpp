// The main window as a user meets it: start-up, the inputs that survive a
// restart, every way of closing, the chart following the inputs, the two
// price questions and the About entry.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/core/ModulePath.h"
#include "platform/core/Profile.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/QuorvexResources.h"
#include "res/resource.h"
#include "tests/support/MouseDriver.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScopedResources.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

// Its m_pszExeName gives the profile file its name, and its m_pszAppName is the caption expected
// on the boxes that answer the price questions.
CWinApp g_app;  // the application object the dialog's profile calls go through

// The folder of the running test program. The start looks for berechnung1.dat here, as the path in
// its error box shows, so the fixture has to place the file here and not in the scratch folder.
fs::path ExecutableDirectory() {
    char path[4096] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return fs::path(path).parent_path();
}

using fixtures::WriteFile;

// Runs each test against a configuration folder of its own and with recorded services, so boxes,
// exits and opened addresses are collected instead of taking effect. A test that needs stored
// inputs writes the profile before Start, because the dialog reads it while starting.
class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        requiredFile = ExecutableDirectory() / "berechnung1.dat";
        // Without this file every start would show the error box and exit, so it is created when
        // absent. An existing one is left as it is.
        if (!fs::exists(requiredFile)) WriteFile(requiredFile, "Quorvex\n");
    }
    void TearDown() override {
        // The chart hangs on a global pointer, so it is cleared after the dialog has gone.
        // Otherwise it would carry over into the next test, and the first-start test expects null.
        // Deleting null does nothing, which covers tests that drew no chart.
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
        // The test of the missing file removes it from the shared program folder. Putting it back
        // keeps that from reaching whatever runs next.
        if (!fs::exists(requiredFile)) WriteFile(requiredFile, "Quorvex\n");
    }

    // XDG_CONFIG_HOME points to configHome, and the profile lies directly in it under the
    // program's name with .INI added.
    fs::path ProfileFile() const { return configHome / (std::string(g_app.m_pszExeName) + ".INI"); }

    void WriteProfile(const std::string& bytes) { WriteFile(ProfileFile(), bytes); }

    // Reads one key from the file on disk, not from the dialog. The default "<missing>" keeps an
    // absent key apart from one stored empty, which the first-start test depends on.
    std::string ProfileValue(const char* key) {
        char buffer[4096];
        GetPrivateProfileStringA("MAIN", key, "<missing>", buffer, sizeof buffer, ProfileFile().c_str());
        return buffer;
    }

    // A failed ASSERT leaves only this helper, not the calling test. A test that must not go on
    // with a half-made dialog wraps the call in ASSERT_NO_FATAL_FAILURE.
    void Start() {
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        QApplication::processEvents();
    }

    std::string Text(CWnd& field) {
        CString text;
        field.GetWindowText(text);
        return text.str();
    }

    // Sends real key events to the focused widget, whereas SetInputs replaces the whole text at
    // once.
    void Type(CWnd& field, const char* text) {
        QWidget* widget = platform::qt::WidgetOf(&field);
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }

    // Each call changes one field, so the chart can be rebuilt or removed several times on the
    // way. Only the state after the last call belongs to the four values together.
    void SetInputs(const char* price, const char* cost, const char* fixedCosts, const char* change) {
        dialog->m_editPrice.SetWindowText(price);
        dialog->m_editCost.SetWindowText(cost);
        dialog->m_editFixedCosts.SetWindowText(fixedCosts);
        dialog->m_editPriceChange.SetWindowText(change);
    }

    // Compares the stored texts, not their numeric values: "1.000" must come back as "1.000" and
    // not as 1000. The check for an empty list comes first because front() on an empty vector is
    // undefined.
    void ExpectSavedAndExited(const char* price, const char* cost, const char* fixedCosts, const char* change) {
        // The process ends at the first exit; a recorder also sees what would have followed.
        ASSERT_FALSE(services->exits.empty());
        EXPECT_EQ(services->exits.front(), 0);
        EXPECT_EQ(ProfileValue("preis"), price);
        EXPECT_EQ(ProfileValue("kosten"), cost);
        EXPECT_EQ(ProfileValue("fixkosten"), fixedCosts);
        EXPECT_EQ(ProfileValue("preisaenderung"), change);
    }

    // The order of these members matters: the folder must exist before its path is copied, and the
    // path before the environment variable is set from it. The dialog comes last, so it would be
    // destroyed first, while the services it uses still exist.
    fixtures::TempDir scratch{"main-dialog"};
    const fs::path configHome = scratch.path();
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", configHome.c_str()};
    fs::path requiredFile;
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
};

}  // namespace

// The fields hold text, so the decimal comma, the thousands dot and the minus sign must return
// exactly as they were written, not reformatted as numbers.
TEST_F(MainDialogTest, StartRestoresTheTypedTextsAndDrawsOneChart) {
    WriteProfile("[MAIN]\nkosten=12\npreis=19,99\nfixkosten=1.000\npreisaenderung=-5\n");
    Start();
    EXPECT_EQ(Text(dialog->m_editPrice), "19,99");
    EXPECT_EQ(Text(dialog->m_editCost), "12");
    EXPECT_EQ(Text(dialog->m_editFixedCosts), "1.000");
    EXPECT_EQ(Text(dialog->m_editPriceChange), "-5");
    ASSERT_NE(g_pDataChart, nullptr);
    EXPECT_EQ(g_pDataChart->GetParent(), dialog.get());
    EXPECT_TRUE(services->boxes.empty());
    EXPECT_TRUE(services->exits.empty());

    // The chart stands where the placeholder stood, and the placeholder is gone.
    EXPECT_EQ(g_rcChart, CRect(120, 232, 530, 476));
    EXPECT_EQ(dialog->GetDlgItem(IDC_CHART_AREA), g_pDataChart);
    CRect banner;
    dialog->m_picBanner.GetWindowRect(&banner);
    EXPECT_EQ(banner.Width(), 83);
    EXPECT_EQ(banner.Height(), 554);
    EXPECT_EQ(dialog->m_rcBanner.Width(), 83);
    // Until a banner shows, a click on the picture opens the homepage.
    EXPECT_STREQ(dialog->m_picBanner.m_strBannerUrl, "https://www.wendrabek.example/");
}

TEST_F(MainDialogTest, FirstStartWithoutProfileHasEmptyFieldsAndNoChartThenWritesFourEmptyKeys) {
    // No profile was written, so the file does not exist at this point.
    Start();
    for (CWnd* field : {static_cast<CWnd*>(&dialog->m_editPrice), static_cast<CWnd*>(&dialog->m_editCost),
                        static_cast<CWnd*>(&dialog->m_editFixedCosts), static_cast<CWnd*>(&dialog->m_editPriceChange)})
        EXPECT_EQ(Text(*field), "");
    EXPECT_EQ(g_pDataChart, nullptr);
    // The same message a click on the button with IDCANCEL sends.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    // Empty strings here mean that the keys were written without a value. A key left out would
    // read as "<missing>" and fail.
    ExpectSavedAndExited("", "", "", "");
}

// The carriage return belongs to the line end. If it stayed in the value, the field would hold
// "19,99" followed by an invisible character and the comparison would fail.
TEST_F(MainDialogTest, ProfileWrittenOnWindowsWithCrLfReadsTheSame) {
    WriteProfile("[MAIN]\r\nkosten=12\r\npreis=19,99\r\nfixkosten=1.000\r\npreisaenderung=-5\r\n");
    Start();
    EXPECT_EQ(Text(dialog->m_editPrice), "19,99");
    EXPECT_EQ(Text(dialog->m_editPriceChange), "-5");
}

TEST_F(MainDialogTest, LongValuesComeBackCutTo4095Characters) {
    // The limit counts characters: 5,000 "ä" (10,000 bytes) come back as 4,095 "ä".
    struct Case {
        const char* name;
        std::string stored;
        std::string restored;
    };
    std::string umlauts5000, umlauts4095;
    for (int i = 0; i < 5000; ++i) umlauts5000 += "\xC3\xA4";
    // Each "ä" takes two bytes in UTF-8, so the expected text is 8,190 bytes long. A limit of
    // 4,095 bytes would keep only 2,047 letters and half of another.
    for (int i = 0; i < 4095; ++i) umlauts4095 += "\xC3\xA4";
    const Case cases[] = {
        {"5,000 umlauts", umlauts5000, umlauts4095},
        {"5,000 digits", std::string(5000, '7'), std::string(4095, '7')},
        // 4,094 ASCII characters, then two euro signs of three bytes each: one fits.
        {"cut after a three-byte character", std::string(4094, '1') + "\xE2\x82\xAC\xE2\x82\xAC",
         std::string(4094, '1') + "\xE2\x82\xAC"},
        {"exactly 4,095", std::string(4095, '9'), std::string(4095, '9')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile("[MAIN]\npreis=" + c.stored + "\n");
        Start();
        const std::string restored = Text(dialog->m_editPrice);
        // The lengths are compared first because they make a short, readable failure. The texts
        // are compared inside EXPECT_TRUE, which does not print thousands of characters.
        EXPECT_EQ(restored.size(), c.restored.size());
        EXPECT_TRUE(restored == c.restored);
        // Start builds the new dialog before the assignment destroys the old one. Resetting here
        // keeps two dialogs from existing at once.
        dialog.reset();
    }
}

TEST_F(MainDialogTest, BrokenProfilesNeverStopTheStartAndTheNextCloseWritesACleanOne) {
    std::string binary(4096, '\0');
    // Since 131 is odd, the product runs through all 256 byte values before it repeats (0, 131, 6,
    // 137, ...). The 4,096 bytes therefore hold each value 16 times, among them zero bytes, line
    // breaks, brackets and equals signs, and they are the same in every run.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 131) % 256);
    const std::string profiles[] = {
        "",
        binary,
        "[OTHER]\nkosten=5\n",
        "[MAIN]\nno equals sign here\npreis=10\n=\n[MAIN\nkosten\n",
    };
    for (const std::string& profile : profiles) {
        WriteProfile(profile);
        Start();
        ASSERT_NE(dialog->m_hWnd, nullptr);
        // Whatever the broken profile put into the fields is replaced here, so the values expected
        // after closing do not depend on how much of it could be read.
        SetInputs("10", "7", "100", "5");
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        // Read from the same file that was broken before the start, so the close must have left a
        // [MAIN] section that can be read again.
        EXPECT_EQ(ProfileValue("preis"), "10");
        EXPECT_EQ(ProfileValue("kosten"), "7");
        EXPECT_EQ(ProfileValue("fixkosten"), "100");
        EXPECT_EQ(ProfileValue("preisaenderung"), "5");
        dialog.reset();
        services->exits.clear();
    }
}

TEST_F(MainDialogTest, AnOverlongProfileLineIsSkippedAndTheStartGoesOn) {
    // 1 MiB + 1 byte without "=", beyond what the reader keeps of a line.
    WriteProfile("[MAIN]\npreis=10\n" + std::string((1 << 20) + 1, 'x') + "\nkosten=7\n");
    Start();
    ASSERT_NE(dialog->m_hWnd, nullptr);
    EXPECT_EQ(Text(dialog->m_editPrice), "10");
    // This key stands after the overlong line. Finding it shows that reading goes on at the next
    // line break instead of ending at the long line.
    EXPECT_EQ(Text(dialog->m_editCost), "7");
}

TEST_F(MainDialogTest, MissingRequiredFileShowsTheErrorAndClosesWithTheProfileWritten) {
    WriteProfile("[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n");
    // SetUp has made sure the file exists, so it is removed only now, just before the start.
    // TearDown puts it back.
    fs::remove(requiredFile);
    Start();
    ASSERT_EQ(services->boxes.size(), 1u);
    EXPECT_EQ(services->boxes[0].text, "Die Datei\n\n'" + requiredFile.string() + "'\n\nkonnte nicht gefunden werden!");
    EXPECT_EQ(services->boxes[0].caption, "Fehler");
    // The type also carries the choice of buttons. The mask leaves only the icon bits for the
    // comparison.
    EXPECT_EQ(services->boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
    // Nobody typed anything, so the stored values must come through the failed start unchanged.
    // The recorder only notes the exit, which is why the test is still running to check them.
    ExpectSavedAndExited("10", "7", "100", "5");
}

TEST_F(MainDialogTest, EnterChangesNothing) {
    Start();
    SetInputs("10", "7", "100", "5");
    // A dialog by default treats Enter as its OK command and closes. Here the key must cause no
    // exit and no box, and the window must stay visible.
    QTest::keyClick(platform::qt::WidgetOf(&dialog->m_editPrice), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(services->exits.empty());
    EXPECT_TRUE(services->boxes.empty());
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(MainDialogTest, EveryWayOfClosingSavesTheFourTexts) {
    struct Way {
        const char* name;
        // Takes the dialog as a parameter because every round of the loop creates a new one.
        std::function<void(CQuorvexDlg&)> close;
    };
    const Way ways[] = {
        {"Escape", [](CQuorvexDlg& d) { QTest::keyClick(platform::qt::WidgetOf(&d.m_editCost), Qt::Key_Escape); }},
        {"close box", [](CQuorvexDlg& d) { platform::qt::WidgetOf(&d)->close(); }},
        {"Beenden",
         [](CQuorvexDlg& d) { QTest::mouseClick(platform::qt::WidgetOf(d.GetDlgItem(IDCANCEL)), Qt::LeftButton); }},
        {"system menu Close", [](CQuorvexDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE); }},
        {"Alt+F4",
         [](CQuorvexDlg& d) { QTest::keyClick(platform::qt::WidgetOf(&d.m_editPrice), Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const Way& way : ways) {
        Start();
        SetInputs("19,99", "12", "1.000", "-5");
        way.close(*dialog);
        // A close may still be waiting in the event queue, so the queue is worked off before the
        // results are read.
        QApplication::processEvents();
        SCOPED_TRACE(way.name);
        ExpectSavedAndExited("19,99", "12", "1.000", "-5");
        dialog.reset();
        // The exit of this round must not count for the next one. Left in the list, it would
        // satisfy the check that an exit took place.
        services->exits.clear();
    }
}

TEST_F(MainDialogTest, APastedSpreadsheetCellIsSavedWithoutItsLineBreak) {
    WriteProfile("[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n");
    Start();
    QWidget* price = platform::qt::WidgetOf(&dialog->m_editPrice);
    price->setFocus();
    // Selecting everything first makes the paste replace the restored "10" instead of adding to
    // it.
    QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
    // A cell copied from a spreadsheet ends in a line break. It must reach neither the field nor
    // the profile, where it would end the line of the key.
    QGuiApplication::clipboard()->setText("12\n");
    QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(dialog->m_editPrice), "12");
    QTest::keyClick(price, Qt::Key_Escape);
    QApplication::processEvents();
    ExpectSavedAndExited("12", "7", "100", "5");
}

TEST_F(MainDialogTest, ThePriceChangeFieldNeverRebuildsTheChartWhileTheOtherThreeDo) {
    Start();
    // The price change may stay empty, since the chart needs only the price, the cost and the
    // fixed costs.
    SetInputs("10", "7", "100", "");
    struct Case {
        int id;
        bool rebuilds;
    };
    for (const Case c :
         {Case{IDC_PRICE_CHANGE, false}, Case{IDC_PRICE, true}, Case{IDC_COST, true}, Case{IDC_FIXED_COSTS, true}}) {
        // The global is read afresh in every round, because a rebuild replaces the chart object
        // and an older pointer would be stale.
        ASSERT_NE(g_pDataChart, nullptr);
        g_pDataChart->SetYDivisions(50);  // a mark that a rebuilt chart no longer carries
        CWnd* field = dialog->GetDlgItem(c.id);
        CString text;
        field->GetWindowText(text);
        // The digit alone already counts as a change of the field. It may leave inputs that allow
        // no chart, so the old text goes back in before the pointer is checked.
        Type(*field, "0");
        field->SetWindowText(text);  // back to valid inputs
        ASSERT_NE(g_pDataChart, nullptr);
        // A fresh chart has 3 divisions. A value of 50 means the marked object is still the same
        // one.
        EXPECT_EQ(g_pDataChart->GetYDivisions(), c.rebuilds ? 3 : 50) << "field " << c.id;
    }
}

TEST_F(MainDialogTest, AChartVanishesWithInvalidInputAndReturnsWithValidInput) {
    Start();
    SetInputs("10", "7", "100", "");
    ASSERT_NE(g_pDataChart, nullptr);
    // Price and cost are now both 10, so a piece earns nothing towards the fixed costs of 100 and
    // there is no break-even point to draw. The pointer itself becomes null; the chart is not
    // merely hidden.
    dialog->m_editCost.SetWindowText("10");
    EXPECT_EQ(g_pDataChart, nullptr);
    dialog->m_editCost.SetWindowText("7");
    EXPECT_NE(g_pDataChart, nullptr);
}

TEST_F(MainDialogTest, PriceQuestionsAnswerInTheApplicationsBox) {
    struct Case {
        const char* price;
        const char* cost;
        const char* fixedCosts;
        const char* change;
        int button;
        std::string expected;
    };
    const std::string invalidPrice = "Bitte geben Sie einen gültigen Preis ein!";
    const std::string invalidChange = "Bitte geben Sie eine gültige Preisänderung ein!";
    const std::string invalidCost = "Die Kosten/Stück müssen kleiner als der Verkaufspreis/Stück sein.";
    const std::string decrease = "Um den Roh-Gewinn zu halten, muß die Verkaufsmenge um %s Prozent erhöht werden.";
    const std::string increase = "Die Verkaufsmenge darf bis zu %s Prozent zurückgehen. Der Rohgewinn ist größer.";
    // Takes the pattern by value, so the shared text stays unchanged for the next case. The
    // pattern must contain "%s": without it find returns npos and replace throws.
    auto fill = [](std::string pattern, const char* figure) { return pattern.replace(pattern.find("%s"), 2, figure); };
    // With the margin m = (price - cost) / price in percent and the change c, a decrease asks for
    // c / (m - c) more sales and an increase allows c / (m + c) fewer. For 100 and 60, m is 40, so
    // a change of 10 gives 10 / 30 = 33.33 % and 10 / 50 = 20.00 %. Fixed costs play no part,
    // whether empty or 999999. In the last case c equals m, the divisor is zero, and a separate
    // text answers.
    const Case cases[] = {
        {"100", "60", "10", "10", IDC_PRICE_DECREASE, fill(decrease, "33.33")},
        {"100", "60", "10", "10", IDC_PRICE_INCREASE, fill(increase, "20.00")},
        {"20", "15", "", "5", IDC_PRICE_DECREASE, fill(decrease, "25.00")},
        {"20", "15", "999999", "5", IDC_PRICE_INCREASE, fill(increase, "16.67")},
        {"20", "15", "", "-5", IDC_PRICE_DECREASE, fill(decrease, "25.00")},  // sign ignored
        // m = 30: 34 / 64 × 100 = 53.125 and 22.32 / 7.68 × 100 = 290.625, halves rounded up.
        {"10", "7", "", "34", IDC_PRICE_INCREASE, fill(increase, "53.13")},
        {"10", "7", "", "22,32", IDC_PRICE_DECREASE, fill(decrease, "290.63")},
        {"", "", "", "", IDC_PRICE_DECREASE, invalidPrice},  // the price is tested first
        {"0,4", "0", "", "10", IDC_PRICE_INCREASE, invalidPrice},
        {"10", "5", "", "0,004", IDC_PRICE_DECREASE, invalidChange},
        {"10", "5", "", "", IDC_PRICE_INCREASE, invalidChange},
        {"10", "10", "", "5", IDC_PRICE_DECREASE, invalidCost},
        {"10", "12", "", "5", IDC_PRICE_INCREASE, invalidCost},
        {"100", "60", "", "40", IDC_PRICE_DECREASE,
         "Eine Preissenkung um 40.00 Prozent ist nicht auszugleichen: Sie erreicht oder übersteigt die "
         "Handelsspanne von 40.00 Prozent. Keine Steigerung der Verkaufsmenge hält den Roh-Gewinn."},
    };
    Start();
    for (const Case& c : cases) {
        SetInputs(c.price, c.cost, c.fixedCosts, c.change);
        // One dialog serves all cases, so the box of the previous question is dropped before the
        // next one is asked.
        services->boxes.clear();
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.button), BN_CLICKED));
        ASSERT_EQ(services->boxes.size(), 1u);
        EXPECT_EQ(services->boxes[0].text, c.expected) << c.price << "/" << c.cost << "/" << c.change;
        EXPECT_EQ(services->boxes[0].caption, g_app.m_pszAppName);
        EXPECT_EQ(services->boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
}

TEST_F(MainDialogTest, SystemMenuEndsWithTheAboutEntryWhichOpensTheBox) {
    Start();
    CMenu* menu = dialog->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = menu->GetMenuItemCount();
    // The positions count - 2 and count - 1 are used below and must not be negative.
    ASSERT_GE(count, 2);
    EXPECT_TRUE(menu->IsSeparator(count - 2));
    EXPECT_EQ(menu->GetMenuItemID(count - 1), IDM_ABOUTBOX);
    // The ampersand marks the letter after it as the keyboard shortcut and is part of the stored
    // text.
    EXPECT_EQ(menu->GetMenuString(count - 1), "Inf&o über Quorvex...");

    // Each way of closing the box, each time a fresh box.
    struct Way {
        const char* name;
        std::function<void(QWidget*)> close;
    };
    // The key goes to the widget that has the focus in the box, or to the box itself when none has
    // it, because focusWidget() is then null.
    const Way ways[] = {
        {"Escape",
         [](QWidget* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); }},
        {"Enter", [](QWidget* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); }},
        {"OK button",
         [](QWidget* box) {
             QPushButton* ok = nullptr;
             for (QPushButton* button : box->findChildren<QPushButton*>())
                 if (button->text() == "OK") ok = button;
             // A failed ASSERT leaves only this lambda. The box then stays open until the watchdog
             // ends it.
             ASSERT_NE(ok, nullptr);
             QTest::mouseClick(ok, Qt::LeftButton);
         }},
        {"close box", [](QWidget* box) { box->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::string caption;
        bool mainDisabled = false;
        // The box is modal, so the SendMessage below does not return until it is closed. The
        // closing step is therefore queued beforehand and run by the box's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Info über Quorvex")) box = w;
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle().toStdString();
            // Has to be read while the box is open, because the main window is enabled again once
            // it has closed.
            mainDisabled = !dialog->IsWindowEnabled();
            way.close(box);
        });
        // A box left open would hang the test: this timer ends its run, and the check below fails.
        bool stillOpen = false;
        // Belongs to one round: it is destroyed at the end of the loop body, so it cannot fire
        // into the box of the next way.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Info über Quorvex")) {
                    stillOpen = true;
                    // The cast gives null when the handle does not belong to a CDialog, and
                    // EndDialog is then not called.
                    if (CDialog* box = dynamic_cast<CDialog*>(CWnd::FromHandle(reinterpret_cast<HWND>(w))))
                        box->EndDialog(IDCANCEL);
                }
        });
        // Must be started before the message is sent, since nothing after that line runs while the
        // box is open.
        watchdog.start(2000);
        dialog->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
        EXPECT_EQ(caption, "Info über Quorvex");
        EXPECT_TRUE(mainDisabled);
        EXPECT_FALSE(stillOpen);
        EXPECT_TRUE(dialog->IsWindowEnabled());
        EXPECT_TRUE(dialog->IsWindowVisible());
    }
    // Escape, Enter and the close box must end only the About box. An exit here would mean that
    // one of them had also closed the main window.
    EXPECT_TRUE(services->exits.empty());
}

TEST_F(MainDialogTest, NoAboutEntryWhenItsStringIsEmpty) {
    static const StringResource noStrings[] = {{IDS_ABOUTBOX, ""}};
    const ResourceTable& full = QuorvexResources();
    static ResourceTable withoutAbout{};
    // Only the strings are exchanged. Dialogs and icons come from the full table, because the main
    // window still has to be created from them.
    withoutAbout = ResourceTable{full.dialogs, noStrings, full.icons};
    dialog = std::make_unique<CQuorvexDlg>();
    // The reduced table comes into force after the dialog is constructed and before Create, which
    // sets up the system menu. As a local it is gone before TearDown destroys the dialog.
    ScopedResources resources(&withoutAbout);
    ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
    CMenu* menu = dialog->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    // No About entry and no separator of its own: the planning and fixed-cost
    // entries below their separator, then the calculation entries below
    // theirs, end the menu.
    const int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i) EXPECT_NE(menu->GetMenuItemID(i), IDM_ABOUTBOX);
    // Counted from the end: one separator, two entries, one separator and three entries make the 7
    // positions checked below.
    ASSERT_GE(count, 7);
    EXPECT_TRUE(menu->IsSeparator(count - 7));
    EXPECT_EQ(menu->GetMenuItemID(count - 6), IDM_PLANNING);
    EXPECT_EQ(menu->GetMenuItemID(count - 5), IDM_FIXED_COSTS);
    EXPECT_TRUE(menu->IsSeparator(count - 4));
    EXPECT_EQ(menu->GetMenuItemID(count - 3), IDM_CALCULATION_OPEN);
    EXPECT_EQ(menu->GetMenuItemID(count - 1), IDM_CALCULATION_SAVE);
}

TEST_F(MainDialogTest, RestingOverTheBannerShowsItsTooltipAndLeavingHidesIt) {
    Start();
    QWidget* window = platform::qt::WidgetOf(dialog.get());
    const CRect banner = dialog->m_rcBanner;
    // The picture lets the pointer through: the dialog hears it and relays it to its tooltip.
    Mouse mouse(window);
    mouse.Move(QPoint(banner.left + 10, banner.top + 100));
    // The recorded services move the time, so nothing really waits. Stopping at 499 ms and then
    // adding 1 ms tests both sides of the delay.
    services->Advance(499);
    EXPECT_EQ(dialog->m_pToolTip->GetShownText(), "");
    services->Advance(1);  // the initial delay: 500 ms
    EXPECT_EQ(dialog->m_pToolTip->GetShownText(), "Wendrabek's Homepage");
    // A point 20 pixels to the right of the picture. The tooltip must go at once, without the
    // clock moving on.
    mouse.Move(QPoint(banner.right + 20, banner.top + 100));
    EXPECT_EQ(dialog->m_pToolTip->GetShownText(), "");
}

TEST_F(MainDialogTest, OnlyALeftClickOnTheBannerOpensItsAddress) {
    Start();
    QWidget* window = platform::qt::WidgetOf(dialog.get());
    const QPoint inside(dialog->m_rcBanner.left + 5, dialog->m_rcBanner.top + 5);
    Mouse mouse(window);
    // These two buttons come first, while the list is still empty, so an address opened by either
    // of them cannot be mistaken for that of the left click.
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) mouse.Click(button, inside);
    EXPECT_TRUE(services->urls.empty());
    mouse.Click(Qt::LeftButton, inside);
    // Comparing the whole list also catches an address that was opened twice.
    EXPECT_EQ(services->urls, std::vector<std::string>{"https://www.wendrabek.example/"});
}

TEST_F(MainDialogTest, TheLinksAreHyperlinksAndEnterOpensTheFocusedOne) {
    // The table below takes addresses of members of the dialog, so the test must end here if the
    // start failed.
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Expected {
        CHyperLinkCtrl* link;
        const char* text;
        const char* url;
        const char* tip;
        // The partner link has its text, address and tip set like the others but must stay hidden.
        bool visible;
    };
    const Expected links[] = {
        {&dialog->m_linkHomepage, "https://www.wendrabek.example/", "https://www.wendrabek.example/",
         "Wendrabek's Homepage", true},
        {&dialog->m_linkPartner, "Vergleichsportal.example", "https://www.vergleichsportal.example/",
         "vergleichsportal.example", false},
        {&dialog->m_linkDeveloper, "valdrin.example", "https://valdrin.example/", "Valdrin Gmbh", true},
    };
    for (const Expected& e : links) {
        EXPECT_EQ(e.link->m_strLinkText.str(), e.text);
        EXPECT_EQ(e.link->m_strLinkUrl.str(), e.url);
        EXPECT_EQ(e.link->m_toolTip.GetToolText(e.link, 1), e.tip);
        // IsWindowVisible returns an integer BOOL. Comparing it with FALSE turns it into a bool
        // that can be matched with the expected one.
        EXPECT_EQ(e.link->IsWindowVisible() != FALSE, e.visible) << e.text;
    }

    QWidget* link = platform::qt::WidgetOf(&dialog->m_linkDeveloper);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(services->urls.size(), 1u);
    EXPECT_EQ(services->urls[0], "https://valdrin.example/");
    EXPECT_TRUE(services->exits.empty());  // the dialog's keyboard took no part
    // In an input field Enter still does nothing.
    platform::qt::WidgetOf(&dialog->m_editPrice)->setFocus();
    QTest::keyClick(platform::qt::WidgetOf(&dialog->m_editPrice), Qt::Key_Return);
    QApplication::processEvents();
    // Still the one address opened by the link: Enter in an input field must not reach a link that
    // had the focus before.
    EXPECT_EQ(services->urls.size(), 1u);
}
