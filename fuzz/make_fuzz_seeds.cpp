// Writes the seed corpora of the image fuzzers: small JPEGs made with
// libjpeg's compressor and hand-built BMP files of every layout the reader
// knows. Usage: make_fuzz_seeds <fuzz/corpus>
#include <cstdio>
#include <string>

#include "tests/support/ImageFixtures.h"

namespace {

using fixtures::BmpRecipe;
using fixtures::Bytes;

// Gives the same bytes on every run; sums wrap at 256, so x = 9 with y = c = 0 gives 261 & 255 =
// 5.
std::uint8_t Wave(int x, int y, int c) { return static_cast<std::uint8_t>((x * 29 + y * 17 + c * 71) & 0xFF); }

BmpRecipe Palette(int bits, int width, int height) {
    BmpRecipe s;
    s.bitCount = static_cast<std::uint16_t>(bits);
    s.width = width;
    s.height = height;
    // One entry of four bytes per possible pixel value, the fourth byte zero: 2 entries at 1 bit,
    // 256 at 8 bits.
    for (int i = 0; i < (1 << bits); ++i)
        s.palette.insert(s.palette.end(), {Wave(i, 0, 0), Wave(i, 0, 1), Wave(i, 0, 2), 0});
    // Rows are padded to whole 32-bit units: 13 pixels of 1 bit give 44 / 32 * 4 = 4 bytes.
    const int row = (width * bits + 31) / 32 * 4;
    for (int i = 0; i < row * height; ++i) s.pixels.push_back(Wave(i, 1, 0));
    return s;
}

BmpRecipe TrueColour(int bits, int width, int height) {
    BmpRecipe s;
    s.bitCount = static_cast<std::uint16_t>(bits);
    s.width = width;
    s.height = height;
    // Three pixels of 24 bits need 9 bytes and get 103 / 32 * 4 = 12.
    const int row = (width * bits + 31) / 32 * 4;
    for (int i = 0; i < row * height; ++i) s.pixels.push_back(Wave(i, 2, 1));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];

    // The recipe is taken by value, so setting the sample function here does not reach the
    // caller's copy.
    auto jpeg = [&](const char* name, fixtures::JpegRecipe recipe) {
        recipe.sample = Wave;
        fixtures::WriteFile(root / "jpeg" / name, fixtures::EncodeJpeg(recipe));
    };
    fixtures::JpegRecipe grey;
    grey.space = JCS_GRAYSCALE;
    grey.width = 9;
    grey.height = 5;
    grey.quality = 75;
    jpeg("grey.jpg", grey);
    fixtures::JpegRecipe colour;
    colour.width = 17;
    colour.height = 9;
    colour.quality = 60;
    jpeg("colour.jpg", colour);
    fixtures::JpegRecipe progressive = colour;
    progressive.progressive = true;
    jpeg("progressive.jpg", progressive);
    fixtures::JpegRecipe cmyk;
    cmyk.space = JCS_CMYK;
    cmyk.width = 4;
    cmyk.height = 4;
    jpeg("cmyk.jpg", cmyk);
    {
        // This seed bypasses the helper above, so the sample function has to be set here.
        colour.sample = Wave;
        Bytes cut = fixtures::EncodeJpeg(colour);
        cut.resize(cut.size() / 2);
        fixtures::WriteFile(root / "jpeg" / "truncated.jpg", cut);
    }

    auto bmp = [&](const char* name, const Bytes& bytes) { fixtures::WriteFile(root / "bmp" / name, bytes); };
    bmp("1bit.bmp", fixtures::BuildBmp(Palette(1, 13, 3)));
    bmp("4bit.bmp", fixtures::BuildBmp(Palette(4, 5, 3)));
    bmp("8bit.bmp", fixtures::BuildBmp(Palette(8, 3, 2)));
    bmp("24bit.bmp", fixtures::BuildBmp(TrueColour(24, 3, 3)));
    bmp("32bit.bmp", fixtures::BuildBmp(TrueColour(32, 2, 2)));
    BmpRecipe topDown = TrueColour(24, 2, 3);
    // Set only after the pixels exist: a negative height passed to TrueColour would make its loop
    // add none.
    topDown.height = -3;
    bmp("topdown.bmp", fixtures::BuildBmp(topDown));
    BmpRecipe core = Palette(8, 3, 2);
    core.headerSize = 12;
    Bytes corePalette;
    // The 12-byte header goes with palette entries of three bytes, so every fourth byte is
    // dropped: 1024 bytes become 768.
    for (size_t i = 0; i < core.palette.size(); i += 4)
        corePalette.insert(corePalette.end(), core.palette.begin() + static_cast<long>(i),
                           core.palette.begin() + static_cast<long>(i + 3));
    core.palette = corePalette;
    bmp("core8.bmp", fixtures::BuildBmp(core));
    BmpRecipe rle8 = Palette(8, 6, 4);
    rle8.compression = 1;
    // Three 7s, then the literals 1 2 3 with a pad byte, fill the first row of six. After the end
    // of line, a jump of one right and one up leads to two 9s; the next row is six 4s, then the
    // end mark.
    rle8.pixels = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 2, 9, 0, 0, 6, 4, 0, 1};
    bmp("rle8.bmp", fixtures::BuildBmp(rle8));
    BmpRecipe rle4 = Palette(4, 7, 3);
    rle4.compression = 2;
    // Each byte holds two pixels: 5, 0x12 alternates 1 2 1 2 1, and the literals 3 4 5 take two
    // bytes, which is even and needs no padding.
    rle4.pixels = {5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 2, 2, 1, 2, 0xAB, 0, 1};
    bmp("rle4.bmp", fixtures::BuildBmp(rle4));
    BmpRecipe fields = TrueColour(16, 3, 2);
    fields.compression = 3;
    // Little-endian masks 0x7C00, 0x03E0 and 0x001F, five bits for each colour.
    fields.masks = {0x00, 0x7C, 0, 0, 0xE0, 0x03, 0, 0, 0x1F, 0, 0, 0};
    bmp("bitfields16.bmp", fixtures::BuildBmp(fields));
    BmpRecipe v5 = TrueColour(32, 2, 2);
    v5.headerSize = 124;
    v5.compression = 3;
    v5.masks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    bmp("v5.bmp", fixtures::BuildBmp(v5));
    BmpRecipe os2 = Palette(4, 3, 2);
    os2.headerSize = 64;
    bmp("os2v2.bmp", fixtures::BuildBmp(os2));
    // Three pictures of different depth, so that an index option has others to choose from.
    bmp("array.bmp",
        fixtures::BuildBitmapArray({fixtures::BuildBmp(Palette(1, 3, 1)), fixtures::BuildBmp(TrueColour(24, 2, 1)),
                                    fixtures::BuildBmp(Palette(8, 1, 2))}));
    return 0;
}
