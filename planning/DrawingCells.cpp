/*
 * Collects fills, lines and texts into cells, paints them, and works out which areas differ
 * between two such drawings. Adding a mark widens its cell where needed, so the cell's bounds
 * cover what the mark paints; painting relies on this to skip cells outside the clip region, and
 * comparing relies on it to name areas by cell. Marks go to the cell added last, so a cell must
 * exist before the first mark. Texts are measured while laying out, and the painter has to use the
 * same fonts for those extents to hold.
 */
#include "planning/DrawingCells.h"

#include <algorithm>

#include "chart/ChartFonts.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/DCStateGuard.h"
#include "platform/gdi/SelectionGuard.h"

namespace {

// How far hinting and smoothing may put ink beside a text's measured box.
constexpr int kInkMargin = 2;

// Touching edges still count as contained.
bool Contains(const CRect& outer, const CRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Rectangles that merely share an edge do not intersect, so a changed cell can be repainted right
// beside a kept one. An empty rectangle intersects nothing.
bool Intersect(const CRect& a, const CRect& b) {
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

CRect Union(const CRect& a, const CRect& b) {
    // An empty rectangle adds nothing, which is what lets a cell begun with CRect() grow from its
    // marks alone.
    if (a.IsRectEmpty()) return b;
    if (b.IsRectEmpty()) return a;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// Where DrawText puts a single line `width` wide in `rect`, across.
CRect TextBox(const CRect& rect, UINT format, int width, int height) {
    // In a box from 100 to 200, a text 40 wide runs from 130 to 170 centred and from 160 to 200 on
    // the right. A text wider than its box starts left of it: 140 wide and centred, it begins at
    // 80.
    long long left = rect.left;
    if (format & DT_CENTER) left = rect.left + (static_cast<long long>(rect.Width()) - width) / 2;
    else if (format & DT_RIGHT) left = static_cast<long long>(rect.right) - width;
    return CRect(static_cast<LONG>(left), rect.top, static_cast<LONG>(left + width), rect.top + height);
}

void PaintMark(CDC& dc, const CellMark& mark, CFont& bold) {
    switch (mark.kind) {
    case CellMark::Kind::Fill: dc.FillSolidRect(&mark.rect, mark.color); return;
    case CellMark::Kind::Line: {
        CPen pen(PS_SOLID, 1, mark.color);
        // The guard comes after the pen, so it goes first and the pen is no longer selected when
        // it is deleted.
        SelectionGuard usePen(dc, pen);
        dc.MoveTo(mark.rect.left, mark.rect.top);
        dc.LineTo(mark.rect.right, mark.rect.bottom);
        return;
    }
    case CellMark::Kind::Text: {
        // DrawText takes a rectangle it may change, so it gets a copy and the mark stays as laid
        // out.
        CRect box = mark.rect;
        // The label font is already selected by PaintCells; bold is selected just for the marks
        // that need it.
        if (!mark.bold) {
            dc.DrawText(mark.text, &box, mark.format);
            return;
        }
        SelectionGuard useBold(dc, bold);
        dc.DrawText(mark.text, &box, mark.format);
        return;
    }
    }
}

}  // namespace

DrawingCell& DrawingCells::Add(const CRect& bounds) {
    cells.push_back(DrawingCell{bounds, {}});
    // The reference holds until the next Add, which may move the cells in memory.
    return cells.back();
}

void DrawingCells::AddFill(const CRect& rect, COLORREF color) {
    DrawingCell& cell = cells.back();
    cell.marks.push_back(CellMark{CellMark::Kind::Fill, rect, color, {}, 0, false});
    cell.bounds = Union(cell.bounds, rect);
}

void DrawingCells::AddLine(int fromX, int fromY, int toX, int toY, COLORREF color) {
    DrawingCell& cell = cells.back();
    cell.marks.push_back(CellMark{CellMark::Kind::Line, CRect(fromX, fromY, toX, toY), color, {}, 0, false});
    // The extra unit gives a straight line an area: from (10, 20) to (110, 20) it becomes 10, 20,
    // 111, 21. Without it the height would be 0 and Union would ignore the line as empty.
    cell.bounds = Union(cell.bounds, CRect(std::min(fromX, toX), std::min(fromY, toY), std::max(fromX, toX) + 1,
                                           std::max(fromY, toY) + 1));
}

void DrawingCells::AddText(CDC& dc, const CString& text, const CRect& rect, UINT format, bool bold) {
    AddText(text, dc.GetTextExtent(text), rect, format, bold);
}

void DrawingCells::AddText(const CString& text, const CSize& extent, const CRect& rect, UINT format, bool bold) {
    DrawingCell& cell = cells.back();
    CRect inked = TextBox(rect, format, extent.cx, extent.cy);
    // Right-aligned in a box from 100 to 200, a text 40 wide has ink from 158 to 202 and is
    // clipped; centred, it has 128 to 172 and is not.
    inked.left -= kInkMargin;
    inked.right += kInkMargin;
    // TextBox places the text across only. Its height is tested by itself below, so the box's own
    // top and bottom stand in here.
    inked.top = rect.top;
    inked.bottom = rect.bottom;
    // Clipping cuts the edge of the ink of text flush with its box, so only
    // text with room to spare goes unclipped.
    const bool fits = extent.cy <= rect.Height() && Contains(rect, inked) && Contains(cell.bounds, inked);
    if (fits) format |= DT_NOCLIP;
    else cell.bounds = Union(cell.bounds, rect);
    cell.marks.push_back(CellMark{CellMark::Kind::Text, rect, RGB(0, 0, 0), text, format, bold});
}

void DrawingCells::AddClippedText(const CString& text, const CRect& rect, UINT format) {
    DrawingCell& cell = cells.back();
    cell.marks.push_back(CellMark{CellMark::Kind::Text, rect, RGB(0, 0, 0), text, format & ~DT_NOCLIP, false});
    cell.bounds = Union(cell.bounds, rect);
}

void PaintCells(CDC& dc, const DrawingCells& drawing) {
    CFont font, bold;
    CreateLabelFont(font, -drawing.fontHeight);
    CreateLegendFont(bold, -drawing.fontHeight);
    DCStateGuard keepState(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    SelectionGuard useFont(dc, font);
    for (const DrawingCell& cell : drawing.cells) {
        // Skipping whole cells is what makes repainting a small area cheap.
        if (!dc.RectVisible(&cell.bounds)) continue;
        for (const CellMark& mark : cell.marks) PaintMark(dc, mark, bold);
    }
}

std::optional<std::vector<CRect>> ChangedCells(const DrawingCells& before, const DrawingCells& after) {
    // nullopt asks for a full repaint, while an empty list means that nothing changed.
    if (before.fontHeight != after.fontHeight || before.cells.size() != after.cells.size()) return std::nullopt;
    std::vector<CRect> changed, keep;
    for (size_t i = 0; i < after.cells.size(); ++i) {
        const DrawingCell &was = before.cells[i], &is = after.cells[i];
        if (!(was.bounds == is.bounds)) return std::nullopt;
        if (!(was.marks == is.marks)) changed.push_back(is.bounds);
        else if (std::any_of(is.marks.begin(), is.marks.end(),
                             [](const CellMark& mark) { return mark.kind == CellMark::Kind::Text; }))
            keep.push_back(is.bounds);
    }
    // Changed cells side by side go as one rectangle where it covers no text
    // that stays: a window clipped to one rectangle draws text much faster
    // than one clipped to many.
    auto coversKept = [&](const CRect& area) {
        return std::any_of(keep.begin(), keep.end(), [&](const CRect& kept) { return Intersect(area, kept); });
    };
    std::vector<CRect> groups;
    // Each changed cell joins the first group it can share a rectangle with. If cells at 0 to 10
    // and 20 to 30 changed in one row and the text between them stays, they remain two groups.
    for (const CRect& cell : changed) {
        auto joined = std::find_if(groups.begin(), groups.end(),
                                   [&](const CRect& group) { return !coversKept(Union(group, cell)); });
        if (joined == groups.end()) groups.push_back(cell);
        else *joined = Union(*joined, cell);
    }
    // Groups that have grown may now fit together, so pairs are tried again. The search restarts
    // after each merge because the erase shifts the indices; it ends because each merge leaves one
    // group fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < groups.size() && !merged; ++a)
            for (size_t b = a + 1; b < groups.size() && !merged; ++b)
                if (!coversKept(Union(groups[a], groups[b]))) {
                    groups[a] = Union(groups[a], groups[b]);
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
    }
    return groups;
}
