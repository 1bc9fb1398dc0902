/*
 * Fills a caller's palette and pixel buffers from a BMP file, guided by header fields that must be
 * set beforehand. Each reader seeks to its own place first, so neither depends on where the other
 * left the file. Pixels are checked for format and position, then expanded or copied, then
 * inverted if asked, and end up bottom-up.
 */
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "image/BmpFields.h"
#include "image/ByteReader.h"
#include "image/RleExpand.h"
#include "image/TDIB.h"

int _TDIB::ReadColorTable(CFile& file, RGBQUAD* table) {
    if (m_nBitCount > 8 || !table || m_nColors <= 0) return 0;
    if (m_nHeaderKind == kCoreHeader) {
        file.Seek(static_cast<LONGLONG>(m_nFileStart) + bmp::kFileHeaderBytes + bmp::kCoreHeaderBytes, CFile::begin);
        // Core palettes hold 3 bytes per colour, so they are widened to RGBQUAD here. The zero
        // fill makes entries a short file does not supply black.
        std::vector<BYTE> entries(static_cast<size_t>(m_nColors) * 3, 0);
        file.Read(entries.data(), static_cast<UINT>(entries.size()));
        for (int i = 0; i < m_nColors; ++i) {
            table[i] = RGBQUAD{entries[3 * i], entries[3 * i + 1], entries[3 * i + 2], 0};
        }
    } else {
        file.Seek(static_cast<LONGLONG>(m_nFileStart) + bmp::kFileHeaderBytes + m_nHeaderSize, CFile::begin);
        file.Read(table, static_cast<UINT>(m_nPaletteBytes));
    }
    // A two-colour picture is inverted by swapping its two palette entries; the pixel bits stay as
    // they are.
    if (m_nBitCount == 1 && m_bInvertPalette && m_nColors >= 2) std::swap(table[0], table[1]);
    return 0;
}

int _TDIB::ReadBits(CFile& file, BYTE* bits) {
    if (!bits) return errNoMemory;
    const bool core = m_nHeaderKind == kCoreHeader;
    const int compression = core ? static_cast<int>(BI_RGB) : m_nCompression;
    // Each compression belongs to its own pixel format; anything else would
    // lay the data out in rows of the wrong size.
    switch (compression) {
    case BI_RGB: break;
    case BI_RLE8:
        if (m_nBitCount != 8) return errCompression;
        break;
    case BI_RLE4:
        if (m_nBitCount != 4) return errCompression;
        break;
    case BI_BITFIELDS:
        if (m_nBitCount != 16 && m_nBitCount != 32) return errCompression;
        break;
    default: return errCompression;
    }

    // The pixels lie behind the headers and inside the file.
    const long long headersEnd = static_cast<long long>(m_nFileStart) + bmp::kFileHeaderBytes + m_nHeaderSize;
    // An offset equal to the file length passes here; an uncompressed picture then fails at the
    // short read below.
    if (m_nBitsOffset < headersEnd || static_cast<ULONGLONG>(m_nBitsOffset) > file.GetLength()) return errShortBits;
    file.Seek(m_nBitsOffset, CFile::begin);

    const bool runLength = compression == BI_RLE8 || compression == BI_RLE4;
    if (runLength) {
        // What the data leaves out is 0. A block just allocated zero-filled is
        // not cleared again: a small file claiming a large picture then costs
        // only the pages its runs reach.
        if (!(m_bFreshBits && bits == m_pBits)) std::memset(bits, 0, static_cast<size_t>(m_nImageBytes));
        ByteReader reader(file);
        // The expanders are told the row order and place the rows themselves, so FlipRows is
        // skipped for run-length data further down.
        if (compression == BI_RLE8) ExpandRle8(reader, bits, m_nWidth, m_nHeight, RowBytes(), m_bTopDown);
        else ExpandRle4(reader, bits, m_nWidth, m_nHeight, RowBytes(), m_bTopDown);
    } else if (file.Read(bits, static_cast<UINT>(m_nImageBytes)) < static_cast<UINT>(m_nImageBytes)) {
        return errShortBits;
    }

    if (m_bInvertBits) {
        std::transform(bits, bits + m_nImageBytes, bits, [](BYTE b) { return static_cast<BYTE>(~b); });
    }
    if (m_bTopDown && !runLength) FlipRows(bits);
    return 0;
}

void _TDIB::FlipRows(BYTE* bits) const {
    const size_t row = static_cast<size_t>(RowBytes());
    std::vector<BYTE> spare(row);
    // With 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays. A height of 0 or 1 swaps
    // nothing.
    for (int top = 0, bottom = m_nHeight - 1; top < bottom; ++top, --bottom) {
        BYTE* a = bits + static_cast<size_t>(top) * row;
        BYTE* b = bits + static_cast<size_t>(bottom) * row;
        std::copy(a, a + row, spare.data());
        std::copy(b, b + row, a);
        std::copy(spare.data(), spare.data() + row, b);
    }
}
