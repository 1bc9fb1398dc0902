// Pictures made on the spot for the image tests, benchmarks and fuzz seeds:
// JPEGs through libjpeg's compressor, BMP files byte by byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tests/support/ScratchFiles.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEX_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEX_TEST_ASAN 1
#endif
#ifdef QUORVEX_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace fixtures {

// Bytes of the heap in use now, under the sanitizers as in a plain build.
inline std::size_t HeapBytesInUse() {
#ifdef QUORVEX_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct Rgb {
    std::uint8_t r, g, b;
};

struct JpegRecipe {
    int width = 8;
    int height = 8;
    J_COLOR_SPACE space = JCS_RGB;  // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK
    int quality = 100;
    bool progressive = false;
    bool arithmetic = false;            // arithmetic instead of Huffman coding
    std::vector<jpeg_scan_info> scans;  // a scan script of our own instead of the encoder's
    // Sample value of component c at (x, y), top row first.
    std::function<std::uint8_t(int x, int y, int c)> sample = [](int, int, int) -> std::uint8_t { return 128; };
};

inline Bytes EncodeJpeg(const JpegRecipe& recipe) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    const int components = recipe.space == JCS_GRAYSCALE ? 1 : recipe.space == JCS_CMYK ? 4 : 3;
    cinfo.image_width = static_cast<JDIMENSION>(recipe.width);
    cinfo.image_height = static_cast<JDIMENSION>(recipe.height);
    cinfo.input_components = components;
    cinfo.in_color_space = recipe.space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, recipe.quality, TRUE);
    if (recipe.space != JCS_GRAYSCALE) {
        // Full chroma resolution keeps sharp colour edges where the tests look.
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    if (recipe.progressive) jpeg_simple_progression(&cinfo);
    if (!recipe.scans.empty()) {
        cinfo.scan_info = recipe.scans.data();
        cinfo.num_scans = static_cast<int>(recipe.scans.size());
    }
    cinfo.arith_code = recipe.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(recipe.width * components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < recipe.width; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<std::size_t>(x) * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                    recipe.sample(x, y, c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// A picture decoded with libjpeg alone: top row first, components as libjpeg gives them.
struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
    Bytes samples;
};

inline Decoded DecodeJpeg(const Bytes& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    Decoded d;
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.components = cinfo.output_components;
    d.samples.resize(static_cast<std::size_t>(d.width) * d.height * d.components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {d.samples.data() +
                            static_cast<std::size_t>(cinfo.output_scanline) * d.width * d.components};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return d;
}

// Writes a different size into the frame header (any SOF marker).
inline Bytes WithClaimedSize(Bytes jpeg, unsigned width, unsigned height) {
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
        const std::uint8_t m = jpeg[i + 1];
        if (jpeg[i] != 0xFF || m < 0xC0 || m > 0xCF || m == 0xC4 || m == 0xC8 || m == 0xCC) continue;
        jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
        jpeg[i + 6] = static_cast<std::uint8_t>(height);
        jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
        jpeg[i + 8] = static_cast<std::uint8_t>(width);
        return jpeg;
    }
    std::abort();
}

// Repeats scan `index` of a stream (0 = the first SOS) until the stream has
// `scans` scans; -1 repeats the last one.
inline Bytes WithRepeatedScan(const Bytes& jpeg, int index, int scans) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) starts.push_back(i);
    const std::size_t eoi = jpeg.size() - 2;
    const std::size_t pick = index < 0 ? starts.size() - 1 : static_cast<std::size_t>(index);
    // A scan runs to the next marker that is neither a stuffed byte nor a restart.
    std::size_t end = starts[pick] + 2;
    while (end + 1 < eoi &&
           !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 && (jpeg[end + 1] < 0xD0 || jpeg[end + 1] > 0xD7)))
        ++end;
    if (end + 1 >= eoi) end = eoi;
    const Bytes scan(jpeg.begin() + static_cast<long>(starts[pick]), jpeg.begin() + static_cast<long>(end));
    Bytes out(jpeg.begin(), jpeg.begin() + static_cast<long>(eoi));
    for (int extra = static_cast<int>(starts.size()); extra < scans; ++extra)
        out.insert(out.end(), scan.begin(), scan.end());
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Little-endian byte writer for hand-made BMP files.
class ByteWriter {
public:
    ByteWriter& U8(std::uint32_t v) {
        m_bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    ByteWriter& U16(std::uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    ByteWriter& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    ByteWriter& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    ByteWriter& Text(const char* s) {
        while (*s) U8(static_cast<std::uint8_t>(*s++));
        return *this;
    }
    ByteWriter& Append(const Bytes& b) {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    ByteWriter& Fill(std::size_t n, std::uint8_t v = 0) {
        m_bytes.insert(m_bytes.end(), n, v);
        return *this;
    }
    std::size_t Size() const { return m_bytes.size(); }
    Bytes& bytes() { return m_bytes; }

private:
    Bytes m_bytes;
};

// The parts of a BMP file; Build() lays them out and fills in the offsets
// unless they are given.
struct BmpRecipe {
    std::uint32_t headerSize = 40;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::int32_t xPels = 0;
    std::int32_t yPels = 0;
    Bytes masks;    // written right after the first 40 header bytes (or the header)
    Bytes palette;  // as stored in the file: 3-byte entries after a 12-byte header, else 4
    Bytes pixels;
    long long bitsOffset = -1;  // -1: right after the palette
    long long fileSize = -1;
};

inline Bytes BuildBmp(const BmpRecipe& s) {
    ByteWriter header;
    if (s.headerSize == 12) {
        header.U32(12).U16(static_cast<std::uint32_t>(s.width)).U16(static_cast<std::uint32_t>(s.height));
        header.U16(s.planes).U16(s.bitCount);
    } else {
        ByteWriter full;
        full.U32(s.headerSize).I32(s.width).I32(s.height).U16(s.planes).U16(s.bitCount).U32(s.compression);
        full.U32(static_cast<std::uint32_t>(s.pixels.size())).I32(s.xPels).I32(s.yPels).U32(s.colorsUsed).U32(0);
        if (s.headerSize > 40) full.Append(s.masks);
        full.bytes().resize(s.headerSize, 0);
        header.Append(full.bytes());
        if (s.headerSize <= 40) header.Append(s.masks);
    }
    const std::size_t offset = 14 + header.Size() + s.palette.size();
    ByteWriter file;
    file.Text("BM");
    file.U32(
        static_cast<std::uint32_t>(s.fileSize >= 0 ? s.fileSize : static_cast<long long>(offset + s.pixels.size())));
    file.U16(0).U16(0);
    file.U32(static_cast<std::uint32_t>(s.bitsOffset >= 0 ? s.bitsOffset : static_cast<long long>(offset)));
    file.Append(header.bytes()).Append(s.palette).Append(s.pixels);
    return file.bytes();
}

// An OS/2 bitmap array of the given BMP files; the pixel offsets inside
// each embedded file are made relative to the start of the array.
inline Bytes BuildBitmapArray(const std::vector<Bytes>& pictures) {
    ByteWriter out;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::size_t entryStart = out.Size();
        const std::size_t next = i + 1 < pictures.size() ? entryStart + 14 + pictures[i].size() : 0;
        out.Text("BA").U32(40).U32(static_cast<std::uint32_t>(next)).U16(0).U16(0);
        Bytes embedded = pictures[i];
        const std::size_t bmpStart = out.Size();
        std::uint32_t offBits = embedded[10] | (embedded[11] << 8) | (embedded[12] << 16) |
                                (static_cast<std::uint32_t>(embedded[13]) << 24);
        offBits += static_cast<std::uint32_t>(bmpStart);
        for (int b = 0; b < 4; ++b) embedded[10 + b] = static_cast<std::uint8_t>(offBits >> (8 * b));
        out.Append(embedded);
    }
    return out.bytes();
}

}  // namespace fixtures
