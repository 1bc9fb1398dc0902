// The JPEG loader: block layout against libjpeg's own decode, failure paths
// without leaks, and the guards against oversized and endless streams.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "image/DrawDib.h"
#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/gdi/wingdi.h"
#include "tests/support/ImageFixtures.h"

namespace {

using fixtures::Bytes;

// The block of a successful load, locked for the test's reading.
struct LoadedBlock {
    // Declared before data, as the constructor initialises the members in this order.
    HGLOBAL handle = nullptr;
    const BYTE* data = nullptr;
    // Takes the handle over: the destructor frees it, so a handle belongs to one LoadedBlock and
    // must not be freed elsewhere or copied into a second one.
    explicit LoadedBlock(HGLOBAL h) : handle(h), data(static_cast<const BYTE*>(GlobalLock(h))) {}
    // A failed load leaves a null handle and nothing to unlock or free. Otherwise the lock taken
    // by the constructor is returned before the block is freed.
    ~LoadedBlock() {
        if (!handle) return;
        GlobalUnlock(handle);
        GlobalFree(handle);
    }
    // Needs a successful load; tests assert that the handle is not null before they read the
    // header.
    const BITMAPINFOHEADER& header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(data); }
};

class JpegLoader : public ::testing::Test {
protected:
    // Writes the bytes into the test's folder and returns the full path, in the form the loader
    // takes.
    std::string Store(const std::string& name, const Bytes& bytes) {
        const auto path = dir / name;
        fixtures::WriteFile(path, bytes);
        return path.string();
    }
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // folder and file names can be reused between tests.
    fixtures::TempDir dir;
};

// Rounds a row up to whole 32-bit units: 37 pixels of 24 bits are 888 bits, 28 units, 112 bytes.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// Every pixel of the block equals libjpeg's own decode, rows turned bottom-up
// and RGB stored as BGR; the filler bytes are zero.
void ExpectSameAsPlainDecode(const LoadedBlock& block, const Bytes& jpeg) {
    // The ASSERT macros leave just this function, not the test that called it. They also need it
    // to return void.
    const fixtures::Decoded plain = fixtures::DecodeJpeg(jpeg);
    const BITMAPINFOHEADER& h = block.header();
    ASSERT_EQ(h.biWidth, plain.width);
    ASSERT_EQ(h.biHeight, plain.height);
    const int bits = plain.components * 8;
    // A grey block carries a full table of 256 entries, which puts its pixels at 40 + 1024 = 1064;
    // a colour block has them right after the header.
    const int colors = plain.components == 1 ? 256 : 0;
    const int row = RowBytes(plain.width, bits);
    const BYTE* pixels = block.data + 40 + 4 * colors;
    for (int y = 0; y < plain.height; ++y) {
        // The block stores the bottom row first, so in a picture of 3 rows, decoded row 0 is
        // stored row 2. Stored rows advance by the padded length, decoded rows by width times
        // components without filler.
        const BYTE* stored = pixels + static_cast<size_t>(plain.height - 1 - y) * row;
        const BYTE* decoded = plain.samples.data() + static_cast<size_t>(y) * plain.width * plain.components;
        for (int x = 0; x < plain.width; ++x) {
            for (int c = 0; c < plain.components; ++c) {
                // Swaps the first and third component for colour, so stored byte 0 (blue) is
                // compared with decoded component 2. Grey has one component and is compared as it
                // is.
                const int source = plain.components == 3 ? 2 - c : c;
                ASSERT_EQ(stored[x * plain.components + c], decoded[x * plain.components + source])
                    << "pixel " << x << "," << y << " component " << c;
            }
        }
        // Checks the bytes between the last pixel and the padded end: for a grey row of 5 pixels,
        // bytes 5, 6 and 7.
        for (int pad = plain.width * plain.components; pad < row; ++pad) ASSERT_EQ(stored[pad], 0) << "row " << y;
    }
}

TEST_F(JpegLoader, GreyPictureIsEightBitWithLinearGreyRamp) {
    fixtures::JpegRecipe recipe;
    recipe.width = 5;
    recipe.height = 3;
    recipe.space = JCS_GRAYSCALE;
    // The largest sample is 40 * 4 + 10 * 2 = 180, so none wraps.
    recipe.sample = [](int x, int y, int) { return static_cast<std::uint8_t>(40 * x + 10 * y); };
    const Bytes jpeg = fixtures::EncodeJpeg(recipe);
    // The string that Store returns lives until the end of the whole statement, so the pointer
    // from c_str() stays valid during the load.
    LoadedBlock block(LoadJpegToDib(Store("grey.jpg", jpeg).c_str()));
    ASSERT_NE(block.handle, nullptr);

    const BITMAPINFOHEADER& h = block.header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, BI_RGB);
    // The image size counts padded rows: 5 bytes become 8, times 3 rows.
    EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(8 * 3));
    EXPECT_EQ(h.biXPelsPerMeter, 2953);
    EXPECT_EQ(h.biYPelsPerMeter, 2953);
    EXPECT_EQ(h.biClrUsed, 256u);
    EXPECT_EQ(h.biClrImportant, 0u);
    EXPECT_EQ(GlobalSize(block.handle), 40u + 1024u + 24u);
    const auto* table = reinterpret_cast<const RGBQUAD*>(block.data + 40);
    // Entry i is grey level i, so a decoded sample can be stored unchanged as its own index.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(table[i].rgbBlue, i);
        ASSERT_EQ(table[i].rgbGreen, i);
        ASSERT_EQ(table[i].rgbRed, i);
        ASSERT_EQ(table[i].rgbReserved, 0);
    }
    ExpectSameAsPlainDecode(block, jpeg);
}

TEST_F(JpegLoader, ColourRowsArePaddedToFourBytes) {
    struct Case {
        int width;
        int rowBytes;
    };
    // The widths leave different amounts of filler: 1 pixel is 3 bytes padded to 4, 3 pixels 9 to
    // 12, 4 pixels exactly 12, 7 pixels 21 to 24, and 37 pixels 111 to 112.
    for (const Case c : {Case{1, 4}, Case{3, 12}, Case{4, 12}, Case{7, 24}, Case{37, 112}}) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        fixtures::JpegRecipe recipe;
        recipe.width = c.width;
        recipe.height = 5;
        // Larger widths exceed 255 and wrap in the cast. That does no harm, because the result is
        // compared with another decode of the same stream and not with these samples.
        recipe.sample = [](int x, int y, int ch) { return static_cast<std::uint8_t>(30 * x + 20 * y + 70 * ch); };
        const Bytes jpeg = fixtures::EncodeJpeg(recipe);
        LoadedBlock block(LoadJpegToDib(Store("colour.jpg", jpeg).c_str()));
        ASSERT_NE(block.handle, nullptr);
        EXPECT_EQ(block.header().biBitCount, 24);
        EXPECT_EQ(block.header().biClrUsed, 0u);
        EXPECT_EQ(block.header().biSizeImage, static_cast<DWORD>(c.rowBytes * 5));
        EXPECT_EQ(GlobalSize(block.handle), static_cast<SIZE_T>(40 + c.rowBytes * 5));
        ExpectSameAsPlainDecode(block, jpeg);
    }
}

TEST_F(JpegLoader, FirstPixelIsBottomLeftStoredBlueGreenRed) {
    // Bottom-left quarter red, everything else blue.
    fixtures::JpegRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    recipe.sample = [](int x, int y, int c) -> std::uint8_t {
        const bool red = x < 8 && y >= 8;
        if (c == 0) return red ? 255 : 0;
        if (c == 2) return red ? 0 : 255;
        return 0;
    };
    // The file name has no JPEG extension, so the loader has to go by the content.
    LoadedBlock block(LoadJpegToDib(Store("red.dat", fixtures::EncodeJpeg(recipe)).c_str()));
    ASSERT_NE(block.handle, nullptr);
    const BYTE* first = block.data + 40;
    // JPEG is lossy, so the channels may miss 0 and 255 by up to 8 levels.
    EXPECT_LE(first[0], 8);
    EXPECT_LE(first[1], 8);
    EXPECT_GE(first[2], 247);
    // The top row is stored last: 15 rows of 16 * 3 = 48 bytes lie before it, and no filler is
    // needed. Its first pixel is blue, so byte 0 is high and byte 2 low.
    const BYTE* topLeft = block.data + 40 + 15 * 48;
    EXPECT_GE(topLeft[0], 247);
    EXPECT_LE(topLeft[2], 8);
}

TEST_F(JpegLoader, MissingFileReportsPathOnStandardError) {
    const std::string path = (dir / "nowhere.dat").string();
    const long before = GlobalLiveBlockCount();
    ::testing::internal::CaptureStderr();
    HGLOBAL dib = LoadJpegToDib(path.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dib, nullptr);
    // The whole output is compared, so neither a second message nor a missing line end would pass.
    EXPECT_EQ(err, "can't open " + path + "\n");
    EXPECT_EQ(GlobalLiveBlockCount(), before);
}

// Failures leave neither a block nor any of libjpeg's memory behind.
TEST_F(JpegLoader, RefusedFilesLeaveNothingAllocated) {
    fixtures::JpegRecipe cmyk;
    cmyk.space = JCS_CMYK;
    fixtures::JpegRecipe arithmetic;
    arithmetic.arithmetic = true;
    Bytes truncatedHeader = fixtures::EncodeJpeg(fixtures::JpegRecipe{});
    truncatedHeader.resize(40);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;  // part of the line on standard error; "" where libjpeg words it
    };
    const std::string text = "Dies ist keine Bilddatei.\n";
    const Case cases[] = {
        {"text file", Bytes(text.begin(), text.end()), ""},
        {"empty file", Bytes{}, ""},
        {"CMYK JPEG", fixtures::EncodeJpeg(cmyk), "neither grey nor RGB"},
        {"arithmetic coding", fixtures::EncodeJpeg(arithmetic), "arithmetic coding"},
        {"cut inside the header", truncatedHeader, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Store("bad.jpg", c.bytes);
        // A first load of the same file lets one-time allocations that stay for the life of the
        // process happen now. Measured below, they would look like a leak.
        HGLOBAL warmUp = LoadJpegToDib(path.c_str());
        ASSERT_EQ(warmUp, nullptr);
        const long blocks = GlobalLiveBlockCount();
        ::testing::internal::CaptureStderr();
        // Both heap readings enclose the load alone: capturing has already begun, and the captured
        // text is fetched after the second reading, so the test's own strings do not count.
        const size_t heap = fixtures::HeapBytesInUse();
        HGLOBAL dib = LoadJpegToDib(path.c_str());
        const size_t heapAfter = fixtures::HeapBytesInUse();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(dib, nullptr);
        EXPECT_EQ(GlobalLiveBlockCount(), blocks);
        EXPECT_EQ(heapAfter, heap);
        // Needed besides the search below, because where libjpeg chooses the words the case names
        // no text to look for, yet something must still be reported.
        EXPECT_FALSE(err.empty());
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(JpegLoader, TruncatedStreamStillGivesThePicture) {
    fixtures::JpegRecipe recipe;
    recipe.width = 64;
    recipe.height = 64;
    recipe.sample = [](int x, int y, int c) { return static_cast<std::uint8_t>((x * 7 + y * 13 + c * 50) & 0xFF); };
    Bytes jpeg = fixtures::EncodeJpeg(recipe);
    // Keeps two thirds of the bytes, so the headers survive and the compressed data breaks off
    // early.
    jpeg.resize(jpeg.size() * 2 / 3);
    ::testing::internal::CaptureStderr();
    LoadedBlock block(LoadJpegToDib(Store("cut.jpg", jpeg).c_str()));
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(block.handle, nullptr);
    // The block has the full size the header states, although the data ends before the last rows.
    // An early end is a warning to libjpeg, and the loader must not turn it into a failure.
    EXPECT_EQ(block.header().biWidth, 64);
    EXPECT_EQ(block.header().biHeight, 64);
    EXPECT_FALSE(err.empty()) << "libjpeg's warning about the early end";
}

// 16384 x 1024 is exactly the shared bound of 2^24 pixels: the loader takes
// it and the blitter draws it; one column more is refused before allocating.
TEST_F(JpegLoader, PictureSizeBoundIsTheOneTheBlitterDraws) {
    static_assert(16384LL * 1024 == DIB_MAX_PIXELS);
    fixtures::JpegRecipe grey;
    grey.space = JCS_GRAYSCALE;  // every sample 128; libjpeg fills what the stream lacks alike
    // The stream is small and only its stated size is changed below, so a picture at the limit
    // needs no large encode.
    const Bytes jpeg = fixtures::EncodeJpeg(grey);

    const long blocks = GlobalLiveBlockCount();
    ::testing::internal::CaptureStderr();
    // 16385 * 1024 is 16,778,240 pixels, 1024 above the bound.
    HGLOBAL above = LoadJpegToDib(Store("above.jpg", fixtures::WithClaimedSize(jpeg, 16385, 1024)).c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(above, nullptr);
    EXPECT_NE(err.find("too large"), std::string::npos) << err;
    EXPECT_EQ(GlobalLiveBlockCount(), blocks);

    ::testing::internal::CaptureStderr();
    // The image takes the loaded block over and frees it at the end of the test, so no LoadedBlock
    // is used here.
    _TDIB inside(LoadJpegToDib(Store("inside.jpg", fixtures::WithClaimedSize(jpeg, 16384, 1024)).c_str()));
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(inside.IsEmpty());
    EXPECT_EQ(inside.m_nWidth, 16384);
    EXPECT_EQ(inside.m_nHeight, 1024);
    QImage target(79, 550, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        platform::qt::ImageDC dc(target);
        EXPECT_TRUE(DrawDib(&dc, CRect(0, 0, 79, 550), CRect(0, 0, 16384, 1024), &inside, SRCCOPY));
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(40, 275), QPoint(78, 549)}) {
        // Grey 128 may shift slightly in coding, hence the tolerance, but red and blue must match
        // exactly since each table entry is a neutral grey.
        EXPECT_NEAR(qRed(target.pixel(p)), 128, 2) << p.x() << "," << p.y();
        EXPECT_EQ(qRed(target.pixel(p)), qBlue(target.pixel(p)));
    }
}

// A FIFO would block the opening until someone writes, a device never ends,
// a folder has no bytes: each fails at once like a missing file.
TEST_F(JpegLoader, OnlyRegularFilesAreOpened) {
    fixtures::GuardedFifo fifo(dir / "pipe.jpg");
    // On Linux a folder can be opened for reading and fails only when read, so a successful open
    // does not prove that the path is a regular file.
    for (const std::string& path : {fifo.str(), dir.str(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const long blocks = GlobalLiveBlockCount();
        ::testing::internal::CaptureStderr();
        HGLOBAL dib = LoadJpegToDib(path.c_str());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(dib, nullptr);
        EXPECT_EQ(err, "can't open " + path + "\n");
        EXPECT_EQ(GlobalLiveBlockCount(), blocks);
    }
    EXPECT_FALSE(fifo.Fired()) << "the loader waited for a writer on the FIFO";
}

TEST_F(JpegLoader, FailedBlockAllocationGivesNull) {
    // The file is written before allocations are made to fail, so that only the load is affected.
    const std::string path = Store("ok.jpg", fixtures::EncodeJpeg(fixtures::JpegRecipe{}));
    const long blocks = GlobalLiveBlockCount();
    // With 0 the very next block allocation fails.
    GlobalFailAllocationAfter(0);
    ::testing::internal::CaptureStderr();
    HGLOBAL dib = LoadJpegToDib(path.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The setting is global and must be lifted before the checks and the second load, or it would
    // carry over into later tests.
    GlobalFailAllocationAfter(-1);
    EXPECT_EQ(dib, nullptr);
    EXPECT_EQ(err, "no memory for the JPEG picture\n");
    EXPECT_EQ(GlobalLiveBlockCount(), blocks);
    // Loading the same file again shows that the earlier failure came from the allocation alone
    // and left nothing behind that blocks a new load.
    LoadedBlock again(LoadJpegToDib(path.c_str()));
    EXPECT_NE(again.handle, nullptr);
}

TEST_F(JpegLoader, ProgressiveStreamIsStoppedAfterTooManyScans) {
    fixtures::JpegRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.progressive = true;
    recipe.sample = [](int x, int y, int c) { return static_cast<std::uint8_t>(x * 8 + y * 3 + c * 40); };
    const Bytes jpeg = fixtures::EncodeJpeg(recipe);

    LoadedBlock normal(LoadJpegToDib(Store("progressive.jpg", jpeg).c_str()));
    ASSERT_NE(normal.handle, nullptr);
    // Several scans refine the same pixels, and the block must hold the result after the last one.
    ExpectSameAsPlainDecode(normal, jpeg);

    ::testing::internal::CaptureStderr();
    // The count is the total number of scans in the stream, so this one sits exactly on the limit
    // and must still load.
    LoadedBlock within(LoadJpegToDib(Store("within.jpg", fixtures::WithRepeatedScan(jpeg, -1, kJpegMaxScans)).c_str()));
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(within.handle, nullptr);

    const long blocks = GlobalLiveBlockCount();
    ::testing::internal::CaptureStderr();
    // At 32 x 32 a plane has 16 blocks, so even 5000 scans over three planes are 240,000 blocks,
    // far below the block budget. The scan limit is what has to stop this stream.
    HGLOBAL endless = LoadJpegToDib(Store("endless.jpg", fixtures::WithRepeatedScan(jpeg, -1, 5000)).c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(endless, nullptr);
    EXPECT_EQ(GlobalLiveBlockCount(), blocks);
    EXPECT_NE(err.find("too many scans"), std::string::npos) << err;
}

// Each scan costs a pass over the planes it covers, whatever few bytes it
// holds. A picture of 4096 x 1024 has 65,536 blocks in each of its three
// full-resolution planes; its first scan (DC of all three) repeated gives 14
// plane passes for the ten scans of the encoder plus 3 for each repetition:
// 85 scans are 239 passes, 15.7 million blocks, within the budget of
// 16,777,216; 95 scans are 269 passes, 17.6 million blocks, beyond it,
// though both stay below the scan limit.
TEST_F(JpegLoader, ScansTogetherMayDecodeOnlyABoundedNumberOfBlocks) {
    fixtures::JpegRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    recipe.progressive = true;
    // The encoded picture is tiny and merely claims the large size. At 4,194,304 pixels it stays
    // well within the pixel bound, so that check cannot interfere.
    const Bytes jpeg = fixtures::WithClaimedSize(fixtures::EncodeJpeg(recipe), 4096, 1024);
    static_assert(95 < kJpegMaxScans && kJpegMaxScanBlocks == 16'777'216);
    // The budget allows 16,777,216 / 65,536 = 256 full plane passes; the two cases, with 239 and
    // 269, lie on either side.
    for (const auto& [scans, loads] : {std::pair{85, true}, std::pair{95, false}}) {
        SCOPED_TRACE(scans);
        const long blocks = GlobalLiveBlockCount();
        ::testing::internal::CaptureStderr();
        LoadedBlock dib(LoadJpegToDib(Store("busy.jpg", fixtures::WithRepeatedScan(jpeg, 0, scans)).c_str()));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(dib.handle != nullptr, loads) << err;
        // The message has to appear exactly when the load is refused, so another kind of failure
        // would not pass.
        EXPECT_EQ(err.find("too much decoding") != std::string::npos, !loads) << err;
        // After a successful load the block is still held by dib, so the count is compared only
        // for a refusal.
        if (!loads) {
            EXPECT_EQ(GlobalLiveBlockCount(), blocks);
        }
    }
}

// The richest layout real encoders write: a 4:4:4 progressive picture of the
// largest square size in 40 scans, one DC scan for all three components and
// 13 spectral bands for each (42 plane passes).
TEST_F(JpegLoader, ProgressivePictureInFortyScansLoads) {
    fixtures::JpegRecipe recipe;
    // 4096 * 4096 is exactly the pixel bound of 2^24. A plane has 512 * 512 = 262,144 blocks, and
    // 42 passes make 11,010,048, within the block budget.
    recipe.width = 4096;
    recipe.height = 4096;
    recipe.quality = 90;
    recipe.sample = [](int x, int y, int c) { return static_cast<std::uint8_t>((x * 7 + y * 13 + c * 50) ^ (x * y)); };
    // The values are the number of components, their indices, the first and last coefficient, and
    // two bit positions. Coefficient 0 alone is the DC scan, which may cover all components
    // together.
    recipe.scans.push_back(jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component) {
        // Progressive JPEG allows one component in each AC scan, so every component gets its own
        // bands: 1 to 5, 6 to 10, and so on up to 56 to 60.
        for (int start = 1; start <= 63; start += 5) {
            // The band starting at 61 would end at 65, beyond the last coefficient, so it is cut
            // at 63.
            const int end = start == 61 ? 63 : start + 4;
            recipe.scans.push_back(jpeg_scan_info{1, {component, 0, 0, 0}, start, end, 0, 0});
            if (end == 63) break;
        }
    }
    // One DC scan and 3 * 13 bands; a wrong step in the loop above would show here before the
    // costly encode.
    ASSERT_EQ(recipe.scans.size(), 40U);
    ::testing::internal::CaptureStderr();
    LoadedBlock dib(LoadJpegToDib(Store("forty.jpg", fixtures::EncodeJpeg(recipe)).c_str()));
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(dib.handle, nullptr) << err;
    // A complete stream must load without even a warning.
    EXPECT_EQ(err, "");
    EXPECT_EQ(dib.header().biWidth, 4096);
    EXPECT_EQ(dib.header().biHeight, 4096);
}

}  // namespace
