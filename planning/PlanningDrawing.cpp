/*
 * Painting and refreshing share one cached layout: CellsFor calls the layout function only when no
 * cells are kept or the client area differs from the one they were laid out in. Refresh replaces
 * that cache and invalidates what differs, so the paint that follows can reuse the cells just
 * computed. Until ReplaceControl has created the window, Refresh does nothing.
 */
#include "planning/PlanningDrawing.h"

#include "platform/user/window/CPaintDC.h"

// The area has to be read before the placeholder is destroyed; the new window takes over its id,
// so the dialog can still find it by that id.
BOOL CPlanningDrawing::ReplaceControl(CWnd* dialog, int id) {
    CWnd* placeholder = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!placeholder) return FALSE;
    CRect area;
    placeholder->GetWindowRect(&area);
    dialog->ScreenToClient(&area);
    placeholder->DestroyWindow();
    return Create("STATIC", "", WS_CHILD | WS_VISIBLE, area, dialog, static_cast<UINT>(id));
}

const DrawingCells& CPlanningDrawing::CellsFor(CDC& dc, const CRect& client) {
    if (!m_cells || !(m_laidOutIn == client)) {
        m_cells = m_layout ? m_layout(dc, client) : DrawingCells{};
        m_laidOutIn = client;
    }
    return *m_cells;
}

void CPlanningDrawing::Refresh() {
    if (!m_hWnd) return;
    // A hidden window lays itself out when it is shown and paints.
    if (!IsWindowVisible()) {
        m_cells.reset();
        return;
    }
    CRect client;
    GetClientRect(&client);
    std::optional<DrawingCells> before = std::move(m_cells);
    const bool sameArea = m_laidOutIn == client;
    // A moved-from optional still holds a value, so without this reset CellsFor could hand back
    // the emptied cells. sameArea is taken before because CellsFor overwrites m_laidOutIn.
    m_cells.reset();
    CDC measure;
    const DrawingCells& after = CellsFor(measure, client);
    const std::optional<std::vector<CRect>> changed = before && sameArea ? ChangedCells(*before, after) : std::nullopt;
    if (!changed) {
        Invalidate(FALSE);
        return;
    }
    for (const CRect& cell : *changed) InvalidateRect(&cell, FALSE);
}

const MessageMap* CPlanningDrawing::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnMessage<WM_PAINT, &CPlanningDrawing::OnPaint>(),
        OnMessage<WM_ERASEBKGND, &CPlanningDrawing::OnEraseBkgnd>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

BOOL CPlanningDrawing::OnEraseBkgnd(CDC* dc) {
    if (!dc) return FALSE;
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    return TRUE;
}

void CPlanningDrawing::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    PaintCells(dc, CellsFor(dc, client));
}
