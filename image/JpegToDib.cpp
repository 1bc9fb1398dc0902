#include "image/JpegToDib.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <jpeglib.h>

#include "image/TBitmap_Base.h"
#include "platform/core/RegularFile.h"
#include "platform/gdi/wingdi.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

static_assert(JPEG_LIB_VERSION == 62, "the loader is written against libjpeg API version 62");

namespace {

constexpr LONG kPelsPerMeter = 2953;
constexpr const char* kUnsupportedColorSpace = "JPEG picture is neither grey nor RGB colour";

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Leaves the decoder like a fatal libjpeg error, with our own message.
[[noreturn]] void Fail(j_decompress_ptr cinfo, const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// libjpeg's progress record with the work of the scans read so far.
struct JpegProgress {
    jpeg_progress_mgr pub;
    long long blocks;  // 8 x 8 blocks the scans have decoded
    bool absorbing;    // inside jpeg_start_decompress, which reads every scan of a multi-scan file
};

// Called before each row of blocks a scan decodes (and at each marker).
void JpegProgressMonitor(j_common_ptr cinfo) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kJpegMaxScans) Fail(decompress, "JPEG stream has too many scans");
    auto* progress = reinterpret_cast<JpegProgress*>(decompress->progress);
    if (!progress->absorbing) return;
    for (int i = 0; i < decompress->comps_in_scan; ++i) {
        const jpeg_component_info* component = decompress->cur_comp_info[i];
        progress->blocks += static_cast<long long>(component->width_in_blocks) * component->v_samp_factor;
    }
    if (progress->blocks > kJpegMaxScanBlocks) Fail(decompress, "JPEG stream needs too much decoding");
}

bool IsSupportedColorSpace(J_COLOR_SPACE space) { return space == JCS_GRAYSCALE || space == JCS_RGB; }

void WriteHeader(BYTE* block, JDIMENSION width, JDIMENSION height, int bitCount, int colors, long long imageBytes) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(imageBytes);
    header.biXPelsPerMeter = kPelsPerMeter;
    header.biYPelsPerMeter = kPelsPerMeter;
    header.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(block, &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(block + sizeof header);
    for (int i = 0; i < colors; ++i) {
        const auto level = static_cast<BYTE>(i);
        table[i] = RGBQUAD{level, level, level, 0};
    }
}

// Turns RGB samples into BGR, four pixels (12 bytes) per step through
// little-endian words: bytes 0 and 2 of every pixel trade places.
void SwapRedBlueWords(BYTE* target, const JSAMPLE* samples, JDIMENSION width) {
    JDIMENSION x = 0;
    for (; x + 4 <= width; x += 4, samples += 12, target += 12) {
        std::uint64_t a;
        std::uint32_t b;
        std::memcpy(&a, samples, 8);
        std::memcpy(&b, samples + 8, 4);
        const std::uint64_t low = (a & 0xFF0000FF0000FF00ull) | ((a >> 16) & 0x00000000FF0000FFull) |
                                  ((a << 16) & 0x0000FF0000FF0000ull) | (static_cast<std::uint64_t>(b & 0xFF) << 48);
        const std::uint32_t high = static_cast<std::uint32_t>((a >> 48) & 0xFF) | ((b >> 16) & 0xFF00u) |
                                   (b & 0xFF0000u) | ((b << 16) & 0xFF000000u);
        std::memcpy(target, &low, 8);
        std::memcpy(target + 8, &high, 4);
    }
    for (; x < width; ++x, samples += 3, target += 3) {
        target[0] = samples[2];
        target[1] = samples[1];
        target[2] = samples[0];
    }
}

#if defined(__x86_64__)
// Five pixels per 16-byte shuffle. Each store's last byte belongs to the next
// pixel and is written again by the next step; the loop stops while a whole
// 16 bytes still lie inside the row, and the rest goes word by word.
__attribute__((target("ssse3"))) void SwapRedBlueShuffle(BYTE* target, const JSAMPLE* samples, JDIMENSION width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    JDIMENSION x = 0;
    for (; x + 6 <= width; x += 5, samples += 15, target += 15) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_shuffle_epi8(pixels, order));
    }
    SwapRedBlueWords(target, samples, width - x);
}
#endif

void SwapRedBlue(BYTE* target, const JSAMPLE* samples, JDIMENSION width) {
#if defined(__x86_64__)
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) return SwapRedBlueShuffle(target, samples, width);
#endif
    SwapRedBlueWords(target, samples, width);
}

void StoreRow(BYTE* target, const JSAMPLE* samples, JDIMENSION width, int bitCount) {
    if (bitCount == 8) std::memcpy(target, samples, width);
    else SwapRedBlue(target, samples, width);
}

}  // namespace

// Only plain C state lives in this frame: libjpeg's fatal errors jump back
// to the setjmp below, which must not skip any destructor. What changes
// after the setjmp and is read after the jump is volatile.
HGLOBAL LoadJpegToDib(const char* path) {
    const int fd = OpenRegularFileForReading(path);
    std::FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        if (fd >= 0) close(fd);
        std::fprintf(stderr, "can't open %s\n", path ? path : "(null)");
        return nullptr;
    }

    jpeg_decompress_struct cinfo{};
    JpegErrorManager errorManager{};
    JpegProgress progress{};
    HGLOBAL volatile dib = nullptr;

    cinfo.err = jpeg_std_error(&errorManager.pub);
    errorManager.pub.error_exit = JpegErrorExit;
    if (setjmp(errorManager.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        if (dib) {
            GlobalUnlock(dib);
            GlobalFree(dib);
        }
        return nullptr;
    }

    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    cinfo.mem->max_memory_to_use = kJpegMaxLibraryBytes;
    progress.pub.progress_monitor = JpegProgressMonitor;
    cinfo.progress = &progress.pub;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    if (!DibFitsPixelBound(cinfo.image_width, cinfo.image_height)) Fail(&cinfo, "JPEG picture too large");
    // The IJG library of version 62 never decoded arithmetic coding, and its
    // decoder here costs four times as much a block as Huffman's.
    if (cinfo.arith_code) Fail(&cinfo, "JPEG stream uses arithmetic coding");
    // A colour space that will be refused anyway is refused before the scans are read.
    if (!IsSupportedColorSpace(cinfo.out_color_space)) Fail(&cinfo, kUnsupportedColorSpace);
    progress.absorbing = true;
    jpeg_start_decompress(&cinfo);
    progress.absorbing = false;

    int bitCount = 0;
    int colors = 0;
    if (cinfo.out_color_space == JCS_GRAYSCALE && cinfo.output_components == 1) {
        bitCount = 8;
        colors = 256;
    } else if (cinfo.out_color_space == JCS_RGB && cinfo.output_components == 3) {
        bitCount = 24;
    } else {
        Fail(&cinfo, kUnsupportedColorSpace);
    }

    const JDIMENSION width = cinfo.output_width;
    const JDIMENSION height = cinfo.output_height;
    DibSizes sizes;
    if (!ComputeDibSizes(width, height, bitCount, colors, false, sizes)) Fail(&cinfo, "JPEG picture too large");
    dib = GlobalAlloc(GHND, static_cast<SIZE_T>(sizes.dibBytes));
    auto* block = static_cast<BYTE*>(GlobalLock(dib));
    if (!block) Fail(&cinfo, "no memory for the JPEG picture");

    WriteHeader(block, width, height, bitCount, colors, sizes.imageBytes);
    BYTE* pixels = block + sizeof(BITMAPINFOHEADER) + 4 * colors;
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                width * static_cast<JDIMENSION>(cinfo.output_components), 1);
    while (cinfo.output_scanline < height) {
        const JDIMENSION line = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) Fail(&cinfo, "JPEG stream ended before its last row");
        StoreRow(pixels + static_cast<size_t>(height - 1 - line) * static_cast<size_t>(sizes.rowBytes), row[0], width,
                 bitCount);
    }

    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    GlobalUnlock(dib);
    return dib;
}
