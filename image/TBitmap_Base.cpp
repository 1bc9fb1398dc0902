/*
 * Keeps a bitmap as one locked global block plus fields and pointers that describe it. The block
 * comes either from outside through AttachDib, which checks its header, or from LoadCommon, which
 * lets the derived class parse the file and then allocates, fills in the header and reads the
 * pixels. Both rely on ComputeSizes for the block's extent and on PlaceTables for the pointers
 * into it, so the dimensions, colour count and bit-field flag must be set before either is called.
 * Release ends the life of the block and of the pointers.
 */
#include "image/TBitmap_Base.h"

#include <climits>
#include <cstdlib>

#include "platform/core/DibLimits.h"

namespace {
constexpr int kInfoHeaderBytes = 40;
constexpr int kMaskBytes = 12;
constexpr int kDefaultPelsPerMeter = 2953;

bool IsDrawableBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}
}  // namespace

bool ComputeDibSizes(long long width, long long height, int bitCount, long long colors, bool bitFields,
                     DibSizes& sizes) {
    // Cleared first, so a refused picture leaves zeros in sizes.
    sizes = DibSizes{};
    if (width < 0 || height < 0 || colors < 0 || bitCount < 0 || bitCount > 32) return false;
    // width <= INT_MAX and bitCount <= 32 keep every product below 2^63.
    if (width > INT_MAX || height > INT_MAX || colors > INT_MAX) return false;
    // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, 4 words,
    // 16 bytes.
    const long long row = (static_cast<long long>(bitCount) * width + 31) / 32 * 4;
    // Divides so that the test itself cannot overflow. The zero check guards the division, as
    // RowBytes passes a height of 0.
    if (height != 0 && row > LLONG_MAX / height) return false;
    const long long image = row * height;
    const long long palette = 4 * colors;
    const long long dib = kInfoHeaderBytes + palette + image + (bitFields ? kMaskBytes : 0);
    if (row > INT_MAX || image > INT_MAX || palette > INT_MAX || dib > INT_MAX) return false;
    sizes = DibSizes{row, image, palette, dib};
    return true;
}

TBitmap_Base::TBitmap_Base() { Reset(); }

TBitmap_Base::~TBitmap_Base() { Release(); }

// Forgets the handle without freeing it, so a held block must go through Release first.
void TBitmap_Base::Reset() {
    m_nColors = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitCount = 0;
    m_nHeaderSize = kInfoHeaderBytes;
    m_nFileSize = 0;
    m_nImageBytes = 0;
    m_nPaletteBytes = 0;
    m_nDibBytes = 0;
    m_nXPelsPerMeter = 0;
    m_nYPelsPerMeter = 0;
    m_pMasks = nullptr;
    m_bBitFields = FALSE;
    m_nStreamBase = 0;
    m_pHeader = nullptr;
    m_pBits = nullptr;
    m_pPalette = nullptr;
    m_hDib = nullptr;
    m_pBitmapInfo = nullptr;
}

// Leaves the dimensions and sizes as they were; only the handle and the pointers into the block
// are cleared.
void TBitmap_Base::Release() {
    if (m_hDib) {
        GlobalUnlock(m_hDib);
        GlobalFree(m_hDib);
    }
    m_hDib = nullptr;
    m_pHeader = nullptr;
    m_pBitmapInfo = nullptr;
    m_pBits = nullptr;
    m_pPalette = nullptr;
    m_pMasks = nullptr;
}

int TBitmap_Base::ColorsForBitCount(WORD bitCount) {
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int TBitmap_Base::RowBytes() const {
    DibSizes sizes;
    return ComputeDibSizes(m_nWidth, 0, m_nBitCount, 0, false, sizes) ? static_cast<int>(sizes.rowBytes) : 0;
}

bool TBitmap_Base::ComputeSizes() {
    DibSizes sizes;
    const bool fits = ComputeDibSizes(m_nWidth, m_nHeight, m_nBitCount, m_nColors, m_bBitFields != FALSE, sizes);
    m_nImageBytes = static_cast<int>(sizes.imageBytes);
    m_nPaletteBytes = static_cast<int>(sizes.paletteBytes);
    m_nDibBytes = static_cast<int>(sizes.dibBytes);
    return fits;
}

// With 256 colours and no masks the pixels start at 40 + 1024 = 1064; with masks and no colours,
// at 52.
void TBitmap_Base::PlaceTables(BYTE* block) {
    BYTE* table = block + kInfoHeaderBytes;
    if (m_bBitFields) {
        m_pMasks = reinterpret_cast<DWORD*>(table);
        table += kMaskBytes;
    } else {
        m_pMasks = nullptr;
    }
    m_pPalette = m_nColors > 0 ? reinterpret_cast<RGBQUAD*>(table) : nullptr;
    m_pBits = table + 4 * static_cast<long long>(m_nColors);
}

void TBitmap_Base::AttachDib(HGLOBAL dib) {
    m_hDib = dib;
    if (!dib) return;
    // The lock is held until Release, since the member pointers point into the block.
    auto* block = static_cast<BYTE*>(GlobalLock(dib));
    const SIZE_T blockBytes = GlobalSize(dib);
    m_pHeader = reinterpret_cast<BITMAPINFOHEADER*>(block);
    m_pBitmapInfo = reinterpret_cast<BITMAPINFO*>(block);

    // Frees the block just taken and zeroes the dimensions; the recomputed m_nDibBytes is then 40,
    // the bare header.
    auto refuse = [this] {
        Release();
        m_nWidth = m_nHeight = m_nBitCount = m_nColors = 0;
        m_bBitFields = FALSE;
        ComputeSizes();
    };
    if (!block || blockBytes < kInfoHeaderBytes || m_pHeader->biSize != kInfoHeaderBytes) return refuse();

    m_nWidth = m_pHeader->biWidth;
    m_nHeight = m_pHeader->biHeight;
    m_nBitCount = m_pHeader->biBitCount;
    m_bBitFields = m_pHeader->biCompression == BI_BITFIELDS ? TRUE : FALSE;
    const DWORD colorsUsed = m_pHeader->biClrUsed;
    const int tableLimit = m_nBitCount <= 8 ? ColorsForBitCount(static_cast<WORD>(m_nBitCount)) : 256;
    // Only what can be drawn without reading past the block is kept.
    if (!DibFitsPixelBound(m_nWidth, m_nHeight) || !IsDrawableBitCount(m_nBitCount) ||
        colorsUsed > static_cast<DWORD>(tableLimit))
        return refuse();
    // A biClrUsed of 0 means the full table: 16 entries at 4 bits, none at 24.
    m_nColors = colorsUsed != 0 ? static_cast<int>(colorsUsed) : ColorsForBitCount(static_cast<WORD>(m_nBitCount));
    // An 8-bit picture of 10 x 10 with 256 colours needs 40 + 1024 + 120 = 1184 bytes. A negative
    // height fails in ComputeSizes at the latest.
    if (!ComputeSizes() || static_cast<SIZE_T>(m_nDibBytes) > blockBytes) return refuse();
    m_nXPelsPerMeter = m_pHeader->biXPelsPerMeter;
    m_nYPelsPerMeter = m_pHeader->biYPelsPerMeter;
    PlaceTables(block);
}

void TBitmap_Base::FillInfoHeader(BITMAPINFOHEADER* header) const {
    header->biSize = kInfoHeaderBytes;
    header->biWidth = m_nWidth;
    header->biHeight = m_nHeight;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(m_nBitCount);
    header->biCompression = m_bBitFields ? BI_BITFIELDS : BI_RGB;
    header->biSizeImage = static_cast<DWORD>(m_nImageBytes);
    header->biXPelsPerMeter = m_nXPelsPerMeter != 0 ? m_nXPelsPerMeter : kDefaultPelsPerMeter;
    header->biYPelsPerMeter = m_nYPelsPerMeter != 0 ? m_nYPelsPerMeter : kDefaultPelsPerMeter;
    header->biClrUsed = static_cast<DWORD>(m_nColors);
    header->biClrImportant = 0;
}

int TBitmap_Base::LoadFromPath(const char* path) {
    Release();
    Reset();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return errOpen;
    return LoadCommon(file, nullptr);
}

// Does not call Reset, which would set m_nStreamBase back to 0 and lose the caller's position in
// the file.
int TBitmap_Base::LoadFromFile(CFile& file, const char* options) {
    Release();
    return LoadCommon(file, options);
}

int TBitmap_Base::LoadCommon(CFile& file, const char* options) {
    try {
        // Must come first: it sets the sizes and counts that the allocation, header and table
        // placement below use.
        if (int code = ReadHeader(file, options)) return code;
        HGLOBAL dib = GlobalAlloc(GHND, static_cast<SIZE_T>(m_nDibBytes));
        auto* block = static_cast<BYTE*>(GlobalLock(dib));
        if (!block) {
            GlobalFree(dib);
            return errNoMemory;
        }
        // Stored before any further reading, so that Release or the destructor frees the block if
        // a read fails or throws.
        m_hDib = dib;
        m_pHeader = reinterpret_cast<BITMAPINFOHEADER*>(block);
        m_pBitmapInfo = reinterpret_cast<BITMAPINFO*>(block);
        FillInfoHeader(m_pHeader);
        PlaceTables(block);
        // ReadHeader leaves the file at the masks.
        if (m_bBitFields) file.Read(m_pMasks, kMaskBytes);
        if (m_nBitCount <= 8) {
            if (int code = ReadColorTable(file, m_pPalette)) return code;
        }
        m_bFreshBits = true;
        const int code = ReadBits(file, m_pBits);
        m_bFreshBits = false;
        return code;
    } catch (const CFileException&) {
        // The throw may have skipped the reset after ReadBits, and a flag left set would outlive
        // the fresh block.
        m_bFreshBits = false;
        // A failing device is reported like a file that cannot be read.
        return errOpen;
    }
}
