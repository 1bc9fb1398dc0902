// Any bytes given to the BMP reader, with any of its options, either fail with
// a code or give an image whose block holds what the header describes; a
// written image reads back to the same block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "image/TDIB.h"
#include "platform/core/CMemFile.h"
#include "platform/core/GlobalMemory.h"

namespace {

// Above this block size the target skips what only measures the machine
// (the reader's own bound allows 64 MB): the round trip, which copies the
// whole block twice, and "invb", which complements every byte of it.
constexpr int kMaxWholeBlockWork = 1 << 20;

// The block size the header asks for, or 0 when the header is refused.
int ClaimedBlockBytes(const uint8_t* data, size_t size) {
    _TDIB probe;
    CMemFile file(data, size);
    return probe.ReadHeader(file, nullptr) == 0 ? probe.m_nDibBytes : 0;
}

void CheckImage(const _TDIB& image) {
    if (image.IsEmpty() || image.m_pHeader->biSize != 40) __builtin_trap();
    if (image.m_nHeight <= 0 || image.m_nWidth <= 0) __builtin_trap();
    if (static_cast<SIZE_T>(image.m_nDibBytes) != GlobalSize(image.m_hDib)) __builtin_trap();
    if (image.m_pBits + image.m_nImageBytes != reinterpret_cast<const BYTE*>(image.m_pHeader) + image.m_nDibBytes)
        __builtin_trap();
}

void RoundTrip(_TDIB& image) {
    _TDIB writer;
    CMemFile written;
    if (writer.WriteBmp(written, image.m_hDib) != 0) __builtin_trap();
    _TDIB again;
    CMemFile input(written.Data().data(), written.Data().size());
    if (again.LoadFromFile(input, nullptr) != 0) __builtin_trap();
    CheckImage(again);
    if (again.m_nDibBytes != image.m_nDibBytes ||
        std::memcmp(again.m_pHeader, image.m_pHeader, static_cast<size_t>(image.m_nDibBytes)) != 0)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long blocks = GlobalLiveBlockCount();
    // A large picture is read with "inv" but not "invb", and once only unless
    // it is a bitmap array, where the index options pick other pictures.
    static const char* const kAll[] = {nullptr, "inv invb", "index=1", "INDEX=2,inv"};
    static const char* const kLargeArray[] = {"inv", "index=1", "INDEX=2,inv"};
    const bool large = ClaimedBlockBytes(data, size) > kMaxWholeBlockWork;
    const bool array = size >= 2 && data[0] == 'B' && data[1] == 'A';
    const std::span<const char* const> optionSets =
        !large ? std::span<const char* const>(kAll) : std::span<const char* const>(kLargeArray).first(array ? 3 : 1);
    for (const char* options : optionSets) {
        _TDIB image;
        CMemFile file(data, size);
        const int code = image.LoadFromFile(file, options);
        if (code == 0) {
            CheckImage(image);
            if (image.m_nDibBytes <= kMaxWholeBlockWork) RoundTrip(image);
        }
    }
    if (GlobalLiveBlockCount() != blocks) __builtin_trap();
    return 0;
}
