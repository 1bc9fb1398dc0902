// The banner picture control: the picture stretched to 79 x 550 whatever its
// size, the plain static text without one, and ownership of the image.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "image/CPicStatic.h"
#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// Builds small 24-bit pictures in global memory, hands them to a CPicStatic inside a parent window
// and checks the painted pixels or the number of live global blocks. The window tests share a
// fixture that creates a new parent and control for each of them, while the click log outlives a
// test and is cleared in SetUp. A test that swaps pictures deletes the old one itself, stores the
// new raw pointer and calls Invalidate before Grab. The last picture stored is left to the
// control's destructor.
std::vector<std::string> g_parentLog;

class ParentWindow : public CWnd {
public:
    void OnLButtonDown(UINT, POINT p) {
        g_parentLog.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y));
    }

protected:
    const MessageMap* GetMessageMap() const override {
        // Both tables are static because the caller receives a pointer to the map, which must
        // outlive this call. The link to CWnd's map covers messages not listed here.
        static const MessageEntry entries[] = {OnMessage<WM_LBUTTONDOWN, &ParentWindow::OnLButtonDown>()};
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

// A 24-bit picture in four quarters: top left, top right, bottom left, bottom right.
_TDIB* QuarteredPicture(int width, int height, const QRgb (&quarters)[4]) {
    // DIB rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12, a
    // width of 30 needs 90 and takes 92.
    const int row = (width * 3 + 3) / 4 * 4;
    // 40 bytes of header, then the pixels directly, as 24-bit pictures need no palette. GHND
    // zeroes the block, so the row padding is defined.
    HGLOBAL block = GlobalAlloc(GHND, static_cast<SIZE_T>(40) + static_cast<SIZE_T>(row) * static_cast<SIZE_T>(height));
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    // A positive height marks the rows as stored bottom up, which the loop below relies on.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(bytes, &header, sizeof header);
    for (int y = 0; y < height; ++y) {  // y counts from the bottom
        for (int x = 0; x < width; ++x) {
            // In a 4 x 4 picture x = 3, y = 0 gives 2 + 1 = 3, the bottom right quarter. With an
            // odd size the middle row or column falls to the top or right half.
            const QRgb c = quarters[(y < height / 2 ? 2 : 0) + (x < width / 2 ? 0 : 1)];
            BYTE* p = bytes + 40 + y * row + 3 * x;
            // DIB pixels are stored blue, green, red.
            p[0] = static_cast<BYTE>(qBlue(c));
            p[1] = static_cast<BYTE>(qGreen(c));
            p[2] = static_cast<BYTE>(qRed(c));
        }
    }
    GlobalUnlock(block);
    // The _TDIB takes over the block, so callers free the picture by deleting it, not the handle.
    return new _TDIB(block);
}

class PicStaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_parentLog.clear();
        ASSERT_TRUE(parent.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 600), nullptr, 0));
        ASSERT_TRUE(picture.Create("STATIC", "Static", WS_CHILD | WS_VISIBLE, CRect(0, 0, 79, 550), &parent, 1012));
    }
    QImage Grab() { return platform::qt::WidgetOf(&picture)->grab().toImage(); }

    // Declared before the picture so that the child control is destroyed first.
    ParentWindow parent;
    CPicStatic picture;
};

constexpr QRgb kQuarters[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};

TEST_F(PicStaticTest, StartsWithoutImageOrAddress) {
    // The owner gives the first address; the control knows none of its own.
    EXPECT_EQ(picture.m_pBannerImage, nullptr);
    EXPECT_TRUE(picture.m_strBannerUrl.IsEmpty());
}

TEST_F(PicStaticTest, PicturesOfAnySizeFillTheWholeClientArea) {
    for (const QSize size : {QSize(160, 600), QSize(40, 100)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        // Null on the first pass, which delete accepts. The pointer dangles until the next line,
        // so nothing may paint in between.
        delete picture.m_pBannerImage;
        picture.m_pBannerImage = QuarteredPicture(size.width(), size.height(), kQuarters);
        picture.Invalidate();
        const QImage shot = Grab();
        // The probes reach x = 78 and y = 549, so a smaller shot must stop the test here.
        ASSERT_GE(shot.width(), 79);
        ASSERT_GE(shot.height(), 550);
        struct Probe {
            int x, y, quarter;
        };
        // The quarters meet near x = 39.5 and y = 275. Probes stay at 38 or 41 and 273 or 277 at
        // the closest, leaving room for rounding in the stretch.
        const Probe probes[] = {{0, 0, 0},    {38, 273, 0}, {78, 0, 1},   {41, 0, 1},   {0, 549, 2},
                                {38, 277, 2}, {78, 549, 3}, {41, 277, 3}, {78, 273, 1}, {0, 277, 2}};
        for (const Probe& p : probes)
            EXPECT_EQ(shot.pixel(p.x, p.y), kQuarters[p.quarter]) << "at " << p.x << "," << p.y;
    }
}

TEST_F(PicStaticTest, WithoutImageItPaintsAsAStaticTextControl) {
    const QImage shot = Grab();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 10) << "the text \"Static\" shows";
    CString text;
    picture.GetWindowText(text);
    EXPECT_EQ(text, "Static");

    const QRgb light = qRgb(200, 220, 240);
    // The grey value of this colour is 216, so any pixel below 50 would have to come from the
    // text.
    picture.m_pBannerImage = QuarteredPicture(2, 2, {light, light, light, light});
    picture.Invalidate();
    const QImage withImage = Grab();
    dark = 0;
    for (int y = 0; y < 550; ++y)
        for (int x = 0; x < 79; ++x)
            if (qGray(withImage.pixel(x, y)) < 50) ++dark;
    EXPECT_EQ(dark, 0) << "the picture covers the text";
}

TEST_F(PicStaticTest, ReplacingTheImageFreesTheOldOneAtOnce) {
    // Counts are compared with this start value, since other blocks may already be live.
    const long before = GlobalLiveBlockCount();
    picture.m_pBannerImage = QuarteredPicture(4, 4, kQuarters);
    EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
    delete picture.m_pBannerImage;
    picture.m_pBannerImage = QuarteredPicture(4, 4, {qRgb(9, 9, 9), qRgb(9, 9, 9), qRgb(9, 9, 9), qRgb(9, 9, 9)});
    // A picture that was not freed would make this before + 2.
    EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
    picture.Invalidate();
    EXPECT_EQ(Grab().pixel(40, 300), qRgb(9, 9, 9));
}

TEST(PicStatic, DestroyingTheControlFreesItsImage) {
    const long before = GlobalLiveBlockCount();
    {
        CPicStatic control;
        control.m_pBannerImage = QuarteredPicture(3, 3, kQuarters);
        EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
    }
    EXPECT_EQ(GlobalLiveBlockCount(), before);
}

TEST_F(PicStaticTest, ClicksGoToTheParent) {
    picture.m_pBannerImage = QuarteredPicture(4, 4, kQuarters);
    QTest::mouseClick(platform::qt::WidgetOf(&parent), Qt::LeftButton, {}, QPoint(10, 20));
    QApplication::processEvents();
    // front() needs an entry, so an empty log must end the test first.
    ASSERT_FALSE(g_parentLog.empty());
    EXPECT_EQ(g_parentLog.front(), "down 10,20");
}

TEST_F(PicStaticTest, TheStartPictureLoadsAndFillsTheArea) {
    const std::string path = std::string(QUORVEX_BINARY_DIR) + "/berechnung13.dat";
    HGLOBAL dib = LoadJpegToDib(path.c_str());
    ASSERT_NE(dib, nullptr) << path;
    picture.m_pBannerImage = new _TDIB(dib);
    EXPECT_GT(picture.m_pBannerImage->m_nHeight, 5 * picture.m_pBannerImage->m_nWidth) << "a tall picture";
    picture.Invalidate();
    const QImage shot = Grab();
    // Calm background at the corners, something drawn in between.
    int distinct = 0;
    // The samples below are compared with this pixel: 110 rows of 27 make 2,970, of which more
    // than 50 must differ clearly in grey.
    const QRgb corner = shot.pixel(2, 2);
    for (int y = 0; y < 550; y += 5)
        for (int x = 0; x < 79; x += 3)
            if (qAbs(qGray(shot.pixel(x, y)) - qGray(corner)) > 60) ++distinct;
    EXPECT_GT(distinct, 50);
}

}  // namespace

TEST_F(PicStaticTest, ARepaintOfTheSamePictureShowsItAgainAndANewPictureReplacesIt) {
    // Pictures of one size one after the other: the new block often lands where
    // the freed one was, and must still be seen as new.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 0)};
    for (const QRgb colour : colours) {
        delete picture.m_pBannerImage;
        const QRgb all[4] = {colour, colour, colour, colour};
        picture.m_pBannerImage = QuarteredPicture(30, 40, all);
        picture.Invalidate();
        // The second pass grabs without another Invalidate, so the same picture has to survive a
        // plain repaint.
        for (int paint = 0; paint < 2; ++paint) {
            const QImage image = Grab();
            // The mask drops the alpha byte and compares only the colour.
            EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, colour & 0xFFFFFF) << paint;
            EXPECT_EQ(image.pixel(70, 540) & 0xFFFFFF, colour & 0xFFFFFF) << paint;
        }
    }
}
