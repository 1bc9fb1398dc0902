// The rotation on a fixed seed: which banner comes, whether its picture
// replaces the old one, the address and tooltip it brings, and the display
// time the next change waits for. Also the files a banner may name, how
// display times are read and how the window timer clamps them.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "banner/BannerFiles.h"
#include "banner/BannerList.h"
#include "banner/BannerRotation.h"
#include "image/CPicStatic.h"
#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/core/ModulePath.h"
#include "platform/user/controls/CToolTipCtrl.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

// The dialog's start address and tip, as the program gives them.
constexpr const char* kHomepageUrl = "https://www.wendrabek.example/";
constexpr const char* kHomepageToolTip = "Wendrabek's Homepage";

// The sample function returns one value per colour channel, the same at every pixel, so the
// picture has a single colour that can be checked at any point.
void WriteSolidJpeg(const fs::path& path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    fixtures::JpegRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    recipe.sample = [=](int, int, int c) { return c == 0 ? r : c == 1 ? g : b; };
    fixtures::WriteFile(path, fixtures::EncodeJpeg(recipe));
}

// Rebuilds the part of the dialog that the rotation touches: a window for the timer, the picture
// control and the tooltip. Each test starts with a green picture and the homepage's address and
// tip, so every change, and every missing one, shows against this state.
class RotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // List and index are globals shared by the tests of the program; a leftover line would
        // change which banner a random number picks.
        g_arrBanners.RemoveAll();
        g_nBannerIndex = 0;
        platform::OverrideModuleFileForTesting((folder / "quorvex").c_str());
        ASSERT_TRUE(dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 600), nullptr, 0));
        ASSERT_TRUE(picture.Create("STATIC", "Static", WS_CHILD | WS_VISIBLE, CRect(0, 0, 79, 550), &dialog, 1012));
        // As the dialog does at start: until a banner comes, the homepage.
        picture.m_strBannerUrl = kHomepageUrl;
        ASSERT_TRUE(toolTip.Create(&dialog));
        const CRect area(0, 0, 79, 550);
        // The rotation replaces the tip of an existing tool, so the tool has to be registered
        // under kBannerToolId before the first Fire. Tip reads it back under the same window and
        // id.
        toolTip.AddTool(&dialog, kHomepageToolTip, &area, kBannerToolId);
        WriteSolidJpeg(folder / "rot.jpg", 255, 0, 0);
        WriteSolidJpeg(folder / "gruen.jpg", 0, 255, 0);
        // Exists and has the right ending but cannot be decoded. It stands for a different case
        // than a missing file: the old picture goes and the new address comes.
        fixtures::WriteFile(folder / "kaputt.jpg", std::string("kein JPEG"));
        // The start picture: green.
        picture.m_pBannerImage = new _TDIB(LoadJpegToDib((folder / "gruen.jpg").c_str()));
    }
    void TearDown() override {
        platform::OverrideModuleFileForTesting(nullptr);
        g_arrBanners.RemoveAll();
    }

    // The interval of the banner timer, or -1 when none is running.
    int TimerInterval() {
        auto& timers = PlatformAccess::State(&dialog)->timers;
        const auto it = timers.find(kBannerTimerId);
        // A stopped timer may still be in the table, so being listed is not enough.
        return it == timers.end() || !it->second->IsActive() ? -1 : static_cast<int>(it->second->Delay());
    }
    // The middle of the banner area as painted now.
    QRgb Shown() {
        // grab paints the control at once into an image, so no paint event has to be awaited. The
        // mask removes the alpha byte and leaves the plain colour for the failure message.
        const QImage image = platform::qt::WidgetOf(&picture)->grab().toImage();
        return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
    }
    std::string Tip() { return toolTip.GetToolText(&dialog, kBannerToolId); }
    // The old timer is stopped first, so that an interval found afterwards was set by this very
    // call.
    void Fire() {
        dialog.KillTimer(kBannerTimerId);
        ShowRandomBanner(&dialog, picture, &toolTip);
    }

    fixtures::TempDir folder{"banner-rotation"};
    CWnd dialog;
    CPicStatic picture;
    CToolTipCtrl toolTip;
};

// JPEG is lossy, so a solid colour may come back slightly changed. Less than 12 per channel is
// accepted, far from the 255 that separates the test colours.
bool Near(QRgb pixel, QRgb expected) {
    return std::abs(qRed(pixel) - qRed(expected)) < 12 && std::abs(qGreen(pixel) - qGreen(expected)) < 12 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 12;
}

TEST_F(RotationTest, FixedSeedChoosesReplacesOrKeepsAndReArmsWithTheChosenTime) {
    // The order fixes the indexes used in the steps: 0 names a missing file, 1 a good picture, 2 a
    // file that cannot be decoded. Their times differ, so the interval shows whose line was used.
    g_arrBanners.Add("Fehlt;fehlt.jpg;https://fehlt.example/;7000;1.1.2026;Fehlt;1");
    g_arrBanners.Add("Rot;rot.jpg;https://rot.example/;5000;1.1.2026;Rote Seite;1");
    g_arrBanners.Add("Kaputt;kaputt.jpg;https://kaputt.example/;-5;1.1.2026;Kaputtes Bild;1");
    ASSERT_TRUE(Near(Shown(), qRgb(0, 255, 0)));

    // glibc's generator after srand(1) gives 1804289383, 846930886, 1681692777,
    // 1714636915, 1957747793: modulo 3 that is 1, 1, 0, 1, 2.
    struct Step {
        int index;
        QRgb colour;  // 0: the template text, no picture
        const char* url;
        const char* tip;
        int interval;
    };
    const Step steps[] = {
        {1, qRgb(255, 0, 0), "https://rot.example/", "Rote Seite", 5000},
        {1, qRgb(255, 0, 0), "https://rot.example/", "Rote Seite", 5000},
        // Missing picture: nothing changes but the wait.
        {0, qRgb(255, 0, 0), "https://rot.example/", "Rote Seite", 7000},
        {1, qRgb(255, 0, 0), "https://rot.example/", "Rote Seite", 5000},
        // Undecodable picture: the old one is gone, address and tooltip change;
        // -5 is 0xFFFFFFFB as an interval, which Windows cuts to 0x7FFFFFFF.
        {2, 0, "https://kaputt.example/", "Kaputtes Bild", 0x7FFFFFFF},
    };
    // Seeded directly before the loop, so that no random number drawn during the set-up can shift
    // the sequence.
    std::srand(1);
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        Fire();
        EXPECT_EQ(g_nBannerIndex, step.index);
        // The zero works as a mark and not as a colour: qRgb sets the alpha byte, so even black
        // would not be zero.
        if (step.colour) {
            ASSERT_NE(picture.m_pBannerImage, nullptr);
            EXPECT_TRUE(Near(Shown(), step.colour)) << std::hex << Shown();
        } else {
            EXPECT_EQ(picture.m_pBannerImage, nullptr);
        }
        EXPECT_EQ(picture.m_strBannerUrl, step.url);
        EXPECT_EQ(Tip(), step.tip);
        EXPECT_EQ(TimerInterval(), step.interval);
    }
}

// With one line there is nothing to change to. Fire has stopped the old timer, so -1 proves that
// the call armed no new one.
TEST_F(RotationTest, OneLineIsShownOnceAndNeverReArms) {
    g_arrBanners.Add("Rot;rot.jpg;https://rot.example/;5000;1.1.2026;Rote Seite;1");
    Fire();
    EXPECT_TRUE(Near(Shown(), qRgb(255, 0, 0)));
    EXPECT_EQ(Tip(), "Rote Seite");
    EXPECT_EQ(TimerInterval(), -1);
}

TEST_F(RotationTest, AWindowsListShowsItsUmlautsInTheTooltip) {
    const std::string line =
        "Tipp;rot.jpg;https://rot.example/;5000;1.1.2026;Preis\xE4nderung pr\xFC"
        "fen;1\r\n";
    // The line goes through AppendBannerLines because the one-byte umlauts are converted there;
    // adding it directly to the list would pass that step by.
    AppendBannerLines(line.data(), line.size(), g_arrBanners);
    Fire();
    EXPECT_EQ(Tip(), "Preisänderung prüfen");
}

TEST_F(RotationTest, FieldsThatNameNoRegularFileInsideTheFolderLeaveEverythingAsItWas) {
    fs::create_directory(folder / "ordner.jpg");
    ASSERT_EQ(mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    fs::create_directory(folder / "sub");
    // A good red picture just outside the folder: if the path were followed, the area would turn
    // red. The temporary folder's name in the file name keeps parallel runs apart.
    WriteSolidJpeg(folder.path().parent_path() / ("aussen-" + folder.path().filename().string() + ".jpg"), 255, 0, 0);
    const std::string outside = "../aussen-" + folder.path().filename().string() + ".jpg";
    // Several entries lead to real pictures, such as sub\..\rot.jpg, so a file that merely fails
    // to open cannot explain why the area stays green.
    const std::string fields[] = {
        "ordner.jpg", "pipe.jpg",       "/dev/zero",        "/dev/null", (folder / "rot.jpg").string(),
        outside,      "sub/" + outside, "sub\\..\\rot.jpg", "",          "rot.jpg\x01",
    };
    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        g_arrBanners.RemoveAll();
        // Two lines with the same field: whichever is drawn gives the same result, and unlike a
        // single line, two lines keep the timer going. Nothing but the wait of 6,000 ms may come
        // from them.
        g_arrBanners.Add(("A;" + field + ";https://neu.example/;6000;1.1.2026;Neu;1").c_str());
        g_arrBanners.Add(("B;" + field + ";https://neu.example/;6000;1.1.2026;Neu;1").c_str());
        Fire();
        EXPECT_TRUE(Near(Shown(), qRgb(0, 255, 0)));
        EXPECT_EQ(picture.m_strBannerUrl, kHomepageUrl);
        EXPECT_EQ(Tip(), kHomepageToolTip);
        EXPECT_EQ(TimerInterval(), 6000);
    }
    // The file lies beside the temporary folder, not in it, so it has to be removed by hand.
    fs::remove(folder.path().parent_path() / ("aussen-" + folder.path().filename().string() + ".jpg"));
}

TEST_F(RotationTest, PicturesInSubfoldersAndWindowsSeparatorsAreFound) {
    fs::create_directory(folder / "bilder");
    WriteSolidJpeg(folder / "bilder" / "blau.jpg", 0, 0, 255);
    for (const char* field : {"bilder/blau.jpg", "bilder\\blau.jpg", " bilder/blau.jpg "}) {
        SCOPED_TRACE(field);
        // The control holds its picture by a plain pointer, so the old one is deleted and the
        // pointer cleared. Otherwise the blue of the round before could pass for this round's
        // result.
        delete picture.m_pBannerImage;
        picture.m_pBannerImage = nullptr;
        g_arrBanners.RemoveAll();
        g_arrBanners.Add((std::string("A;") + field + ";https://blau.example/;6000;1.1.2026;Blau;1").c_str());
        Fire();
        ASSERT_NE(picture.m_pBannerImage, nullptr);
        EXPECT_TRUE(Near(Shown(), qRgb(0, 0, 255)));
    }
}

TEST(BannerDisplayTime, ReadsLikeAtolWithA32BitLong) {
    // White space is skipped, then one sign is taken, then digits up to the first other character:
    // "  +42ms" gives 42 and "0x10" stops at the x with 0. In "- 5" no digit follows the sign
    // directly, so the result is 0. Values outside 32 bits stop at the nearest limit and do not
    // wrap: 2147483648 gives 2147483647.
    const struct {
        const char* text;
        LONG value;
    } cases[] = {
        {"20000", 20000},
        {"  +42ms", 42},
        {"\t\n\v\f\r 7", 7},
        {"-5", -5},
        {"", 0},
        {"abc", 0},
        {"0x10", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"00012", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDecimalLong(c.text), c.value) << c.text;
}

TEST(WindowTimer, IntervalsAreClampedAsWindowsClampsThem) {
    CWnd window;
    ASSERT_TRUE(window.Create("", "", 0, CRect(0, 0, 10, 10), nullptr, 0));
    const struct {
        UINT requested;
        int effective;
    } cases[] = {
        {0, 10},
        {1, 10},
        {9, 10},
        {10, 10},
        {11, 11},
        {20000, 20000},
        {0x7FFFFFFF, 0x7FFFFFFF},
        {0x80000000u, 0x7FFFFFFF},
        {0xFFFFFFFFu, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        // The same id is used each round, so the call replaces the timer already running, and the
        // delay read back belongs to the latest request.
        window.SetTimer(7, c.requested, nullptr);
        EXPECT_EQ(static_cast<int>(PlatformAccess::State(&window)->timers.at(7)->Delay()), c.effective) << c.requested;
    }
}

TEST(BannerPicturePath, StaysInsideTheProgramsFolder) {
    const struct {
        const char* field;
        const char* path;
    } cases[] = {
        {"a.jpg", "/p/a.jpg"},
        {"bilder/a.jpg", "/p/bilder/a.jpg"},
        {"bilder\\a.jpg", "/p/bilder/a.jpg"},
        {"/etc/a.jpg", "/p//etc/a.jpg"},
        {"..", ""},
        {"../a.jpg", ""},
        {"x/../a.jpg", ""},
        {"x\\..\\a.jpg", ""},
        {"..a.jpg", "/p/..a.jpg"},
        {"a..jpg", "/p/a..jpg"},
        {"x/..", ""},
        {"", "/p/"},
    };
    for (const auto& c : cases) EXPECT_EQ(BannerPicturePath("/p/", c.field).str(), c.path) << c.field;
}

}  // namespace
