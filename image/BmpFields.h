// Little-endian fields read from a CFile. A field cut off by the end of the
// file reads as 0, so a truncated header fails the checks on its values.
#pragma once

#include <array>

#include "platform/core/CFile.h"

namespace bmp {

inline DWORD ReadDword(CFile& file) {
    std::array<BYTE, 4> b{};
    file.Read(b.data(), 4);
    return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
           (static_cast<DWORD>(b[3]) << 24);
}

inline WORD ReadWord(CFile& file) {
    std::array<BYTE, 2> b{};
    file.Read(b.data(), 2);
    return static_cast<WORD>(b[0] | (b[1] << 8));
}

inline LONG ReadLong(CFile& file) { return static_cast<LONG>(ReadDword(file)); }

constexpr WORD kSignatureBM = 0x4D42;  // "BM"
constexpr WORD kSignatureBA = 0x4142;  // "BA"
constexpr int kFileHeaderBytes = 14;
constexpr int kCoreHeaderBytes = 12;
constexpr int kInfoHeaderBytes = 40;

}  // namespace bmp
