/*
 * Writes a packed DIB as a BMP file: a file header built here, then the locked block unchanged.
 */
#include <algorithm>
#include <array>

#include "image/BmpFields.h"
#include "image/TDIB.h"

namespace {

// Stores the low byte first whatever the machine's byte order: 1078 (0x436) becomes 36 04 00 00.
void PutDword(BYTE* at, DWORD value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

}  // namespace

int _TDIB::WriteBmp(CFile& file, HGLOBAL dib) {
    if (!dib) return errNoBlock;
    GlobalLockGuard lock(dib);
    if (!lock) return errNoMemory;
    const SIZE_T blockBytes = GlobalSize(dib);
    if (blockBytes < bmp::kInfoHeaderBytes) return errNoBlock;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(lock.get());

    // Three DWORD colour masks follow a plain info header when the pixels are bit fields, and push
    // them back 12 bytes.
    const unsigned long long masks = header->biCompression == BI_BITFIELDS ? 12 : 0;
    const unsigned long long colors = header->biClrUsed != 0
                                          ? header->biClrUsed
                                          : static_cast<unsigned long long>(ColorsForBitCount(header->biBitCount));
    // A 256-colour picture without masks gives 14 + 40 + 4 * 256 = 1078.
    const unsigned long long bitsOffset = bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes + masks + 4 * colors;

    // The bytes not named here start as zero, which leaves the reserved fields 0.
    std::array<BYTE, bmp::kFileHeaderBytes> fileHeader{'B', 'M'};
    PutDword(&fileHeader[2], static_cast<DWORD>(bmp::kFileHeaderBytes + blockBytes));
    PutDword(&fileHeader[10], static_cast<DWORD>(std::min<unsigned long long>(bitsOffset, 0xFFFFFFFFull)));
    try {
        file.Write(fileHeader.data(), static_cast<UINT>(fileHeader.size()));
        file.Write(lock.get(), static_cast<UINT>(blockBytes));
    } catch (const CFileException&) {
        return errWrite;
    }
    return 0;
}
