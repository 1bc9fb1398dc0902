// The banner in the real main window, driven by real Qt mouse events: the
// first banner after the start, the hand cursor one movement late, the click
// that opens the banner's address on exactly the banner rectangle, and the
// tooltip of the banner shown.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "banner/BannerList.h"
#include "banner/BannerRotation.h"
#include "chart/DataChart.h"
#include "platform/core/ModulePath.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/Settings.h"
#include "res/resource.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MouseDriver.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

// Drives the dialog with mouse events and a clock that moves only when a test advances it. Start
// writes the banner list, creates the dialog and notes its widget and banner rectangle, from which
// the tests derive their points. Banners come either by advancing the clock or by sending the
// timer message directly. Opened addresses end up in the recording services, where the tests
// compare them.
CWinApp g_app;

// The banner list file is left to Start because its content differs from test to test. The
// services are declared before the dialog and so outlive it.
class BannerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_arrBanners.RemoveAll();
        platform::OverrideModuleFileForTesting((folder / "quorvex").c_str());
        fixtures::WriteFile(folder / "berechnung1.dat", std::string("Quorvex\n"));
        fixtures::JpegRecipe red;
        red.width = 16;
        red.height = 16;
        // Full value for the first colour component and zero for the others gives a plain red
        // picture.
        red.sample = [](int, int, int c) -> std::uint8_t { return c == 0 ? 255 : 0; };
        fixtures::WriteFile(folder / "rot.jpg", fixtures::EncodeJpeg(red));
    }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
        platform::OverrideModuleFileForTesting(nullptr);
        g_arrBanners.RemoveAll();
    }
    void Start(const std::string& list) {
        // Written before the dialog exists, so the list is in place whenever the dialog reads it.
        // An empty string gives a list without banners, and the homepage address stays current.
        fixtures::WriteFile(folder / "banner1.txt", list);
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        QApplication::processEvents();
        widget = platform::qt::WidgetOf(dialog.get());
        // Taken after creation. As usual for a CRect, right and bottom lie just outside, so the
        // last pixel inside is right - 1, bottom - 1.
        banner = dialog->m_rcBanner;
    }
    void Move(QPoint p) {
        Mouse(widget).Move(p);
        // Pending events are delivered before the caller looks at the cursor.
        QApplication::processEvents();
    }
    // Reads the dialog's own cursor, not that of a field lying on it.
    bool Hand() { return widget->cursor().shape() == Qt::PointingHandCursor; }

    fixtures::TempDir scratch{"banner-input-config"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", scratch.str().c_str()};
    fixtures::TempDir folder{"banner-input"};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWidget* widget = nullptr;
    CRect banner;
};

// The third field is the address, the fourth the display time in milliseconds and the sixth the
// tooltip.
const char* kLine = "Rot;rot.jpg;https://rot.example/;5000;1.1.2026;Rote Seite;1\n";

TEST_F(BannerInputTest, TheFirstBannerComesThreeSecondsAfterTheStartAndThenStays) {
    Start(kLine);
    // One millisecond short of three seconds, so that the next step of 1 pins the exact moment.
    services->Advance(2999);
    EXPECT_EQ(dialog->m_picBanner.m_strBannerUrl, settings::kHomepageUrl);
    services->Advance(1);
    EXPECT_EQ(dialog->m_picBanner.m_strBannerUrl, "https://rot.example/");
    EXPECT_EQ(dialog->m_pToolTip->GetToolText(dialog.get(), kBannerToolId), "Rote Seite");
    // One line: shown once, never again.
    dialog->m_picBanner.m_strBannerUrl = "gesehen";
    // Twenty times the line's display time of 5000. A banner shown again would have overwritten
    // the marker with its address.
    services->Advance(100000);
    EXPECT_EQ(dialog->m_picBanner.m_strBannerUrl, "gesehen");
}

TEST_F(BannerInputTest, EachBannerStaysForItsOwnDisplayTime) {
    Start(
        "Rot;rot.jpg;https://rot.example/;5000;1.1.2026;Rote Seite;1\n"
        "Blau;rot.jpg;https://blau.example/;20000;1.1.2026;Blaue Seite;1\n");
    services->Advance(3000);
    // Which banner comes is random; each one's own time passes before the next choice.
    for (int change = 0; change < 6; ++change) {
        // Copied before the marker replaces it, because the time to wait depends on which banner
        // is up.
        const std::string url = dialog->m_picBanner.m_strBannerUrl.str();
        ASSERT_TRUE(url == "https://rot.example/" || url == "https://blau.example/") << url;
        const UINT time = url == "https://rot.example/" ? 5000 : 20000;
        // The same banner may be drawn twice in a row, so an unchanged address would not prove
        // that no change took place. The marker does: for the 5000 line it must survive 4999 and
        // be gone one millisecond later.
        dialog->m_picBanner.m_strBannerUrl = "vorher";
        services->Advance(time - 1);
        EXPECT_EQ(dialog->m_picBanner.m_strBannerUrl, "vorher") << url;
        services->Advance(1);
        EXPECT_NE(dialog->m_picBanner.m_strBannerUrl, "vorher") << url;
    }
}

TEST_F(BannerInputTest, HandCursorFromTheSecondMovementInsideOn) {
    Start("");
    const QPoint outside(banner.right + 30, banner.top + 40);
    const QPoint inside(banner.left + 20, banner.top + 40);
    const QPoint alsoInside(banner.left + 21, banner.top + 41);
    Move(outside);
    // The first movement outside only stores its position; this second one is judged by it.
    Move(QPoint(outside.x() + 1, outside.y()));
    EXPECT_FALSE(Hand());
    Move(inside);
    EXPECT_FALSE(Hand()) << "the test uses the position of the movement before";
    Move(alsoInside);
    EXPECT_TRUE(Hand());
    Move(outside);
    EXPECT_TRUE(Hand()) << "leaving restores the cursor one movement late too";
    Move(QPoint(outside.x() + 1, outside.y()));
    EXPECT_FALSE(Hand());
}

TEST_F(BannerInputTest, HandCursorExactlyOverTheRectangle) {
    Start("");
    // The corners left, top and right - 1, bottom - 1 count as inside; right, bottom and left - 1
    // are the first pixels outside.
    const struct {
        QPoint point;
        bool hand;
    } cases[] = {
        {QPoint(banner.left, banner.top), true},           {QPoint(banner.right - 1, banner.bottom - 1), true},
        {QPoint(banner.right, banner.top + 10), false},    {QPoint(banner.left + 10, banner.bottom), false},
        {QPoint(banner.left - 1, banner.top + 10), false},
    };
    // The cursor answers for the position the movement before stored.
    const QPoint elsewhere(banner.right + 60, banner.top + 100);
    for (const auto& c : cases) {
        Move(c.point);
        Move(elsewhere);
        EXPECT_EQ(Hand(), c.hand) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(BannerInputTest, ClicksOpenTheCurrentAddressOnlyInsideTheRectangle) {
    Start("");
    const struct {
        QPoint point;
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        {QPoint(banner.left, banner.top), Qt::LeftButton, true},
        {QPoint(banner.right - 1, banner.bottom - 1), Qt::LeftButton, true},
        {QPoint(banner.right, banner.top + 10), Qt::LeftButton, false},
        {QPoint(banner.left + 10, banner.bottom), Qt::LeftButton, false},
        {QPoint(banner.left + 10, banner.top + 10), Qt::RightButton, false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the comparison also catches an address opened twice.
        services->urls.clear();
        Mouse(widget).Click(c.button, c.point);
        QApplication::processEvents();
        EXPECT_EQ(services->urls,
                  c.opens ? std::vector<std::string>{settings::kHomepageUrl} : std::vector<std::string>{})
            << c.point.x() << "," << c.point.y() << " button " << c.button;
    }
    // After a banner came, its address opens.
    fixtures::WriteFile(folder / "banner1.txt", std::string(kLine));
    // Reads the new file into the list; the timer message after it then shows a banner at once,
    // without advancing the clock.
    LoadBannerList(dialog.get());
    dialog->SendMessage(WM_TIMER, kBannerTimerId);
    services->urls.clear();
    Mouse(widget).Click(Qt::LeftButton, QPoint(banner.left + 10, banner.top + 10));
    EXPECT_EQ(services->urls, std::vector<std::string>{"https://rot.example/"});
}

TEST_F(BannerInputTest, AMiddleClickOpensNothing) {
    Start("");
    // The point is inside the rectangle, so only the button can be the reason that nothing opens.
    Mouse(widget).Click(Qt::MiddleButton, QPoint(banner.left + 10, banner.top + 10));
    QApplication::processEvents();
    EXPECT_TRUE(services->urls.empty());
}

// The dialog's PreTranslateMessage relays mouse messages to the tooltip.
TEST_F(BannerInputTest, RestingOverTheBannerShowsTheCurrentBannersTooltip) {
    Start(kLine);
    dialog->SendMessage(WM_TIMER, kBannerTimerId);
    Move(QPoint(banner.right + 30, banner.top + 40));
    Move(QPoint(banner.left + 20, banner.top + 40));
    Move(QPoint(banner.left + 21, banner.top + 41));
    services->Advance(500);  // the tooltip's initial delay
    // Asks for the text on display, not the one registered for the tool, so the tooltip must
    // really have appeared.
    EXPECT_EQ(dialog->m_pToolTip->GetShownText(), "Rote Seite");
}

// The dialog sets the hand only for the window under the pointer and answers
// FALSE, so a field's own cursor still comes after it: the stored position is
// still inside the banner while the pointer is over the field.
TEST_F(BannerInputTest, AFieldShowsItsIBeamRightAfterTheBanner) {
    Start("");
    QWidget* price = platform::qt::WidgetOf(&dialog->m_editPrice);
    Move(QPoint(banner.left + 20, banner.top + 40));
    Move(QPoint(banner.left + 21, banner.top + 41));
    ASSERT_TRUE(Hand());
    // The mouse is driven in the dialog's coordinates, so the point in the field is converted to
    // them.
    const QPoint field = price->mapTo(widget, QPoint(10, 5));
    Move(field);
    EXPECT_EQ(price->cursor().shape(), Qt::IBeamCursor);
    // By this second movement the stored position is in the field as well, so both situations are
    // covered.
    Move(field + QPoint(1, 0));
    EXPECT_EQ(price->cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
