#include "CToolTipCtrl.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include "qt/WidgetAccess.h"

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() { Hide(); }

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    // The tip itself is Qt's tooltip window; this window only anchors the control.
    return CWnd::Create("TOOLTIP", "", 0, CRect(0, 0, 0, 0), parent, 0);
}

CToolTipCtrl::Tool* CToolTipCtrl::FindTool(CWnd* wnd, UINT_PTR id) {
    for (Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == id) return &tool;
    return nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* toolRect, UINT_PTR toolId) {
    if (!wnd) return FALSE;
    CRect rect;
    if (toolRect) rect = *toolRect;
    else wnd->GetClientRect(&rect);
    if (Tool* existing = FindTool(wnd, toolId)) {
        existing->text = text ? text : "";
        existing->rect = rect;
        return TRUE;
    }
    m_tools.push_back(Tool{wnd, toolId, text ? text : "", rect});
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* wnd, UINT_PTR toolId) {
    Tool* tool = FindTool(wnd, toolId);
    if (!tool) return;
    tool->text = text ? text : "";
    if (m_shown == tool) {
        m_shownText = tool->text;
        if (QToolTip::isVisible()) QToolTip::showText(QCursor::pos(), QString::fromStdString(tool->text));
    }
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR toolId, const RECT* rect) {
    if (Tool* tool = FindTool(wnd, toolId); tool && rect) tool->rect = *rect;
}

void CToolTipCtrl::Activate(BOOL activate) {
    m_active = activate != FALSE;
    if (!m_active) Hide();
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
    if (!msg || !m_active) return;
    if (msg->message != WM_MOUSEMOVE && msg->message != WM_LBUTTONDOWN && msg->message != WM_RBUTTONDOWN) return;
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (!target) return;
    // A relayed message is in the coordinates of the window it went to.
    for (const Tool& tool : m_tools) {
        POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        if (tool.wnd != target) {
            target->ClientToScreen(&point);
            tool.wnd->ScreenToClient(&point);
        }
        if (tool.rect.PtInRect(point)) {
            if (msg->message != WM_MOUSEMOVE) {
                Hide();
                return;
            }
            tool.wnd->ClientToScreen(&point);
            Show(&tool, point);
            return;
        }
    }
    Hide();
}

void CToolTipCtrl::Show(const Tool* tool, POINT screenPoint) {
    if (m_shown == tool && m_shownText == tool->text) return;
    m_shown = tool;
    m_shownText = tool->text;
    QToolTip::showText(QPoint(screenPoint.x, screenPoint.y + 20), QString::fromStdString(tool->text),
                       platform::qt::WidgetOf(tool->wnd));
}

void CToolTipCtrl::Hide() {
    if (m_shown) QToolTip::hideText();
    m_shown = nullptr;
    m_shownText.clear();
}

std::string CToolTipCtrl::GetShownText() const { return m_shownText; }

std::string CToolTipCtrl::GetToolText(CWnd* wnd, UINT_PTR toolId) const {
    for (const Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == toolId) return tool.text;
    return {};
}
