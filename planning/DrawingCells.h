// A drawing of the planning window as cells: each cell a rectangle that holds
// every pixel it paints, with the steps that paint it. Laid out once, the
// cells paint a window, a page or a picture; comparing two layouts tells a
// window which rectangles a change needs painted again.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"

struct CellMark {
    enum class Kind { Fill, Line, Text };
    Kind kind = Kind::Fill;
    // Fill: the rectangle; Line: from (left, top) to (right, bottom), without
    // its end pixel; Text: the box DrawText places the text in.
    CRect rect;
    COLORREF color = RGB(0, 0, 0);
    CString text;
    UINT format = 0;
    bool bold = false;

    bool operator==(const CellMark&) const = default;
};

struct DrawingCell {
    CRect bounds;
    std::vector<CellMark> marks;

    bool operator==(const DrawingCell&) const = default;
};

// The cells of one drawing, painted in their order, in black text on the
// label font (`bold` marks in the legend font) of `fontHeight`.
struct DrawingCells {
    int fontHeight = 0;
    std::vector<DrawingCell> cells;

    // Starts a cell over `bounds`.
    DrawingCell& Add(const CRect& bounds);
    void AddFill(const CRect& rect, COLORREF color);
    void AddLine(int fromX, int fromY, int toX, int toY, COLORREF color);
    // A single line of text in `rect`, laid out by DrawText's `format` with
    // the context's selected font. Where it fits `rect` with room to spare for
    // its ink, it is drawn unclipped; otherwise clipped to `rect`, which then
    // becomes part of the cell.
    void AddText(CDC& dc, const CString& text, const CRect& rect, UINT format, bool bold = false);
    // The same for a text measured already: `extent` is what GetTextExtent
    // gives for it in the font it is drawn in.
    void AddText(const CString& text, const CSize& extent, const CRect& rect, UINT format, bool bold = false);
    // Text of several lines, always clipped to `rect`.
    void AddClippedText(const CString& text, const CRect& rect, UINT format);

    bool operator==(const DrawingCells&) const = default;
};

// Paints the cells the context's clip region shows.
void PaintCells(CDC& dc, const DrawingCells& drawing);

// Where `after` differs from `before`: rectangles that hold every cell that
// paints otherwise and no text of a cell that stays, or nothing when the
// cells themselves moved (all must be painted).
std::optional<std::vector<CRect>> ChangedCells(const DrawingCells& before, const DrawingCells& after);
