#include "image/TDIB.h"

#include <algorithm>
#include <climits>

#include "image/BmpFields.h"
#include "image/BmpOptions.h"
#include "platform/core/DibLimits.h"

_TDIB::_TDIB(HGLOBAL dib) { AttachDib(dib); }

namespace {

bool IsAcceptedInfoHeaderSize(DWORD size) {
    // Windows 3 and OS/2 2.x headers, and the 108- and 124-byte headers that
    // Windows writes today (their colour-space part is not needed to draw).
    return (size >= 16 && size <= 64 && size % 4 == 0) || size == 42 || size == 46 || size == 108 || size == 124;
}

bool IsInfoBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

bool IsCoreBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

}  // namespace

int _TDIB::ReadHeader(CFile& file, const char* options) {
    m_bInvertPalette = HasOption(options, "inv") >= 0 ? TRUE : FALSE;
    m_bInvertBits = HasOption(options, "invb") >= 0 ? TRUE : FALSE;
    m_bTopDown = false;

    file.Seek(m_nStreamBase, CFile::begin);
    WORD signature = bmp::ReadWord(file);
    if (signature == bmp::kSignatureBA) {
        if (int code = WalkBitmapArray(file, options)) return code;
        file.Seek(12, CFile::current);
        signature = bmp::ReadWord(file);
    }
    if (signature != bmp::kSignatureBM) return errSignature;

    const ULONGLONG fileStart = file.GetPosition() - 2;
    const DWORD fileSize = bmp::ReadDword(file);
    bmp::ReadWord(file);
    bmp::ReadWord(file);
    const long long bitsOffset = static_cast<long long>(m_nStreamBase) + bmp::ReadDword(file);
    const DWORD headerSize = bmp::ReadDword(file);
    if (fileStart > INT_MAX || bitsOffset > INT_MAX) return errNoMemory;
    m_nFileStart = static_cast<int>(fileStart);
    m_nBitsOffset = static_cast<int>(bitsOffset);
    m_nFileSize = static_cast<int>(std::min<DWORD>(fileSize, INT_MAX));

    if (headerSize == bmp::kCoreHeaderBytes) {
        m_nHeaderSize = bmp::kCoreHeaderBytes;
        return ReadCoreHeader(file);
    }
    // A header of any other size cannot be told from a foreign file.
    if (!IsAcceptedInfoHeaderSize(headerSize)) return errSignature;
    m_nHeaderSize = static_cast<int>(headerSize);
    return ReadInfoHeader(file, headerSize);
}

int _TDIB::WalkBitmapArray(CFile& file, const char* options) {
    const int index = OptionNumber(options, "index=", 0);
    // Each entry must lie further on than the one before: a chain that loops
    // or goes backwards would otherwise never end.
    long long entry = 0;
    for (int n = 0; n < index; ++n) {
        bmp::ReadDword(file);
        const DWORD next = bmp::ReadDword(file);
        if (next == 0 || next <= entry) return errArrayIndex;
        entry = next;
        file.Seek(static_cast<LONGLONG>(m_nStreamBase) + next, CFile::begin);
        if (bmp::ReadWord(file) != bmp::kSignatureBA) return errSignature;
    }
    return 0;
}

int _TDIB::ReadCoreHeader(CFile& file) {
    const int width = bmp::ReadWord(file);
    const int height = bmp::ReadWord(file);
    const int planes = bmp::ReadWord(file);
    const int bits = bmp::ReadWord(file);
    if (width == 0 || height == 0) return errZeroSize;
    if (planes != 1) return errPlanes;
    if (!IsCoreBitCount(bits)) return errBitCount;
    if (!DibFitsPixelBound(width, height)) return errNoMemory;

    m_nWidth = width;
    m_nHeight = height;
    m_nBitCount = bits;
    m_bWinHeader = FALSE;
    m_nHeaderKind = kCoreHeader;
    m_nColors = ColorsForBitCount(static_cast<WORD>(bits));
    m_nClrUsed = m_nColors;
    m_nCompression = 0;
    m_bBitFields = FALSE;
    return ComputeSizes() ? 0 : errNoMemory;
}

int _TDIB::ReadInfoHeader(CFile& file, DWORD headerSize) {
    const LONG width = bmp::ReadLong(file);
    const LONG height = bmp::ReadLong(file);
    const int planes = bmp::ReadWord(file);
    const int bits = bmp::ReadWord(file);
    const DWORD compression = headerSize > 16 ? bmp::ReadDword(file) : 0;
    if (headerSize > 20) bmp::ReadDword(file);
    const LONG xPels = headerSize > 24 ? bmp::ReadLong(file) : 0;
    const LONG yPels = headerSize > 28 ? bmp::ReadLong(file) : 0;
    const bool hasColorsUsed = headerSize > 32;
    DWORD colorsUsed = hasColorsUsed ? bmp::ReadDword(file) : 0;

    // A negative height marks rows stored top-down; INT_MIN has no positive twin.
    if (width <= 0 || height == 0 || height == INT_MIN) return errZeroSize;
    if (planes != 1) return errPlanes;
    if (!IsInfoBitCount(bits)) return errBitCount;
    // Refused before any block is taken: such a picture could never be drawn.
    if (!DibFitsPixelBound(width, height < 0 ? -static_cast<long long>(height) : height)) return errNoMemory;

    // Without a stated count a palette picture has its full table; a
    // true-colour picture has none (two to the 16th and more is no table).
    if ((!hasColorsUsed || colorsUsed == 0) && bits < 16) colorsUsed = 1u << bits;
    m_nClrUsed = static_cast<int>(std::min<DWORD>(colorsUsed, INT_MAX));
    // The table never holds more entries than the pixels can address (256 at most).
    const DWORD tableLimit = bits <= 8 ? (1u << bits) : 256u;
    m_nColors = static_cast<int>(std::min(colorsUsed, tableLimit));

    m_bTopDown = height < 0;
    m_nWidth = width;
    m_nHeight = height < 0 ? -height : height;
    m_nBitCount = bits;
    m_bWinHeader = headerSize == bmp::kInfoHeaderBytes ? TRUE : FALSE;
    m_nHeaderKind = kInfoHeader;
    m_nXPelsPerMeter = xPels;
    m_nYPelsPerMeter = yPels;
    m_nCompression = static_cast<int>(std::min<DWORD>(compression, INT_MAX));
    m_bBitFields = compression == BI_BITFIELDS ? TRUE : FALSE;
    if (!ComputeSizes()) return errNoMemory;

    // The masks follow the first 40 bytes of the header (inside the longer headers).
    if (m_bBitFields) {
        const DWORD maskOffset = headerSize < bmp::kInfoHeaderBytes ? headerSize : bmp::kInfoHeaderBytes;
        file.Seek(static_cast<LONGLONG>(m_nFileStart) + bmp::kFileHeaderBytes + maskOffset, CFile::begin);
    }
    return 0;
}
