// The DIB image class: sizes and pointers taken from a block, ownership of the
// block, and drawing it scaled into a device context.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "image/DrawDib.h"
#include "image/TDIB.h"
#include "platform/core/DibLimits.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/qt/ImageDC.h"

namespace {

// Cases in the tables below fill this aggregate by position (header size, width, height, bit
// count, compression, colours used), so moving a field silently changes what they mean. The
// defaults describe a 1 x 1 picture of 24 bits without a colour table.
struct BlockLayout {
    DWORD headerSize = 40;
    LONG width = 1;
    LONG height = 1;
    WORD bitCount = 24;
    DWORD compression = BI_RGB;
    DWORD colorsUsed = 0;
    SIZE_T extraBytes = 0;  // beyond the header; 0 = what the header implies
};

// Adds masks, colour table and padded rows. A row of 33 one-bit pixels gives (33 + 31) / 32 * 4 =
// 8 bytes. Width and height must not be negative: the casts to an unsigned type would turn them
// into huge counts, so such a layout has to set extraBytes instead.
SIZE_T ImpliedBytes(const BlockLayout& s) {
    const SIZE_T row = (static_cast<SIZE_T>(s.width) * s.bitCount + 31) / 32 * 4;
    // No stated count means a full table, but just up to 8 bits: 4 bits give 16 entries, 24 bits
    // give none.
    const SIZE_T colors = s.colorsUsed ? s.colorsUsed : (s.bitCount <= 8 ? (1u << s.bitCount) : 0);
    return (s.compression == BI_BITFIELDS ? 12 : 0) + 4 * colors + row * static_cast<SIZE_T>(s.height);
}

// Returns an unlocked handle that the caller must free or hand over; the tests pass it to an
// image, which takes the block over.
HGLOBAL MakeBlock(const BlockLayout& s) {
    // The 40 bytes are allocated whatever headerSize claims, so the writes below stay inside the
    // block even when a test states a header of 12 bytes.
    const SIZE_T bytes = 40 + (s.extraBytes ? s.extraBytes : ImpliedBytes(s));
    // GHND zeroes the memory. Header fields not written here, the table, the masks and the pixels
    // are therefore all 0, which later tests build on.
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSize = s.headerSize;
    header->biWidth = s.width;
    header->biHeight = s.height;
    header->biPlanes = 1;
    header->biBitCount = s.bitCount;
    header->biCompression = s.compression;
    header->biClrUsed = s.colorsUsed;
    // The lock count has to be back at 0 here, because the ownership test expects the image's own
    // lock to be the single one.
    GlobalUnlock(block);
    return block;
}

TEST(Dib, SizesAndOffsetsTakenFromTheBlock) {
    struct Case {
        const char* name;
        BlockLayout recipe;
        int colors;
        long paletteOffset;  // -1: no table
        long bitsOffset;
        long masksOffset;  // -1: no masks
        int dibBytes;
        int imageBytes;  // rows × bytes per row, each row padded to 4 bytes
    };
    // The 4-bit case in numbers: five entries of 4 bytes move the pixels to 40 + 20 = 60, and two
    // pixels fill 8 bits, padded to a row of 4 bytes. The bit-field case has three masks of 4
    // bytes at 40, pixels at 52, and rows of 80 bits padded to 12 bytes.
    const Case cases[] = {
        {"8-bit, colours used 0", {40, 2, 2, 8}, 256, 40, 1064, -1, 40 + 1024 + 8, 2 * 4},
        {"24-bit, colours used 0", {40, 2, 2, 24}, 0, -1, 40, -1, 40 + 16, 2 * 8},
        {"4-bit, colours used 5", {40, 2, 2, 4, BI_RGB, 5}, 5, 40, 60, -1, 40 + 20 + 8, 2 * 4},
        {"24-bit, 3 x 2", {40, 3, 2, 24}, 0, -1, 40, -1, 64, 2 * 12},
        {"16-bit bit fields", {40, 5, 3, 16, BI_BITFIELDS}, 0, -1, 52, 40, 52 + 12 * 3, 3 * 12},
        {"1-bit", {40, 33, 2, 1}, 2, 40, 48, -1, 48 + 16, 2 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _TDIB image(MakeBlock(c.recipe));
        ASSERT_FALSE(image.IsEmpty());
        // Block addresses differ from run to run, so pointers are compared as distances from the
        // header.
        const auto* base = reinterpret_cast<const BYTE*>(image.m_pHeader);
        EXPECT_EQ(static_cast<const void*>(image.m_pBitmapInfo), static_cast<const void*>(base));
        EXPECT_EQ(image.m_nWidth, c.recipe.width);
        EXPECT_EQ(image.m_nHeight, c.recipe.height);
        EXPECT_EQ(image.m_nBitCount, c.recipe.bitCount);
        EXPECT_EQ(image.m_nColors, c.colors);
        EXPECT_EQ(image.m_nPaletteBytes, 4 * c.colors);
        EXPECT_EQ(image.m_nDibBytes, c.dibBytes);
        EXPECT_EQ(image.m_nImageBytes, c.imageBytes);
        if (c.paletteOffset < 0) EXPECT_EQ(image.m_pPalette, nullptr);
        else EXPECT_EQ(reinterpret_cast<const BYTE*>(image.m_pPalette) - base, c.paletteOffset);
        EXPECT_EQ(image.m_pBits - base, c.bitsOffset);
        if (c.masksOffset < 0) EXPECT_EQ(image.m_pMasks, nullptr);
        else EXPECT_EQ(reinterpret_cast<const BYTE*>(image.m_pMasks) - base, c.masksOffset);
        EXPECT_EQ(image.m_bBitFields, c.masksOffset >= 0 ? TRUE : FALSE);
    }
}

TEST(Dib, RowBytesAndColourCounts) {
    _TDIB image;
    const struct {
        int width, bits, row;
    } rows[] = {{1, 24, 4}, {3, 24, 12}, {1, 1, 4},  {32, 1, 4}, {33, 1, 8},
                {9, 4, 8},  {5, 8, 8},   {3, 16, 8}, {3, 32, 12}};
    // RowBytes needs the width and bit count alone, so an image without a block will do. Nine
    // pixels of 4 bits are 36 bits, which take two 32-bit units, or 8 bytes.
    for (const auto& r : rows) {
        image.m_nWidth = r.width;
        image.m_nBitCount = r.bits;
        EXPECT_EQ(image.RowBytes(), r.row) << r.width << " x " << r.bits << " bits";
    }
    // Of the depths tried, 1, 4 and 8 bits have a table; 2 bits count as no table rather than four
    // entries.
    const struct {
        WORD bits;
        int colors;
    } counts[] = {{1, 2}, {4, 16}, {8, 256}, {0, 0}, {2, 0}, {16, 0}, {24, 0}, {32, 0}};
    for (const auto& c : counts) EXPECT_EQ(_TDIB::ColorsForBitCount(c.bits), c.colors) << c.bits;
}

TEST(Dib, SizesThatDoNotFitAnIntAreRefused) {
    _TDIB image;
    // Even a single row is too long here: 0x7FFFFFFF pixels of 4 bytes are over 8 thousand million
    // bytes.
    image.m_nWidth = 0x7FFFFFFF;
    image.m_nHeight = 0x7FFFFFFF;
    image.m_nBitCount = 32;
    EXPECT_FALSE(image.ComputeSizes());
    EXPECT_EQ(image.m_nDibBytes, 0);
    // 50000 rows of 50000 bytes are 2,500,000,000, above the largest int of 2,147,483,647.
    image.m_nWidth = 50000;
    image.m_nHeight = 50000;
    image.m_nBitCount = 8;
    EXPECT_FALSE(image.ComputeSizes()) << "each factor fits, the product does not";
    // The counterpart that fits: 4000 pixels of 3 bytes are 12000 per row, already a multiple of
    // 4, and 3000 rows give the 36000000 expected below.
    image.m_nWidth = 4000;
    image.m_nHeight = 3000;
    image.m_nBitCount = 24;
    EXPECT_TRUE(image.ComputeSizes());
    EXPECT_EQ(image.m_nDibBytes, 40 + 36000000);
}

TEST(Dib, BlocksThatCannotBeDrawnSafelyLeaveTheImageEmpty) {
    BlockLayout wrongHeader;
    wrongHeader.headerSize = 12;
    BlockLayout tooShort;
    // 100 rows of 300 bytes would need 30000 bytes after the header, but the block has 64.
    tooShort.width = 100;
    tooShort.height = 100;
    tooShort.extraBytes = 64;
    BlockLayout negativeWidth;
    negativeWidth.width = -5;
    // A set size keeps ImpliedBytes from being called with the negative width.
    negativeWidth.extraBytes = 64;
    BlockLayout oddBits;
    oddBits.bitCount = 7;
    oddBits.extraBytes = 64;
    BlockLayout tooManyColours;
    // Four bits can index 16 entries, so 17 is one too many. The block is large enough for all 17
    // and the one row, which leaves the count as the reason for refusal.
    tooManyColours.bitCount = 4;
    tooManyColours.colorsUsed = 17;
    tooManyColours.extraBytes = 4 * 17 + 4;
    for (const BlockLayout& recipe : {wrongHeader, tooShort, negativeWidth, oddBits, tooManyColours}) {
        // Counted before MakeBlock allocates. The comparison runs while the image still exists, so
        // the constructor must have freed the block and not the destructor.
        const long before = GlobalLiveBlockCount();
        _TDIB image(MakeBlock(recipe));
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(image.m_pHeader, nullptr);
        EXPECT_EQ(image.m_pBitmapInfo, nullptr);
        EXPECT_EQ(image.m_pBits, nullptr);
        EXPECT_EQ(GlobalLiveBlockCount(), before) << "the refused block is freed at once";
    }
}

TEST(Dib, ImageKeepsItsBlockLockedAndFreesItExactlyOnce) {
    const long before = GlobalLiveBlockCount();
    HGLOBAL block = MakeBlock(BlockLayout{});
    auto image = std::make_unique<_TDIB>(block);
    EXPECT_EQ(image->m_hDib, block);
    // The image holds its lock for as long as it lives, since its header, palette and pixel
    // pointers point into the block.
    EXPECT_EQ(GlobalLockCount(block), 1u);
    EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
    // Deleting through the base class reaches the image's clean-up just because the base
    // destructor is virtual; without that the block count would not return to its start.
    std::unique_ptr<TBitmap_Base> asBase(image.release());
    asBase.reset();
    EXPECT_EQ(GlobalLiveBlockCount(), before);

    { _TDIB empty; }
    { _TDIB fromNull(nullptr); }
    // An image made without a block, or from a null handle, owns nothing, and destroying it must
    // leave the count alone.
    EXPECT_EQ(GlobalLiveBlockCount(), before);

    _TDIB released(MakeBlock(BlockLayout{}));
    released.Release();
    EXPECT_EQ(GlobalLiveBlockCount(), before);
    // Release may be called again, and the destructor still follows at the end of the test;
    // neither may free the block twice.
    released.Release();
    EXPECT_EQ(GlobalLiveBlockCount(), before);
    EXPECT_EQ(released.m_hDib, nullptr);
    EXPECT_EQ(released.m_pBits, nullptr);
}

TEST(Dib, ResetAfterAPictureGivesTheInitialValuesAndLeavesTheReaderFields) {
    // An 8-bit picture of 5 x 3 with 16 colours: sizes, counts and pointers all set.
    BlockLayout layout;
    layout.width = 5;
    layout.height = 3;
    layout.bitCount = 8;
    layout.colorsUsed = 16;
    _TDIB image(MakeBlock(layout));
    ASSERT_EQ(image.m_nWidth, 5);
    ASSERT_NE(image.m_pPalette, nullptr);
    // Values that differ from the initial ones, so that a field Reset forgets shows up below.
    image.m_nXPelsPerMeter = 3780;  // as a BMP file states them
    image.m_nYPelsPerMeter = 3780;
    image.m_nFileSize = 1234;
    image.m_nHeaderSize = 108;
    image.m_nStreamBase = 14;
    image.m_nCompression = BI_RLE8;  // a reader field
    image.m_nFileStart = 14;
    // The block is given back first, so Reset runs on an image that no longer owns one.
    image.Release();
    image.Reset();

    // The initial values of the image fields, in declaration order.
    const struct {
        // Each value is widened to long long so that fields of different integer types fit one
        // table. It is filled after Reset and therefore holds the reset state.
        const char* field;
        long long value;
        long long initial;
    } ints[] = {
        {"m_nColors", image.m_nColors, 0},
        {"m_nWidth", image.m_nWidth, 0},
        {"m_nHeight", image.m_nHeight, 0},
        {"m_nBitCount", image.m_nBitCount, 0},
        {"m_nHeaderSize", image.m_nHeaderSize, 40},
        {"m_nFileSize", image.m_nFileSize, 0},
        {"m_nImageBytes", image.m_nImageBytes, 0},
        {"m_nPaletteBytes", image.m_nPaletteBytes, 0},
        {"m_nDibBytes", image.m_nDibBytes, 0},
        {"m_nXPelsPerMeter", image.m_nXPelsPerMeter, 0},
        {"m_nYPelsPerMeter", image.m_nYPelsPerMeter, 0},
        {"m_bBitFields", image.m_bBitFields, FALSE},
        {"m_nStreamBase", image.m_nStreamBase, 0},
    };
    // The header size is the one field here that returns to something other than zero: 40, after
    // having been set to 108.
    for (const auto& f : ints) EXPECT_EQ(f.value, f.initial) << f.field;
    const struct {
        const char* field;
        const void* value;
    } pointers[] = {{"m_pMasks", image.m_pMasks}, {"m_pHeader", image.m_pHeader},
                    {"m_pBits", image.m_pBits},   {"m_pPalette", image.m_pPalette},
                    {"m_hDib", image.m_hDib},     {"m_pBitmapInfo", image.m_pBitmapInfo}};
    for (const auto& f : pointers) EXPECT_EQ(f.value, nullptr) << f.field;
    // The reader's own fields are not the image's to reset.
    EXPECT_EQ(image.m_nCompression, BI_RLE8);
    EXPECT_EQ(image.m_nFileStart, 14);
}

// A 2 x 2 picture of four colours, bottom row first: red, green / blue, white.
HGLOBAL FourColourBlock() {
    BlockLayout recipe;
    recipe.width = 2;
    recipe.height = 2;
    HGLOBAL block = MakeBlock(recipe);
    auto* bits = static_cast<BYTE*>(GlobalLock(block)) + 40;
    // Each row is two blue-green-red triples and two filler bytes: 0, 0, 255 is red and 0, 255, 0
    // green. The 6 bytes of pixels are padded to 8.
    const BYTE rows[2][8] = {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 255, 255, 255, 0, 0}};
    std::memcpy(bits, rows, sizeof rows);
    GlobalUnlock(block);
    return block;
}

TEST(Dib, DrawDibScalesTheWholePictureIntoTheDestination) {
    _TDIB image(FourColourBlock());
    // Larger than the destination rectangle, so that drawing past its edges would be noticed.
    QImage target(100, 600, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        platform::qt::ImageDC dc(target);
        EXPECT_TRUE(DrawDib(&dc, CRect(0, 0, 79, 550), CRect(0, 0, 2, 2), &image, SRCCOPY));
    }
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Top left of the screen is the picture's top row (stored last).
    const Probe probes[] = {{0, 0, qRgb(0, 0, 255)},        {38, 274, qRgb(0, 0, 255)}, {78, 0, qRgb(255, 255, 255)},
                            {40, 273, qRgb(255, 255, 255)}, {0, 549, qRgb(255, 0, 0)},  {78, 549, qRgb(0, 255, 0)},
                            {40, 276, qRgb(0, 255, 0)},     {79, 0, qRgb(0, 0, 0)},     {0, 550, qRgb(0, 0, 0)}};
    // Right and bottom edges are exclusive: column 78 and row 549 are the last ones painted,
    // column 79 and row 550 stay black. The halves meet near column 39.5 and row 275, so the inner
    // probes sit on either side of the middle.
    for (const Probe& p : probes) EXPECT_EQ(target.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// The blitter draws exactly the pictures the readers may make: 16384 x 1024
// is the shared bound of 2^24 pixels, one row more is refused, by the image
// class and by the blitter.
TEST(Dib, PictureSizeBoundIsSharedWithTheBlitter) {
    // Ties the numbers of this test to the constant; a changed bound stops the build here.
    static_assert(16384LL * 1024 == DIB_MAX_PIXELS);
    BlockLayout inside;
    inside.width = 16384;
    inside.height = 1024;
    inside.bitCount = 8;
    // One table entry is enough because the zeroed pixels all have index 0, so that entry colours
    // the whole picture.
    inside.colorsUsed = 1;
    HGLOBAL block = MakeBlock(inside);  // every pixel is entry 0
    auto* entry = reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(GlobalLock(block)) + 40);
    *entry = RGBQUAD{0xCC, 0x66, 0x33, 0};
    GlobalUnlock(block);
    _TDIB image(block);
    ASSERT_FALSE(image.IsEmpty());

    // A separate header and table claim 1025 rows, 16,793,600 pixels, while the block itself keeps
    // its 1024.
    BITMAPINFOHEADER taller = *image.m_pHeader;
    taller.biHeight = 1025;
    std::vector<BYTE> tallerInfo(40 + 4);
    std::memcpy(tallerInfo.data(), &taller, 40);
    std::memcpy(tallerInfo.data() + 40, entry, 4);
    QImage target(79, 550, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        platform::qt::ImageDC dc(target);
        // Calls the blitter directly, past the checks of the image class. The source rectangle
        // asks for 1024 rows, so the refusal must come from the height in the header. The result
        // is 0 lines and an untouched target.
        EXPECT_EQ(StretchDIBits(dc.GetSafeHdc(), 0, 0, 79, 550, 0, 0, 16384, 1024, image.m_pBits,
                                reinterpret_cast<const BITMAPINFO*>(tallerInfo.data()), DIB_RGB_COLORS, SRCCOPY),
                  0);
        EXPECT_EQ(target.pixel(40, 275), qRgb(0, 0, 0));
        EXPECT_TRUE(DrawDib(&dc, CRect(0, 0, 79, 550), CRect(0, 0, 16384, 1024), &image, SRCCOPY));
    }
    // RGBQUAD stores blue first, so 0xCC, 0x66, 0x33 appears as red 0x33, green 0x66, blue 0xCC.
    for (const QPoint p : {QPoint(0, 0), QPoint(40, 275), QPoint(78, 549)})
        EXPECT_EQ(target.pixel(p), qRgb(0x33, 0x66, 0xCC)) << p.x() << "," << p.y();

    BlockLayout above = inside;
    above.height = 1025;
    above.extraBytes = 64;  // refused before the size of the block matters
    const long blocks = GlobalLiveBlockCount();
    _TDIB refused(MakeBlock(above));
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_EQ(GlobalLiveBlockCount(), blocks);
}

TEST(Dib, DrawDibWithoutContextOrBlockDrawsNothing) {
    _TDIB image(FourColourBlock());
    EXPECT_FALSE(DrawDib(nullptr, CRect(0, 0, 79, 550), CRect(0, 0, 2, 2), &image, SRCCOPY));
    _TDIB empty;
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        platform::qt::ImageDC dc(target);
        EXPECT_FALSE(DrawDib(&dc, CRect(0, 0, 10, 10), CRect(0, 0, 2, 2), &empty, SRCCOPY));
        EXPECT_FALSE(DrawDib(&dc, CRect(0, 0, 10, 10), CRect(0, 0, 2, 2), nullptr, SRCCOPY));
    }
    // The destination covers the whole target, so a drawing call that did anything would have
    // changed this pixel.
    EXPECT_EQ(target.pixel(5, 5), qRgb(0, 0, 0));
}

}  // namespace
