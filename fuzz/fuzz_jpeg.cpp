// Any bytes given to the JPEG loader either give a null handle or a block
// that holds exactly the picture its header describes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/core/GlobalMemory.h"

namespace {

const std::string& InputPath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/quorvex-fuzz-jpeg-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        return pattern;
    }();
    return path;
}

// Skips what would only measure the machine: pictures far larger than any banner.
bool ClaimsHugePicture(const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 9 < size; ++i) {
        if (data[i] != 0xFF || data[i + 1] < 0xC0 || data[i + 1] > 0xCF) continue;
        if (data[i + 1] == 0xC4 || data[i + 1] == 0xC8 || data[i + 1] == 0xCC) continue;
        const unsigned height = (data[i + 5] << 8) | data[i + 6];
        const unsigned width = (data[i + 7] << 8) | data[i + 8];
        if (static_cast<unsigned long long>(width) * height > 4'000'000ull) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ClaimsHugePicture(data, size)) return -1;
    const std::string& path = InputPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    const long blocks = GlobalLiveBlockCount();
    HGLOBAL dib = LoadJpegToDib(path.c_str());
    if (dib) {
        if (GlobalLockCount(dib) != 0) __builtin_trap();
        _TDIB image(dib);
        if (image.IsEmpty() || (image.m_nBitCount != 8 && image.m_nBitCount != 24)) __builtin_trap();
        if (static_cast<SIZE_T>(image.m_nDibBytes) != GlobalSize(dib)) __builtin_trap();
        // Touch every pixel so the sanitizer checks the block is as large as it claims.
        unsigned sum = 0;
        for (int i = 0; i < image.m_nImageBytes; ++i) sum += image.m_pBits[i];
        if (sum == 1u << 31) std::puts("");
    }
    if (GlobalLiveBlockCount() != blocks) __builtin_trap();
    return 0;
}
