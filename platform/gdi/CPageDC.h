// A device context on pages: a printer's or a document's. Every page is drawn
// between StartPage and EndPage, all of them between StartDoc and EndDoc.
//
// A page is measured at 96 units per inch, as the screen is, whatever the
// device's own resolution, so fonts and pens keep the sizes they have on the
// screen. GetDeviceCaps gives the printable area (HORZRES, VERTRES), the sheet
// (PHYSICALWIDTH, PHYSICALHEIGHT) and where the printable area lies on it
// (PHYSICALOFFSETX, PHYSICALOFFSETY) in these units; (0, 0) is the printable
// area's top left.
#pragma once

#include "platform/gdi/CDC.h"

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    const char* lpszDocName = nullptr;
    // A file to print into instead of the device; null for the device itself.
    const char* lpszOutput = nullptr;
};

constexpr int SP_ERROR = -1;

class CPageDC : public CDC {
public:
    // Each returns a positive value, or SP_ERROR (or 0) when the device refuses.
    virtual int StartDoc(const DOCINFO* info) = 0;
    virtual int StartPage() = 0;
    virtual int EndPage() = 0;
    virtual int EndDoc() = 0;
    // Ends the document without finishing it.
    virtual int AbortDoc() = 0;
};
