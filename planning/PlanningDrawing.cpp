#include "planning/PlanningDrawing.h"

#include "platform/user/window/CPaintDC.h"

BOOL CPlanningDrawing::ReplaceControl(CWnd* dialog, int id) {
    CWnd* placeholder = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!placeholder) return FALSE;
    CRect area;
    placeholder->GetWindowRect(&area);
    dialog->ScreenToClient(&area);
    placeholder->DestroyWindow();
    return Create("STATIC", "", WS_CHILD | WS_VISIBLE, area, dialog, static_cast<UINT>(id));
}

void CPlanningDrawing::Refresh() {
    if (m_hWnd) Invalidate(FALSE);
}

const MessageMap* CPlanningDrawing::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnMessage<WM_PAINT, &CPlanningDrawing::OnPaint>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

void CPlanningDrawing::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    if (m_painter) m_painter(dc, client);
}
