// The blit that keeps its scaled picture: it draws what StretchDIBits draws,
// prepares the picture once for repeated draws, and prepares again for a new
// picture id (even over the same pixel memory) or other rectangles.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/DibDrawCache.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/gdi/wingdi.h"

namespace {

using platform::qt::ImageDC;

// A packed 24-bit DIB, 4 x 2, left half one colour and right half another.
struct SmallDib {
    SmallDib() {
        bytes.resize(40 + 2 * 12);
        BITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biWidth = 4;
        header.biHeight = 2;
        header.biPlanes = 1;
        header.biBitCount = 24;
        std::memcpy(bytes.data(), &header, sizeof header);
    }
    void Paint(QRgb left, QRgb right) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const QRgb c = x < 2 ? left : right;
                BYTE* p = bytes.data() + 40 + y * 12 + 3 * x;
                p[0] = static_cast<BYTE>(qBlue(c));
                p[1] = static_cast<BYTE>(qGreen(c));
                p[2] = static_cast<BYTE>(qRed(c));
            }
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
    const void* Bits() const { return bytes.data() + 40; }
    std::vector<BYTE> bytes;
};

QImage Blank() {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

TEST(DibDrawCache, DrawsWhatStretchDIBitsDrawsAndPreparesOnlyWhenSomethingChanged) {
    SmallDib dib;
    dib.Paint(qRgb(255, 0, 0), qRgb(0, 0, 255));
    CDibDrawCache cache;

    QImage plain = Blank();
    {
        ImageDC dc(plain);
        StretchDIBits(dc.GetSafeHdc(), 5, 3, 40, 20, 0, 0, 4, 2, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    }
    for (int draw = 0; draw < 3; ++draw) {
        QImage cached = Blank();
        {
            ImageDC dc(cached);
            EXPECT_EQ(cache.StretchDIBits(dc.GetSafeHdc(), 5, 3, 40, 20, 0, 0, 4, 2, dib.Bits(), dib.Info(),
                                          DIB_RGB_COLORS, SRCCOPY, 7),
                      2);
        }
        EXPECT_EQ(cached, plain) << draw;
    }
    EXPECT_EQ(cache.PreparedCount(), 1);

    // New pixels in the same memory under a new id: prepared again.
    dib.Paint(qRgb(0, 255, 0), qRgb(0, 255, 0));
    QImage renewed = Blank();
    {
        ImageDC dc(renewed);
        cache.StretchDIBits(dc.GetSafeHdc(), 5, 3, 40, 20, 0, 0, 4, 2, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY,
                            8);
    }
    EXPECT_EQ(cache.PreparedCount(), 2);
    EXPECT_EQ(renewed.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(renewed.pixel(40, 20), qRgb(0, 255, 0));
    EXPECT_EQ(renewed.pixel(2, 2), qRgb(255, 255, 255)) << "outside the destination nothing is drawn";

    // Another size: prepared again, at the new size.
    QImage resized = Blank();
    {
        ImageDC dc(resized);
        cache.StretchDIBits(dc.GetSafeHdc(), 0, 0, 20, 10, 0, 0, 4, 2, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY,
                            8);
    }
    EXPECT_EQ(cache.PreparedCount(), 3);
    EXPECT_EQ(resized.pixel(19, 9), qRgb(0, 255, 0));
    EXPECT_EQ(resized.pixel(20, 10), qRgb(255, 255, 255));
}

TEST(DibDrawCache, PartlyCoveredAndUnknownPicturesDrawLikeThePlainBlit) {
    SmallDib dib;
    dib.Paint(qRgb(255, 0, 0), qRgb(0, 0, 255));
    struct Case {
        int xSrc, srcWidth;  // a source reaching past the bitmap covers part of the destination
        int destWidth;       // negative: mirrored
        std::uint64_t id;
    } cases[] = {{2, 4, 40, 3}, {0, 4, -40, 4}, {0, 4, 40, 0}};
    for (const Case& c : cases) {
        CDibDrawCache cache;
        QImage plain = Blank();
        QImage cached = Blank();
        const int x = c.destWidth < 0 ? 50 : 5;
        {
            ImageDC dc(plain);
            StretchDIBits(dc.GetSafeHdc(), x, 3, c.destWidth, 20, c.xSrc, 0, c.srcWidth, 2, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY);
        }
        {
            ImageDC dc(cached);
            cache.StretchDIBits(dc.GetSafeHdc(), x, 3, c.destWidth, 20, c.xSrc, 0, c.srcWidth, 2, dib.Bits(),
                                dib.Info(), DIB_RGB_COLORS, SRCCOPY, c.id);
        }
        EXPECT_EQ(cached, plain) << c.xSrc << " " << c.destWidth << " " << c.id;
    }
}

TEST(DibDrawCache, APictureShownPixelForPixelIsKeptAsConvertedAndPlacedLikeThePlainBlit) {
    SmallDib dib;
    dib.Paint(qRgb(255, 0, 0), qRgb(0, 0, 255));
    // Whole, mirrored, and cut by the bitmap's right edge (the cut part starts
    // two pixels into the destination).
    struct Case {
        int xSrc, destWidth;
    } cases[] = {{0, 4}, {0, -4}, {-2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.xSrc << " " << c.destWidth);
        CDibDrawCache cache;
        const int x = c.destWidth < 0 ? 9 : 5;
        QImage plain = Blank();
        {
            ImageDC dc(plain);
            StretchDIBits(dc.GetSafeHdc(), x, 3, c.destWidth, 2, c.xSrc, 0, 4, 2, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY);
        }
        for (int draw = 0; draw < 2; ++draw) {
            QImage cached = Blank();
            {
                ImageDC dc(cached);
                EXPECT_EQ(cache.StretchDIBits(dc.GetSafeHdc(), x, 3, c.destWidth, 2, c.xSrc, 0, 4, 2, dib.Bits(),
                                              dib.Info(), DIB_RGB_COLORS, SRCCOPY, 9),
                          2);
            }
            EXPECT_EQ(cached, plain) << draw;
        }
        EXPECT_EQ(cache.PreparedCount(), 1);
    }
    // By hand: mirrored, the red left half of the bitmap lands on the right.
    QImage mirrored = Blank();
    {
        ImageDC dc(mirrored);
        CDibDrawCache cache;
        cache.StretchDIBits(dc.GetSafeHdc(), 9, 3, -4, 2, 0, 0, 4, 2, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY,
                            9);
    }
    EXPECT_EQ(mirrored.pixel(5, 3), qRgb(0, 0, 255));
    EXPECT_EQ(mirrored.pixel(8, 4), qRgb(255, 0, 0));
    EXPECT_EQ(mirrored.pixel(4, 3), qRgb(255, 255, 255));
    EXPECT_EQ(mirrored.pixel(9, 3), qRgb(255, 255, 255));
    // Cut: the source starts two pixels left of the bitmap, so the first two
    // destination pixels stay untouched and the red half follows.
    QImage cut = Blank();
    {
        ImageDC dc(cut);
        CDibDrawCache cache;
        cache.StretchDIBits(dc.GetSafeHdc(), 5, 3, 4, 2, -2, 0, 4, 2, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY,
                            9);
    }
    EXPECT_EQ(cut.pixel(6, 3), qRgb(255, 255, 255));
    EXPECT_EQ(cut.pixel(7, 3), qRgb(255, 0, 0));
    EXPECT_EQ(cut.pixel(8, 4), qRgb(255, 0, 0));
}

}  // namespace
