// The BMP reader and writer: the accepted layouts, the options, every error
// code, and files made to break a careless reader.
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>

#include "image/BmpOptions.h"
#include "image/DrawDib.h"
#include "image/TDIB.h"
#include "platform/core/CMemFile.h"
#include "platform/core/DibLimits.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/qt/ImageDC.h"
#include "tests/support/ImageFixtures.h"

namespace {

using fixtures::BmpRecipe;
using fixtures::Bytes;

// Runs the reader on bytes in memory and returns its code, 0 for success. The memory file is gone
// on return, so what the checks look at afterwards must lie in the image's own block.
int Load(_TDIB& image, const Bytes& bytes, const char* options = nullptr) {
    CMemFile file(bytes.data(), bytes.size());
    return image.LoadFromFile(file, options);
}

// Rows count from the bottom because the block stores them bottom-up, even for a top-down file.
// The index is not checked, and the image must hold a loaded picture.
const BYTE* Row(const _TDIB& image, int fromBottom) { return image.m_pBits + fromBottom * image.RowBytes(); }

// Takes colours as 0xRRGGBB and writes them in file order, blue first: 0x102030 becomes 30 20 10,
// plus a zero byte in 4-byte entries. The 12-byte core header uses entries of 3 bytes. This is not
// the byte order of RGB(), which the palette checks use.
Bytes Palette(std::initializer_list<DWORD> rgb, int entryBytes = 4) {
    Bytes out;
    for (DWORD c : rgb) {
        out.push_back(static_cast<BYTE>(c));        // blue
        out.push_back(static_cast<BYTE>(c >> 8));   // green
        out.push_back(static_cast<BYTE>(c >> 16));  // red
        if (entryBytes == 4) out.push_back(0);
    }
    return out;
}

BmpRecipe OneBit() {
    BmpRecipe s;
    s.width = 8;
    s.height = 2;
    s.bitCount = 1;
    s.palette = Palette({0x000000, 0xFFFFFF});
    // Eight pixels fill one byte, and three zero bytes pad the row to a multiple of four. The two
    // rows are complements of each other, so a swapped row order shows.
    s.pixels = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    return s;
}

// Gives pixel (x, y) the index (x + y) % 4, so neighbouring rows differ. At 3 x 2 the stored rows
// are 0 1 2 0 and 1 2 3 0, the last byte of each being padding.
BmpRecipe EightBit(int width, int height) {
    BmpRecipe s;
    s.width = width;
    s.height = height;
    s.bitCount = 8;
    s.colorsUsed = 4;
    s.palette = Palette({0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    const int row = (width + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < row; ++x) s.pixels.push_back(x < width ? static_cast<BYTE>((x + y) % 4) : 0);
    return s;
}

// Numbers the bytes so that a misplaced row or byte shows: at width 2 the first row is 1 to 6 and
// the second 11 to 16, each with two zero bytes of padding. A negative height produces no pixel
// bytes, so top-down pictures that need pixels are built with a positive height and then changed.
BmpRecipe TrueColour(int width, int height) {
    BmpRecipe s;
    s.width = width;
    s.height = height;
    const int row = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < row; ++x) s.pixels.push_back(x < width * 3 ? static_cast<BYTE>(10 * y + x + 1) : 0);
    return s;
}

// Builds a 2 x 2 picture with the 12-byte header. The 16 pixel bytes are exactly two rows at 24
// bits: 6 bytes padded to 8, twice.
BmpRecipe Core(WORD bitCount) {
    BmpRecipe s;
    s.headerSize = 12;
    s.width = 2;
    s.height = 2;
    s.bitCount = bitCount;
    s.pixels.assign(16, 0x5A);
    return s;
}

// The encoded data is stored as given, and nothing checks it against the size. The table has two
// entries, but the tests also use indices such as 7 and 9, since they compare indices and not
// colours.
BmpRecipe Rle8(int width, int height, Bytes data) {
    BmpRecipe s;
    s.width = width;
    s.height = height;
    s.bitCount = 8;
    s.compression = BI_RLE8;
    s.colorsUsed = 2;
    s.palette = Palette({0x000000, 0xFFFFFF});
    s.pixels = std::move(data);
    return s;
}

// Changes just the depth and the compression of the 8-bit recipe; a data byte now holds two
// pixels, the high nibble first.
BmpRecipe Rle4(int width, int height, Bytes data) {
    BmpRecipe s = Rle8(width, height, std::move(data));
    s.bitCount = 4;
    s.compression = BI_RLE4;
    return s;
}

BmpRecipe BitFields16(DWORD red, DWORD green, DWORD blue) {
    BmpRecipe s;
    s.width = 3;
    s.height = 2;
    s.bitCount = 16;
    s.compression = BI_BITFIELDS;
    fixtures::ByteWriter masks;
    masks.U32(red).U32(green).U32(blue);
    s.masks = masks.bytes();
    // Read as little-endian words, the first row is 7C1F, 03E0, FFFF and the second 7C00, 001F,
    // 0000, each padded from 6 to 8 bytes.
    s.pixels = {0x1F, 0x7C, 0xE0, 0x03, 0xFF, 0xFF, 0, 0, 0x00, 0x7C, 0x1F, 0x00, 0x00, 0x00, 0, 0};
    return s;
}

// Bytes of `bits` pixels of row `fromBottom`, as they should stand in the block.
Bytes RowOf(const BmpRecipe& s, int fromBottom) {
    // Rounds a row up to whole 32-bit units: three pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 units, hence 12 bytes. The padding is part of the returned row.
    const size_t row = (static_cast<size_t>(s.width) * s.bitCount + 31) / 32 * 4;
    return Bytes(s.pixels.begin() + static_cast<long>(row * fromBottom),
                 s.pixels.begin() + static_cast<long>(row * (fromBottom + 1)));
}

::testing::AssertionResult RowIs(const _TDIB& image, int fromBottom, const Bytes& expected) {
    // Compares as many bytes as the expectation holds, so a check may leave out the padding or
    // give it to have it tested as well.
    if (std::memcmp(Row(image, fromBottom), expected.data(), expected.size()) == 0)
        return ::testing::AssertionSuccess();
    std::string got;
    for (size_t i = 0; i < expected.size(); ++i) got += std::to_string(Row(image, fromBottom)[i]) + " ";
    return ::testing::AssertionFailure() << "row " << fromBottom << " is " << got;
}

// One load and its expected outcome. Options may be null, and an empty check means that the code
// alone is compared.
struct Case {
    const char* name;
    Bytes file;
    const char* options;
    int code;
    std::function<void(const _TDIB&)> check;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _TDIB image;
        EXPECT_EQ(Load(image, c.file, c.options), c.code);
        // A failed ASSERT inside a check leaves that check alone, not this loop. The fatal flag
        // belongs to the whole test, though, so later cases still have their codes compared but
        // their checks are skipped.
        if (c.check && !::testing::Test::HasFatalFailure()) c.check(image);
    }
}

TEST(BmpReader, EdgeCases) {
    Bytes notBmp = fixtures::BuildBmp(TrueColour(2, 2));
    notBmp[0] = 'X';
    // The zero is set after building, so the file still has pixel bytes and the error comes from
    // the size rather than from missing data.
    BmpRecipe zeroWidth = TrueColour(1, 10);
    zeroWidth.width = 0;
    BmpRecipe zeroHeight = TrueColour(10, 1);
    zeroHeight.height = 0;
    const Bytes oneBit = fixtures::BuildBmp(OneBit());
    const Bytes eightBit = fixtures::BuildBmp(EightBit(3, 2));
    const Bytes array =
        fixtures::BuildBitmapArray({fixtures::BuildBmp(TrueColour(1, 1)), fixtures::BuildBmp(TrueColour(2, 1)),
                                    fixtures::BuildBmp(TrueColour(3, 1))});
    BmpRecipe core8 = Core(8);
    core8.palette = Palette({0x102030, 0x405060, 0x708090}, 3);
    // The core header has no field for the number of colours, so an 8-bit picture needs its full
    // table of 256 entries; a shorter one would move the pixels into it.
    core8.palette.resize(256 * 3, 0);
    core8.pixels = {2, 1, 0, 0, 0, 2, 0, 0};
    // Two encoded rows, then the end of the picture.
    const Bytes twoRows = {4, 7, 0, 0, 2, 9, 2, 1, 0, 1};

    auto paletteIs = [](DWORD first, DWORD second) {
        // Captures by value, because the returned check runs after the arguments are gone. The
        // same goes for the row in bitsAre, which is often a temporary.
        return [=](const _TDIB& image) {
            ASSERT_NE(image.m_pPalette, nullptr);
            EXPECT_EQ(RGB(image.m_pPalette[0].rgbRed, image.m_pPalette[0].rgbGreen, image.m_pPalette[0].rgbBlue),
                      first);
            EXPECT_EQ(RGB(image.m_pPalette[1].rgbRed, image.m_pPalette[1].rgbGreen, image.m_pPalette[1].rgbBlue),
                      second);
        };
    };
    auto bitsAre = [](const Bytes& bottomRow) {
        return [=](const _TDIB& image) { EXPECT_TRUE(RowIs(image, 0, bottomRow)); };
    };
    auto widthIs = [](int width) { return [=](const _TDIB& image) { EXPECT_EQ(image.m_nWidth, width); }; };

    RunCases({
        {"neither BM nor BA", notBmp, nullptr, TBitmap_Base::errSignature, nullptr},
        {"0 x 10", fixtures::BuildBmp(zeroWidth), nullptr, TBitmap_Base::errZeroSize, nullptr},
        {"10 x 0", fixtures::BuildBmp(zeroHeight), nullptr, TBitmap_Base::errZeroSize, nullptr},
        {"inv swaps a 1-bit palette", oneBit, "inv", 0, paletteIs(RGB(255, 255, 255), 0)},
        {"inv keeps the pixels", oneBit, "inv", 0, bitsAre({0xF0, 0, 0, 0})},
        {"invb complements the pixels only", oneBit, "invb", 0,
         [](const _TDIB& image) {
             // The complement covers the padding too: F0 0 0 0 becomes 0F FF FF FF, while the
             // palette stays black first.
             EXPECT_TRUE(RowIs(image, 0, {0x0F, 0xFF, 0xFF, 0xFF}));
             EXPECT_EQ(image.m_pPalette[0].rgbRed, 0);
         }},
        {"INVB in capitals", eightBit, "INVB", 0, bitsAre({0xFF, 0xFE, 0xFD, 0xFF})},
        {"both words, comma and tab", oneBit, "invb,\tinv", 0,
         [](const _TDIB& image) {
             EXPECT_TRUE(RowIs(image, 1, {0xF0, 0xFF, 0xFF, 0xFF}));
             EXPECT_EQ(image.m_pPalette[0].rgbRed, 255);
         }},
        {"a word only beginning with inv", oneBit, "inverse", 0,
         [](const _TDIB& image) {
             // Options count as whole words, so "inverse" must trigger neither the palette swap
             // nor the complement.
             EXPECT_TRUE(RowIs(image, 0, {0xF0, 0, 0, 0}));
             EXPECT_EQ(image.m_pPalette[0].rgbRed, 0);
         }},
        {"bitmap array, first picture", array, nullptr, 0, widthIs(1)},
        {"bitmap array, index=2", array, "index=2", 0,
         [](const _TDIB& image) {
             // The index counts from zero: 2 is the third picture, the one 3 pixels wide, and 3 is
             // already past the end.
             EXPECT_EQ(image.m_nWidth, 3);
             EXPECT_TRUE(RowIs(image, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
         }},
        {"bitmap array, index=3", array, "index=3", TBitmap_Base::errArrayIndex, nullptr},
        {"bitmap array, huge index", array, "index=99999999999999", TBitmap_Base::errArrayIndex, nullptr},
        {"core header, 24 bits", fixtures::BuildBmp(Core(24)), nullptr, 0,
         bitsAre({0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A})},
        {"core header, 16 bits", fixtures::BuildBmp(Core(16)), nullptr, TBitmap_Base::errBitCount, nullptr},
        {"core header, 3-byte colour entries", fixtures::BuildBmp(core8), nullptr, 0,
         [](const _TDIB& image) {
             EXPECT_EQ(image.m_nColors, 256);
             EXPECT_EQ(image.m_nHeaderKind, _TDIB::kCoreHeader);
             const RGBQUAD& e = image.m_pPalette[1];
             // The reader widens 3-byte entries to 4 with a zero reserved byte: 0x405060 arrives
             // as 60 50 40 0. The extra parentheses keep the macro from splitting its arguments at
             // the commas of the template and the list.
             EXPECT_EQ((std::array<int, 4>{e.rgbBlue, e.rgbGreen, e.rgbRed, e.rgbReserved}),
                       (std::array<int, 4>{0x60, 0x50, 0x40, 0}));
             EXPECT_TRUE(RowIs(image, 1, {0, 2}));
         }},
        {"RLE8 ends after two of ten rows", fixtures::BuildBmp(Rle8(6, 10, twoRows)), nullptr, 0,
         [](const _TDIB& image) {
             // The data 4,7 gives four pixels of 7 and 0,0 ends the line; 2,9 and 2,1 give 9 9 1
             // 1, and 0,1 ends the picture. What no run reached is zero, including the eight
             // remaining rows.
             EXPECT_TRUE(RowIs(image, 0, {7, 7, 7, 7, 0, 0, 0, 0}));
             EXPECT_TRUE(RowIs(image, 1, {9, 9, 1, 1, 0, 0, 0, 0}));
             for (int y = 2; y < 10; ++y) EXPECT_TRUE(RowIs(image, y, Bytes(8, 0)));
         }},
    });
}

// Each recipe starts from a valid picture and changes one field, so the code returned can be
// traced to that field. A header size the reader does not know counts as a wrong signature, as
// does a file too short for its headers.
TEST(BmpReader, HeaderChecks) {
    BmpRecipe planes = TrueColour(2, 2);
    planes.planes = 2;
    BmpRecipe twoBits = TrueColour(2, 2);
    twoBits.bitCount = 2;
    BmpRecipe compression = TrueColour(2, 2);
    compression.compression = 4;
    // The compression stays BI_RLE8 while the depth becomes 4; each value is accepted alone, but
    // not the pair.
    BmpRecipe rleWrongDepth = Rle8(4, 2, {0, 1});
    rleWrongDepth.bitCount = 4;
    BmpRecipe fieldsOn8Bits = EightBit(4, 2);
    fieldsOn8Bits.compression = BI_BITFIELDS;
    BmpRecipe unknownSize = TrueColour(2, 2);
    unknownSize.headerSize = 200;
    BmpRecipe oddSize = TrueColour(2, 2);
    oddSize.headerSize = 41;
    RunCases({
        {"planes 2", fixtures::BuildBmp(planes), nullptr, TBitmap_Base::errPlanes, nullptr},
        {"2 bits per pixel", fixtures::BuildBmp(twoBits), nullptr, TBitmap_Base::errBitCount, nullptr},
        {"compression 4", fixtures::BuildBmp(compression), nullptr, TBitmap_Base::errCompression, nullptr},
        {"8-bit run-length on a 4-bit picture", fixtures::BuildBmp(rleWrongDepth), nullptr,
         TBitmap_Base::errCompression, nullptr},
        {"bit fields on an 8-bit picture", fixtures::BuildBmp(fieldsOn8Bits), nullptr, TBitmap_Base::errCompression,
         nullptr},
        {"header of 200 bytes", fixtures::BuildBmp(unknownSize), nullptr, TBitmap_Base::errSignature, nullptr},
        {"header of 41 bytes", fixtures::BuildBmp(oddSize), nullptr, TBitmap_Base::errSignature, nullptr},
        {"empty file", Bytes{}, nullptr, TBitmap_Base::errSignature, nullptr},
        {"only a signature", Bytes{'B', 'M'}, nullptr, TBitmap_Base::errSignature, nullptr},
    });
}

TEST(BmpReader, OtherInfoHeaderSizes) {
    BmpRecipe os2 = EightBit(3, 2);
    os2.headerSize = 64;
    BmpRecipe v4 = TrueColour(2, 2);
    v4.headerSize = 108;
    v4.bitCount = 32;
    v4.compression = BI_BITFIELDS;
    fixtures::ByteWriter masks;
    masks.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
    v4.masks = masks.bytes();
    // The pixels are filled anew because the recipe was built for another depth: 2 x 2 pixels of 4
    // bytes are 16.
    v4.pixels.assign(16, 0x11);
    BmpRecipe v5 = v4;
    v5.headerSize = 124;
    BmpRecipe shortTrue = TrueColour(3, 2);
    shortTrue.headerSize = 16;
    BmpRecipe shortPalette = EightBit(3, 2);
    shortPalette.headerSize = 16;
    // A 16-byte header ends before the colour count, so the reader assumes a full table at 8 bits
    // and the file must supply 256 entries.
    shortPalette.palette.resize(256 * 4, 0);
    auto masksRead = [](const _TDIB& image) {
        ASSERT_NE(image.m_pMasks, nullptr);
        EXPECT_EQ(image.m_pMasks[0], 0x00FF0000u);
        EXPECT_EQ(image.m_pMasks[1], 0x0000FF00u);
        EXPECT_EQ(image.m_pMasks[2], 0x000000FFu);
        // In memory the header is brought to 40 bytes whatever its size in the file, and three
        // masks of 4 bytes follow: 40 + 12 = 52. Masks inside a 108- or 124-byte header therefore
        // end up where separate masks do.
        EXPECT_EQ(image.m_pBits - reinterpret_cast<const BYTE*>(image.m_pHeader), 52);
        EXPECT_TRUE(RowIs(image, 1, Bytes(8, 0x11)));
        EXPECT_EQ(image.m_pHeader->biSize, 40u);
    };
    RunCases({
        {"OS/2 2.x, 64 bytes, 4-byte colour entries", fixtures::BuildBmp(os2), nullptr, 0,
         [&](const _TDIB& image) {
             EXPECT_FALSE(image.m_bWinHeader);
             EXPECT_EQ(image.m_nColors, 4);
             // The last of the four colours is pure blue. Reading the table with 3-byte entries
             // would give something else here.
             EXPECT_EQ(image.m_pPalette[3].rgbBlue, 0xFF);
             EXPECT_TRUE(RowIs(image, 1, RowOf(os2, 1)));
         }},
        {"108 bytes with masks inside", fixtures::BuildBmp(v4), nullptr, 0, masksRead},
        {"124 bytes with masks inside", fixtures::BuildBmp(v5), nullptr, 0, masksRead},
        {"16 bytes, 24 bits: no colour table", fixtures::BuildBmp(shortTrue), nullptr, 0,
         [&](const _TDIB& image) {
             EXPECT_EQ(image.m_nColors, 0);
             EXPECT_EQ(image.m_pPalette, nullptr);
             EXPECT_TRUE(RowIs(image, 1, RowOf(shortTrue, 1)));
         }},
        {"16 bytes, 8 bits: full table", fixtures::BuildBmp(shortPalette), nullptr, 0,
         [](const _TDIB& image) { EXPECT_EQ(image.m_nColors, 256); }},
    });
}

TEST(BmpReader, MalformedSizesAndOffsets) {
    // About 2^31 x 2^31 pixels of 4 bytes come to nearly 2^64, more than a signed 64-bit product
    // can hold, so the reader has to refuse before it relies on such a product.
    BmpRecipe huge = TrueColour(1, 1);
    huge.width = INT_MAX;
    huge.height = INT_MAX;
    huge.bitCount = 32;
    // 50000 x 50000 bytes are 2.5 billion, above INT_MAX, although each side is harmless by
    // itself.
    BmpRecipe productOverflows = EightBit(1, 1);
    productOverflows.width = 50000;
    productOverflows.height = 50000;
    BmpRecipe negativeWidth = TrueColour(2, 2);
    negativeWidth.width = -2;
    BmpRecipe minHeight = TrueColour(2, 2);
    // INT_MIN has no positive counterpart in an int, so it cannot be turned into a row count as -3
    // can; it is refused like a zero size.
    minHeight.height = INT_MIN;
    BmpRecipe topDown = TrueColour(2, 3);
    topDown.height = -3;
    BmpRecipe manyColours = EightBit(3, 2);
    // The file really holds 1000 entries, so the pixels lie behind the whole table although just
    // 256 of them are kept.
    manyColours.colorsUsed = 1000;
    manyColours.palette.resize(1000 * 4, 0);
    BmpRecipe oneBitSeven = OneBit();
    oneBitSeven.colorsUsed = 7;
    BmpRecipe insideHeader = TrueColour(2, 2);
    // File header and info header take 14 + 40 = 54 bytes, so an offset of 20 points into them.
    insideHeader.bitsOffset = 20;
    BmpRecipe pastEnd = TrueColour(2, 2);
    pastEnd.bitsOffset = 5000;
    BmpRecipe shortPixels = TrueColour(4, 4);
    // Four rows of 12 bytes would be 48; the last 8 are missing.
    shortPixels.pixels.resize(40);
    BmpRecipe shortCore = Core(24);
    shortCore.pixels.resize(9);
    const BmpRecipe topDownSource = TrueColour(2, 3);

    RunCases({
        {"INT_MAX x INT_MAX x 32", fixtures::BuildBmp(huge), nullptr, TBitmap_Base::errNoMemory, nullptr},
        {"50000 x 50000 x 8", fixtures::BuildBmp(productOverflows), nullptr, TBitmap_Base::errNoMemory, nullptr},
        {"negative width", fixtures::BuildBmp(negativeWidth), nullptr, TBitmap_Base::errZeroSize, nullptr},
        {"height INT_MIN", fixtures::BuildBmp(minHeight), nullptr, TBitmap_Base::errZeroSize, nullptr},
        {"top-down rows are turned bottom-up", fixtures::BuildBmp(topDown), nullptr, 0,
         [&](const _TDIB& image) {
             // The sign is dropped in the block as well, so that its header agrees with the turned
             // rows.
             EXPECT_EQ(image.m_nHeight, 3);
             EXPECT_EQ(image.m_pHeader->biHeight, 3);
             // The file's first row is the top one: it ends up last.
             EXPECT_TRUE(RowIs(image, 2, RowOf(topDownSource, 0)));
             EXPECT_TRUE(RowIs(image, 1, RowOf(topDownSource, 1)));
             EXPECT_TRUE(RowIs(image, 0, RowOf(topDownSource, 2)));
         }},
        {"1000 colours on 8 bits", fixtures::BuildBmp(manyColours), nullptr, 0,
         [](const _TDIB& image) {
             EXPECT_EQ(image.m_nColors, 256);
             EXPECT_EQ(image.m_pHeader->biClrUsed, 256u);
         }},
        {"7 colours on 1 bit", fixtures::BuildBmp(oneBitSeven), nullptr, 0,
         [](const _TDIB& image) { EXPECT_EQ(image.m_nColors, 2); }},
        {"pixel offset inside the headers", fixtures::BuildBmp(insideHeader), nullptr, TBitmap_Base::errShortBits,
         nullptr},
        {"pixel offset past the end", fixtures::BuildBmp(pastEnd), nullptr, TBitmap_Base::errShortBits, nullptr},
        {"pixels cut short", fixtures::BuildBmp(shortPixels), nullptr, TBitmap_Base::errShortBits, nullptr},
        {"core pixels cut short", fixtures::BuildBmp(shortCore), nullptr, TBitmap_Base::errShortBits, nullptr},
    });
}

TEST(BmpReader, RunLengthNeverLeavesThePicture) {
    RunCases({
        {"run past the row is cut, not wrapped", fixtures::BuildBmp(Rle8(4, 2, {10, 9, 0, 0, 0, 2, 2, 0, 1, 5, 0, 1})),
         nullptr, 0,
         [](const _TDIB& image) {
             // Of the run of ten, four pixels fit and six are dropped. After the end of line, the
             // delta 2,0 moves two pixels to the right, and the single 5 lands in column 2.
             EXPECT_TRUE(RowIs(image, 0, {9, 9, 9, 9}));
             EXPECT_TRUE(RowIs(image, 1, {0, 0, 5, 0}));
         }},
        {"absolute run past the row", fixtures::BuildBmp(Rle8(4, 2, {0, 6, 1, 2, 3, 4, 5, 6, 0, 0, 1, 8, 0, 1})),
         nullptr, 0,
         [](const _TDIB& image) {
             // The row keeps 1 to 4, but 5 and 6 must still be consumed: otherwise they would be
             // read as the next run, and the 8 would not land at the start of row 1.
             EXPECT_TRUE(RowIs(image, 0, {1, 2, 3, 4}));
             EXPECT_TRUE(RowIs(image, 1, {8, 0, 0, 0}));
         }},
        {"delta past the right edge stops", fixtures::BuildBmp(Rle8(4, 2, {1, 3, 0, 2, 10, 0, 0, 0, 1, 4, 0, 1})),
         nullptr, 0,
         [](const _TDIB& image) {
             // A delta of 10 in a row of 4 ends the decoding, so the later end of line and the run
             // of 4 leave no trace. The load still succeeds.
             EXPECT_TRUE(RowIs(image, 0, {3, 0, 0, 0}));
             EXPECT_TRUE(RowIs(image, 1, {0, 0, 0, 0}));
         }},
        {"delta past the top stops", fixtures::BuildBmp(Rle8(4, 2, {0, 2, 1, 5, 2, 6, 0, 1})), nullptr, 0,
         [](const _TDIB& image) {
             EXPECT_TRUE(RowIs(image, 0, {0, 0, 0, 0}));
             EXPECT_TRUE(RowIs(image, 1, {0, 0, 0, 0}));
         }},
        {"delta inside the picture skips pixels", fixtures::BuildBmp(Rle8(4, 2, {0, 2, 1, 1, 2, 6, 0, 1})), nullptr, 0,
         [](const _TDIB& image) {
             // The delta 1,1 goes from the start of row 0 to column 1 of row 1, where the run of
             // two begins.
             EXPECT_TRUE(RowIs(image, 1, {0, 6, 6, 0}));
         }},
        {"end of line past the height", fixtures::BuildBmp(Rle8(4, 2, {0, 0, 0, 0, 0, 0, 0, 0, 200, 7, 0, 1})), nullptr,
         0,
         [](const _TDIB& image) {
             // Four line ends lead to row 4 of a picture with two rows; the run of 200 that
             // follows has no place to go.
             EXPECT_TRUE(RowIs(image, 1, {0, 0, 0, 0}));
         }},
        {"data ends in the middle of a run", fixtures::BuildBmp(Rle8(4, 2, {2, 4, 0, 5, 1})), nullptr, 0,
         [](const _TDIB& image) {
             // The absolute run announces five pixels but the file holds one. That one is kept and
             // the rest stays zero, without an error code.
             EXPECT_TRUE(RowIs(image, 0, {4, 4, 1, 0}));
         }},
        {"RLE4 runs alternate nibbles and are cut at the row",
         fixtures::BuildBmp(Rle4(5, 2, {7, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1})), nullptr, 0,
         [](const _TDIB& image) {
             // Seven pixels alternate between 1 and 2, and the row takes five: 1 2 1 2 1, packed
             // as 12 12 10. The low nibble of the third byte stays clear because it lies past the
             // row.
             EXPECT_TRUE(RowIs(image, 0, {0x12, 0x12, 0x10, 0}));
             EXPECT_TRUE(RowIs(image, 1, {0x34, 0x50, 0x00, 0}));
         }},
        {"RLE4 absolute run past the row", fixtures::BuildBmp(Rle4(3, 1, {0, 8, 0xAB, 0xCD, 0xEF, 0x12, 0, 1})),
         nullptr, 0,
         [](const _TDIB& image) {
             // Three of the eight pixels fit: A, B and C, so the D sharing a byte with C must not
             // be written.
             EXPECT_TRUE(RowIs(image, 0, {0xAB, 0xC0, 0, 0}));
         }},
        {"top-down RLE8: the first line is the top row", fixtures::BuildBmp(Rle8(4, -3, {2, 7, 0, 0, 1, 9, 0, 1})),
         nullptr, 0,
         [](const _TDIB& image) {
             // Encoded lines fill the block from row 2 downwards, so the one line that the data
             // leaves out is row 0.
             EXPECT_TRUE(RowIs(image, 2, {7, 7, 0, 0}));
             EXPECT_TRUE(RowIs(image, 1, {9, 0, 0, 0}));
             EXPECT_TRUE(RowIs(image, 0, {0, 0, 0, 0}));
         }},
    });
}

TEST(BmpReader, BitFieldMasksThatAreZeroOrAllOnesDraw) {
    // A zero mask has no lowest set bit and an all-ones mask is wider than a 16-bit pixel, so code
    // deriving shifts and widths from masks must cope with both. The ordinary 5-5-5 masks serve as
    // a comparison; the drawn colours are not examined.
    for (const auto& masks : {std::array<DWORD, 3>{0, 0, 0}, std::array<DWORD, 3>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                              std::array<DWORD, 3>{0x7C00, 0x03E0, 0x001F}}) {
        _TDIB image;
        ASSERT_EQ(Load(image, fixtures::BuildBmp(BitFields16(masks[0], masks[1], masks[2]))), 0);
        EXPECT_EQ(image.m_pMasks[0], masks[0]);
        QImage target(30, 20, QImage::Format_RGB32);
        platform::qt::ImageDC dc(target);
        EXPECT_TRUE(DrawDib(&dc, CRect(0, 0, 30, 20), CRect(0, 0, 3, 2), &image, SRCCOPY));
    }
}

TEST(BmpReader, BitmapArrayThatLoopsOrGoesBackEnds) {
    Bytes array =
        fixtures::BuildBitmapArray({fixtures::BuildBmp(TrueColour(1, 1)), fixtures::BuildBmp(TrueColour(2, 1)),
                                    fixtures::BuildBmp(TrueColour(3, 1))});
    // Second entry's next offset back to the first entry, or to itself.
    const size_t second = 14 + fixtures::BuildBmp(TrueColour(1, 1)).size();
    for (DWORD target : {DWORD{0}, static_cast<DWORD>(second), DWORD{1}}) {
        Bytes looped = array;
        // Overwrites the next offset, four bytes at position 6 of the entry, lowest byte first.
        // With "index=5" a reader that followed the loop would come round to a fifth step and
        // return some picture instead of an error.
        for (int b = 0; b < 4; ++b) looped[second + 6 + b] = static_cast<BYTE>(target >> (8 * b));
        _TDIB image;
        EXPECT_EQ(Load(image, looped, "index=5"), TBitmap_Base::errArrayIndex) << "next offset " << target;
    }
    Bytes noBa = array;
    // Damages the signature of the second entry, which index 1 has to pass through; this is
    // reported differently from an index that is too high.
    noBa[second] = 'X';
    _TDIB image;
    EXPECT_EQ(Load(image, noBa, "index=1"), TBitmap_Base::errSignature);
}

TEST(BmpReader, LongOptionStringsAreReadWhole) {
    // The word starts at position 150, beyond the reach of a short fixed buffer for the options.
    const std::string options = std::string(150, ' ') + "invb";
    _TDIB image;
    ASSERT_EQ(Load(image, fixtures::BuildBmp(OneBit()), options.c_str()), 0);
    EXPECT_TRUE(RowIs(image, 0, {0x0F, 0xFF, 0xFF, 0xFF}));
}

// Writes a loaded picture and reads it again for each depth. The comparison is between blocks in
// memory, since the reader may already have normalised what the recipe's file contained.
TEST(BmpReader, WriteThenReadGivesTheSameBlock) {
    BmpRecipe four;
    four.width = 5;
    four.height = 3;
    four.bitCount = 4;
    four.colorsUsed = 16;
    for (int i = 0; i < 16; ++i) four.palette.insert(four.palette.end(), {BYTE(i), BYTE(2 * i), BYTE(3 * i), 0});
    four.pixels = {0x01, 0x23, 0x40, 0, 0x56, 0x78, 0x90, 0, 0xAB, 0xCD, 0xE0, 0};
    BmpRecipe thirtyTwo = TrueColour(3, 2);
    thirtyTwo.bitCount = 32;
    // Three 24-bit pixels pad to 12 bytes a row, which is also what three 32-bit pixels take, so
    // 24 bytes suit both depths.
    thirtyTwo.pixels.resize(24, 0x42);
    const BmpRecipe recipes[] = {OneBit(), four, EightBit(5, 3), TrueColour(3, 2), BitFields16(0x7C00, 0x3E0, 0x1F),
                                 thirtyTwo};
    for (const BmpRecipe& recipe : recipes) {
        SCOPED_TRACE("bits " + std::to_string(recipe.bitCount));
        _TDIB first;
        ASSERT_EQ(Load(first, fixtures::BuildBmp(recipe)), 0);
        CMemFile written;
        ASSERT_EQ(first.WriteBmp(written, first.m_hDib), 0);
        const Bytes& out = written.Data();
        // The writer puts a 14-byte file header in front of the block and adds nothing else, so
        // the expected size follows from the block's.
        ASSERT_EQ(out.size(), 14 + GlobalSize(first.m_hDib));
        EXPECT_EQ(out[0], 'B');
        EXPECT_EQ(out[1], 'M');
        // The last byte is widened to DWORD before the shift by 24; as an int, a value from 0x80
        // up would reach the sign bit.
        const DWORD size = out[2] | (out[3] << 8) | (out[4] << 16) | (DWORD(out[5]) << 24);
        const DWORD offset = out[10] | (out[11] << 8) | (out[12] << 16) | (DWORD(out[13]) << 24);
        EXPECT_EQ(size, out.size());
        // The offset counts from the start of the file and so includes the 14 bytes, with palette
        // and masks covered by the distance inside the block.
        EXPECT_EQ(offset, static_cast<DWORD>(14 + (first.m_pBits - reinterpret_cast<BYTE*>(first.m_pHeader))));

        _TDIB second;
        ASSERT_EQ(Load(second, out), 0);
        // The sizes have to agree first, because the comparison below reads the first block's
        // length from both.
        ASSERT_EQ(second.m_nDibBytes, first.m_nDibBytes);
        EXPECT_EQ(std::memcmp(second.m_pHeader, first.m_pHeader, static_cast<size_t>(first.m_nDibBytes)), 0);
        EXPECT_TRUE(RowIs(second, recipe.height - 1, RowOf(recipe, recipe.height - 1)));
    }
}

TEST(BmpReader, WriteFailures) {
    _TDIB image;
    CMemFile file;
    EXPECT_EQ(image.WriteBmp(file, nullptr), TBitmap_Base::errNoBlock);
    ASSERT_EQ(Load(image, fixtures::BuildBmp(TrueColour(2, 2))), 0);
    CFile full;
    // On Linux this device can be opened for writing, but each write fails for lack of space,
    // which reaches the error path without filling a disk.
    ASSERT_TRUE(full.Open("/dev/full", CFile::modeWrite | CFile::typeBinary));
    EXPECT_EQ(image.WriteBmp(full, image.m_hDib), TBitmap_Base::errWrite);
    // The one lock left is the image's own, which keeps m_pHeader and m_pBits valid; a failed
    // write must not leave a second one behind.
    EXPECT_EQ(GlobalLockCount(image.m_hDib), 1u) << "the writer's own lock is given back";
}

// Read straight into a buffer of the caller's, the pixels the data leaves
// out are cleared all the same.
TEST(BmpReader, RunLengthIntoAnUsedBufferClearsWhatTheDataSkips) {
    const Bytes file = fixtures::BuildBmp(Rle8(4, 2, {2, 7, 0, 0, 1, 9, 0, 1}));
    for (const bool fourBit : {false, true}) {
        SCOPED_TRACE(fourBit ? "RLE4" : "RLE8");
        const Bytes bytes = fourBit ? fixtures::BuildBmp(Rle4(4, 2, {2, 0x77, 0, 0, 1, 0x90, 0, 1})) : file;
        _TDIB image;
        CMemFile in(bytes.data(), bytes.size());
        // Header and pixels are read in two calls on the same file: ReadHeader has to come first,
        // as it sets the size of the buffer and what ReadBits needs to know about the layout.
        ASSERT_EQ(image.ReadHeader(in, nullptr), 0);
        // The fill value makes a skipped byte visible, which a zeroed buffer would hide.
        Bytes used(static_cast<size_t>(image.m_nImageBytes), 0xEE);
        ASSERT_EQ(image.ReadBits(in, used.data()), 0);
        // In both depths the first row has two pixels and the second one. In RLE4 the two sevens
        // share the byte 77, and the single 9 gives 90 with its low nibble cleared.
        const Bytes expected = fourBit ? Bytes{0x77, 0, 0, 0, 0x90, 0, 0, 0} : Bytes{7, 7, 0, 0, 9, 0, 0, 0};
        EXPECT_EQ(used, expected);
    }
}

// 16384 x 1024 is exactly the shared bound of 2^24 pixels: the reader takes
// it and the blitter draws it; one column more is refused before a block is
// taken, whatever the header.
TEST(BmpReader, PictureSizeBoundIsTheOneTheBlitterDraws) {
    static_assert(16384LL * 1024 == DIB_MAX_PIXELS);
    // The data is just the end-of-picture escape, so the pixels all stay at index 0 and the
    // picture has the colour of the first palette entry.
    BmpRecipe inside = Rle8(16384, 1024, {0, 1});
    inside.palette = Palette({0x3366CC, 0xFFFFFF});
    BmpRecipe above = inside;
    above.width = 16385;
    // With a negative height this recipe has no pixel bytes, which does not matter: the refusal
    // has to come from the header.
    BmpRecipe aboveTopDown = TrueColour(16385, -1024);
    BmpRecipe aboveCore = Core(8);
    aboveCore.width = 16385;
    aboveCore.height = 1024;
    for (const BmpRecipe& recipe : {above, aboveTopDown, aboveCore}) {
        const long blocks = GlobalLiveBlockCount();
        _TDIB image;
        EXPECT_EQ(Load(image, fixtures::BuildBmp(recipe)), 1) << recipe.width << " x " << recipe.height;
        // An unchanged count while the image still exists shows that the size was checked before
        // allocating.
        EXPECT_EQ(GlobalLiveBlockCount(), blocks);
    }

    _TDIB image;
    ASSERT_EQ(Load(image, fixtures::BuildBmp(inside)), 0);
    QImage target(79, 550, QImage::Format_RGB32);
    // Black differs from the expected colour, so a pixel the blitter left out would be noticed.
    target.fill(Qt::black);
    {
        // The inner scope ends the device context before the target's pixels are read.
        platform::qt::ImageDC dc(target);
        EXPECT_TRUE(DrawDib(&dc, CRect(0, 0, 79, 550), CRect(0, 0, 16384, 1024), &image, SRCCOPY));
    }
    // Two opposite corners and the centre show that the shrunken picture reaches across the whole
    // target.
    for (const QPoint p : {QPoint(0, 0), QPoint(40, 275), QPoint(78, 549)})
        EXPECT_EQ(target.pixel(p), qRgb(0x33, 0x66, 0xCC)) << p.x() << "," << p.y();
}

// Reads the first two fields of statm, total and resident size in pages, and turns the second into
// bytes. If the file cannot be read, the result is 0.
long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A run-length file of a few bytes may claim a large picture: it costs the
// memory its runs reach, not the whole area.
TEST(BmpReader, SmallRunLengthFileCommitsOnlyWhatItsRunsReach) {
#ifndef QUORVEX_TEST_ASAN
    // Large blocks straight from the kernel, as the sanitizer's allocator does
    // anyway: otherwise a freed earlier block could be handed out again, dirty.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    fixtures::TempDir dir;
    // 64 bytes: headers, two palette entries and the end-of-picture escape.
    BmpRecipe claim = Rle8(20000, 20000, {0, 1});
    const Bytes claimBytes = fixtures::BuildBmp(claim);
    // 14 + 40 bytes of headers, 8 of palette and 2 of data. The claimed 400 million pixels exceed
    // DIB_MAX_PIXELS, so this file is refused.
    ASSERT_EQ(claimBytes.size(), 64u);
    fixtures::WriteFile(dir / "claim.bmp", claimBytes);
    const long blocks = GlobalLiveBlockCount();
    const long before = ResidentBytes();
    {
        _TDIB image;
        EXPECT_EQ(image.LoadFromPath((dir / "claim.bmp").string().c_str()), 1);
        EXPECT_EQ(GlobalLiveBlockCount(), blocks);
        EXPECT_LT(ResidentBytes() - before, 1L << 20);
    }

    // A 16 MB block with a run in the bottom row, four steps of 255 rows and
    // one of 3 up to the top row (1023), and a run there.
    const Bytes runs = {4, 5, 0, 2, 0, 255, 0, 2, 0, 255, 0, 2, 0, 255, 0, 2, 0, 255, 0, 2, 0, 3, 3, 6, 0, 1};
    fixtures::WriteFile(dir / "sparse.bmp", fixtures::BuildBmp(Rle8(16384, 1024, runs)));
    // Measured after the file has been built and written, so that this work does not count towards
    // the load.
    const long start = ResidentBytes();
    _TDIB image;
    ASSERT_EQ(image.LoadFromPath((dir / "sparse.bmp").string().c_str()), 0);
    // The margin of 4 MB lies well below the 16 MB of the block: clearing the block byte by byte
    // would commit its pages and fail here.
    EXPECT_LT(ResidentBytes() - start, 4L << 20) << "of a block of " << image.m_nDibBytes;
    // The first run covers columns 0 to 3. A delta holds at most 255 per byte, so the way up takes
    // 4 x 255 + 3 = 1023 rows, and the column stays at 4.
    EXPECT_EQ(Row(image, 0)[3], 5);
    EXPECT_EQ(Row(image, 0)[4], 0);
    // The second run starts where the first ended, in column 4, and covers three pixels; its
    // neighbours 3 and 7 must stay clear.
    for (const int x : {4, 6}) EXPECT_EQ(Row(image, 1023)[x], 6) << x;
    for (const int x : {3, 7}) EXPECT_EQ(Row(image, 1023)[x], 0) << x;
}

// A FIFO would block the opening until someone writes, a device never ends,
// a folder has no bytes: each fails at once like a file that cannot be opened.
TEST(BmpReader, LoadFromPathOpensOnlyRegularFiles) {
    fixtures::TempDir dir;
    fixtures::GuardedFifo fifo(dir / "pipe.bmp");
    for (const std::string& path : {fifo.str(), dir.str(), std::string("/dev/zero")}) {
        _TDIB image;
        EXPECT_EQ(image.LoadFromPath(path.c_str()), 8) << path;
        EXPECT_TRUE(image.IsEmpty());
    }
    // Looks at whether the fixture had to step in, since an error code alone would not tell an
    // immediate refusal from one after a wait.
    EXPECT_FALSE(fifo.Fired()) << "the reader waited for a writer on the FIFO";
}

TEST(BmpReader, LoadFromPath) {
    fixtures::TempDir dir;
    const auto path = dir / "bild.bmp";
    const BmpRecipe recipe = EightBit(3, 2);
    fixtures::WriteFile(path, fixtures::BuildBmp(recipe));
    _TDIB image;
    image.m_nStreamBase = 99;  // a path load starts from a reset image
    ASSERT_EQ(image.LoadFromPath(path.string().c_str()), 0);
    EXPECT_TRUE(RowIs(image, 1, RowOf(recipe, 1)));
    // The image still holds the picture loaded above; a failed load by path must drop it rather
    // than leave the old one in place.
    EXPECT_EQ(image.LoadFromPath((dir / "fehlt.bmp").string().c_str()), TBitmap_Base::errOpen);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.LoadFromPath(dir.path().string().c_str()), TBitmap_Base::errOpen);
}

TEST(BmpReader, StreamBaseFindsAnEmbeddedPicture) {
    const BmpRecipe recipe = TrueColour(2, 2);
    Bytes file(100, 0xEE);
    Bytes bmp = fixtures::BuildBmp(recipe);
    file.insert(file.end(), bmp.begin(), bmp.end());
    _TDIB image;
    // The base has to be set before loading. Offsets in the embedded file count from its own
    // start, so the reader must add 100 to find the pixels.
    image.m_nStreamBase = 100;
    CMemFile memory(file.data(), file.size());
    ASSERT_EQ(image.LoadFromFile(memory, nullptr), 0);
    EXPECT_EQ(image.m_nFileStart, 100);
    EXPECT_TRUE(RowIs(image, 1, RowOf(recipe, 1)));
}

TEST(BmpReader, ReloadingKeepsNoStaleBitFields) {
    _TDIB image;
    ASSERT_EQ(Load(image, fixtures::BuildBmp(BitFields16(0x7C00, 0x3E0, 0x1F))), 0);
    ASSERT_TRUE(image.m_bBitFields);
    ASSERT_EQ(Load(image, fixtures::BuildBmp(Core(24))), 0);
    EXPECT_FALSE(image.m_bBitFields);
    EXPECT_EQ(image.m_pMasks, nullptr);
    // The bit-field picture had its pixels at 40 + 12 bytes. After reloading, the masks are gone
    // and the core header has been expanded to the 40-byte form, so the pixels follow it directly.
    EXPECT_EQ(image.m_pBits - reinterpret_cast<BYTE*>(image.m_pHeader), 40);
    EXPECT_EQ(image.m_pHeader->biCompression, BI_RGB);
}

TEST(BmpReader, EveryLoadFreesThePreviousBlockAndFailedAllocationsGiveOne) {
    const long before = GlobalLiveBlockCount();
    {
        _TDIB image;
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Load(image, fixtures::BuildBmp(TrueColour(2, 2))), 0);
        // Three loads leave one block, so each load gave back the one before.
        EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
        // The argument 0 makes the very next allocation fail, and -1 below switches this off
        // again; without that, the later loads would fail too.
        GlobalFailAllocationAfter(0);
        EXPECT_EQ(Load(image, fixtures::BuildBmp(TrueColour(2, 2))), TBitmap_Base::errNoMemory);
        GlobalFailAllocationAfter(-1);
        // The old block is released before the new one is requested, so a failed allocation leaves
        // the image empty and not with its previous picture.
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(GlobalLiveBlockCount(), before);
        // A failure after the allocation keeps the block until the image goes.
        EXPECT_EQ(Load(image, fixtures::BuildBmp(Rle8(4, 2, {0, 1})), "invb"), 0);
        BmpRecipe cut = TrueColour(4, 4);
        // Three bytes remain of 48, so the shortage shows up while reading pixels, after the block
        // has been allocated.
        cut.pixels.resize(3);
        EXPECT_EQ(Load(image, fixtures::BuildBmp(cut)), TBitmap_Base::errShortBits);
        EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
    }
    EXPECT_EQ(GlobalLiveBlockCount(), before);
}

// The functions return the position of the match or -1. Position 0 is a valid match, so callers
// must compare with -1 and not test for zero.
TEST(BmpOptionsWords, MatchWholeWordsAndPrefixes) {
    EXPECT_EQ(HasOption("inv", "inv"), 0);
    // The "inv" inside "invb" at position 0 is passed over, and the whole word is found at 5.
    EXPECT_EQ(HasOption("invb inv", "inv"), 5);
    EXPECT_EQ(HasOption("invb", "inv"), -1);
    EXPECT_EQ(HasOption("inv", "invb"), -1);
    EXPECT_EQ(HasOption(nullptr, "inv"), -1);
    EXPECT_EQ(HasOption("", "inv"), -1);
    // A prefix need not be a whole word, and case does not matter; the position is that of the
    // prefix, not of its number.
    EXPECT_EQ(FindOptionPrefix("inv,INDEX=4", "index="), 4);
    EXPECT_EQ(OptionNumber("inv,INDEX=4", "index=", 0), 4);
    EXPECT_EQ(OptionNumber("inv", "index=", 0), 0);
    // Text without digits, and a negative number below, both give 0, the same value as the default
    // passed in.
    EXPECT_EQ(OptionNumber("index=x", "index=", 0), 0);
    EXPECT_EQ(OptionNumber("index=-3", "index=", 0), 0);
}

}  // namespace
