// The system's image: a packed DIB taken from the JPEG loader, or read from a
// Windows or OS/2 BMP file (one picture of an OS/2 bitmap array too), and
// written back as a BMP file.
#pragma once

#include "image/TBitmap_Base.h"

class _TDIB : public TBitmap_Base {
public:
    // Takes ownership of the block; a null handle gives an empty image.
    explicit _TDIB(HGLOBAL dib = nullptr);

    int ReadHeader(CFile& file, const char* options) override;
    int ReadColorTable(CFile& file, RGBQUAD* table) override;
    int ReadBits(CFile& file, BYTE* bits) override;
    int WriteBmp(CFile& file, HGLOBAL dib) override;

    int m_nFileStart = 0;
    BOOL m_bWinHeader = FALSE;
    int m_nCompression = 0;
    int m_nClrUsed = 0;
    int m_nBitsOffset = 0;
    BOOL m_bInvertPalette = FALSE;
    BOOL m_bInvertBits = FALSE;
    WORD m_nHeaderKind = 0;

    enum : WORD { kCoreHeader = 1, kInfoHeader = 2 };

private:
    int ReadInfoHeader(CFile& file, DWORD headerSize);
    int ReadCoreHeader(CFile& file);
    int WalkBitmapArray(CFile& file, const char* options);
    // Rows stored top-down in the file are turned into the bottom-up order.
    void FlipRows(BYTE* bits) const;

    bool m_bTopDown = false;
};
