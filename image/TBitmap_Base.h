// A device-independent bitmap held as one packed DIB in a locked global
// memory block: 40-byte info header, the masks of a bit-field picture, the
// colour table and bottom-up pixel rows padded to 4 bytes. The image owns the
// block and frees it when released or destroyed. The reading and writing of
// BMP files is left to the derived class.
#pragma once

#include "platform/core/CFile.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/wingdi.h"

class TBitmap_Base {
public:
    TBitmap_Base();
    virtual ~TBitmap_Base();
    TBitmap_Base(const TBitmap_Base&) = delete;
    TBitmap_Base& operator=(const TBitmap_Base&) = delete;

    // Codes returned by the reading and writing operations (0 = success).
    enum : int {
        errNoMemory = 1,
        errSignature = 5,
        errZeroSize = 6,
        errShortBits = 7,
        errOpen = 8,
        errWrite = 9,
        errNoBlock = 10,
        errPlanes = 12,
        errBitCount = 13,
        errCompression = 15,
        errArrayIndex = 16,
    };

    virtual int ReadHeader(CFile& file, const char* options) = 0;
    virtual int ReadColorTable(CFile& file, RGBQUAD* table) = 0;
    virtual int ReadBits(CFile& file, BYTE* bits) = 0;
    virtual int WriteBmp(CFile& file, HGLOBAL dib) = 0;
    // Reads a BMP picture at m_nStreamBase of an open file.
    virtual int LoadFromFile(CFile& file, const char* options);
    virtual int LoadFromPath(const char* path);

    void Reset();
    void Release();
    // Takes ownership of a packed DIB block. A block that is not a drawable
    // DIB of the size it claims is freed and the image stays empty.
    void AttachDib(HGLOBAL dib);
    // False (and all three sizes 0) when a size does not fit an int.
    bool ComputeSizes();
    static int ColorsForBitCount(WORD bitCount);
    int RowBytes() const;
    bool IsEmpty() const { return m_hDib == nullptr; }

    int m_nColors;
    int m_nWidth;
    int m_nHeight;
    int m_nBitCount;
    int m_nHeaderSize;
    int m_nFileSize;
    int m_nImageBytes;
    int m_nPaletteBytes;
    int m_nDibBytes;
    int m_nXPelsPerMeter;
    int m_nYPelsPerMeter;
    DWORD* m_pMasks;
    BOOL m_bBitFields;
    int m_nStreamBase;
    BITMAPINFOHEADER* m_pHeader;
    BYTE* m_pBits;
    RGBQUAD* m_pPalette;
    HGLOBAL m_hDib;
    BITMAPINFO* m_pBitmapInfo;

protected:
    int LoadCommon(CFile& file, const char* options);
    // True only while LoadCommon reads the pixels into the zero-filled block
    // it has just allocated, so the reader need not clear them again.
    bool m_bFreshBits = false;
    // Writes the 40-byte header of the block from the image's fields.
    void FillInfoHeader(BITMAPINFOHEADER* header) const;
    // Points masks, colour table and pixels into the locked block.
    void PlaceTables(BYTE* block);
};

// Whole sizes of a picture computed without overflow; false when any of them
// does not fit an int.
struct DibSizes {
    long long rowBytes = 0;
    long long imageBytes = 0;
    long long paletteBytes = 0;
    long long dibBytes = 0;
};
bool ComputeDibSizes(long long width, long long height, int bitCount, long long colors, bool bitFields,
                     DibSizes& sizes);
