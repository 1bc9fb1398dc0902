// A window of the planning dialog that paints one drawing (the sensitivity
// table, the tornado chart, the comparison) on white, over the area of a
// placeholder control of the template. It keeps the drawing's cells as last
// laid out, so that a change paints only the cells it changed.
#pragma once

#include <functional>
#include <optional>

#include "planning/DrawingCells.h"
#include "platform/user/window/CWnd.h"

class CPlanningDrawing : public CWnd {
public:
    // Lays the drawing out in the window's client area; it reads what it
    // shows when called, so Refresh is all a change needs.
    using Layout = std::function<DrawingCells(CDC& dc, const CRect& area)>;

    explicit CPlanningDrawing(Layout layout) : m_layout(std::move(layout)) {}

    // Takes the place of the dialog's control `id`, which goes.
    BOOL ReplaceControl(CWnd* dialog, int id);
    // Lays the drawing out again and marks what changed for painting: the
    // cells that paint otherwise, all of it when the cells moved.
    void Refresh();

protected:
    const MessageMap* GetMessageMap() const override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

private:
    const DrawingCells& CellsFor(CDC& dc, const CRect& client);

    Layout m_layout;
    std::optional<DrawingCells> m_cells;
    CRect m_laidOutIn;
};

// The character height the window's drawings use: the dialog font's.
constexpr int kPlanningFontHeight = 11;
