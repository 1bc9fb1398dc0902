// A device context: the framework's drawing surface with GDI's semantics.
// Shapes are aliased so every pixel has an exact colour; Rectangle and Ellipse
// leave out their right and bottom edges, LineTo leaves out its end pixel,
// Pie runs counter-clockwise from its first radial point to its second.
//
// A context starts with a black pen of width 1, a white brush, the system font,
// opaque background mode, a white background and black text. Selecting an
// object returns the one it replaces; select that back before the object you
// selected goes out of scope, or let a SelectionGuard do it (SelectionGuard.h).
//
// A plain CDC draws nothing: it measures text and answers device questions for
// the screen. CPaintDC paints a window, platform::qt::ImageDC an image.
#pragma once

#include <memory>

#include "platform/core/CString.h"
#include "platform/core/GdiTypes.h"
#include "platform/gdi/wingdi.h"

class CGdiObject;
class CPen;
class CBrush;
class CFont;

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }

    // Selection: each returns the previously selected object, or null (and
    // changes nothing) when the object given was never created.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;

    // Saves selections, modes, colours and position; RestoreDC takes a level
    // from SaveDC or a negative count back from the newest.
    int SaveDC();
    BOOL RestoreDC(int savedDC);

    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;

    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rect);
    BOOL Polygon(const POINT* points, int count);
    BOOL Pie(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
    BOOL Pie(const RECT* rect, POINT start, POINT end);
    void FillSolidRect(const RECT* rect, COLORREF color);
    void DrawFocusRect(const RECT* rect);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }

    // Text: (x, y) is the top left of the text cell; text is UTF-8.
    BOOL TextOut(int x, int y, const CString& text);
    BOOL TextOut(int x, int y, const char* text, int byteCount);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* widths = nullptr);
    int DrawText(const CString& text, RECT* rect, UINT format);
    int DrawText(const char* text, int byteCount, RECT* rect, UINT format);  // byteCount -1: up to the NUL
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(const char* text, int byteCount) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    int GetDeviceCaps(int index) const;

    // Whether any part of the rectangle lies in the clip region: while a window
    // paints, the part of it marked for painting; on an image or a page, all
    // of it (on a screen scaled by a fraction, with what touches it: they can
    // share a device pixel). Drawing code skips what would land outside. A
    // context that draws nothing shows nothing.
    BOOL RectVisible(const RECT* rect) const;

    // Moves the drawing's origin to (x, y) in device units; returns the old origin.
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;

    // The native side, for the layer's own code (platform/gdi/qt/DCImpl.h).
    struct Impl;
    Impl& Native() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

// Win32 spellings of the text measurement, for code that works on handles.
BOOL GetTextExtentPoint32(HDC dc, const char* text, int byteCount, SIZE* size);
