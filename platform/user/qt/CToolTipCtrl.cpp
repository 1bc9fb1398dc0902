/*
 * Shows tips for areas of windows through Qt's single tooltip window. Mouse messages come in
 * through RelayEvent, which finds the tool under the pointer and makes it pending; the timer then
 * turns the pending tool into the shown one, and Hide drops both. Pending and shown tools are kept
 * as window and id, not as pointers, because adding to the tool list can move its elements. A list
 * of the living controls lets a pointer leave reach those concerned with that window.
 */
#include "CToolTipCtrl.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include "qt/HostedWidget.h"
#include "qt/WidgetAccess.h"

namespace {
std::vector<CToolTipCtrl*>& LiveTips() {
    static std::vector<CToolTipCtrl*> tips;
    return tips;
}
}  // namespace

CToolTipCtrl::CToolTipCtrl() { LiveTips().push_back(this); }

CToolTipCtrl::~CToolTipCtrl() {
    // Off the list first, so that a later pointer leave cannot reach a destroyed control.
    std::erase(LiveTips(), this);
    if (m_shown.wnd) QToolTip::hideText();
}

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
    // Without a rectangle the tool gets the client area as it is now; a later resize needs
    // SetToolRect.
    if (toolRect) rect = *toolRect;
    else wnd->GetClientRect(&rect);
    // Window and id together identify a tool: adding the pair again replaces its text and area.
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
    if (FindTool(m_shown) == tool) {
        m_shownText = tool->text;
        // Qt may have taken the tip down by itself while m_shown still names the tool; then only
        // the recorded text changes.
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
    if (msg->message != WM_MOUSEMOVE && msg->message != WM_LBUTTONDOWN && msg->message != WM_RBUTTONDOWN &&
        msg->message != WM_MBUTTONDOWN)
        return;
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (!target) return;
    // A relayed message is in the coordinates of the window it went to.
    for (const Tool& tool : m_tools) {
        // Taken afresh for each tool, since the conversion below overwrites it.
        POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        if (tool.wnd != target) {
            target->ClientToScreen(&point);
            tool.wnd->ScreenToClient(&point);
        }
        if (!tool.rect.PtInRect(point)) continue;
        if (msg->message != WM_MOUSEMOVE) {
            // A press also forgets the shown tool, so the next move over it starts a new delay.
            Hide();
            return;
        }
        tool.wnd->ClientToScreen(&point);
        if (FindTool(m_shown) == &tool) return;
        if (FindTool(m_pending) != &tool) {
            // Must come before the new key is set, because Hide clears m_pending and stops the
            // timer.
            Hide();
            m_pending = ToolKey{tool.wnd, tool.id};
            SetTimer(1, kInitialDelayMs, nullptr);
        }
        // Further moves inside the tool update the place but do not restart the delay: the tip
        // appears where the pointer was last.
        m_pendingPoint = point;
        return;
    }
    Hide();
}

void CToolTipCtrl::OnTimer(UINT_PTR id) {
    // A timer repeats until killed, and the delay is wanted once.
    KillTimer(id);
    const Tool* tool = FindTool(m_pending);
    m_pending = ToolKey{};
    if (tool && m_active) Show(*tool, m_pendingPoint);
}

const MessageMap* CToolTipCtrl::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnMessage<WM_TIMER, &CToolTipCtrl::OnTimer>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

void CToolTipCtrl::Show(const Tool& tool, POINT screenPoint) {
    m_shown = ToolKey{tool.wnd, tool.id};
    m_shownText = tool.text;
    // Asks for a place 20 pixels below the pointer: (100, 50) gives (100, 70).
    QToolTip::showText(QPoint(screenPoint.x, screenPoint.y + 20), QString::fromStdString(tool.text),
                       platform::qt::WidgetOf(tool.wnd));
}

void CToolTipCtrl::Hide() {
    if (m_pending.wnd) KillTimer(1);
    m_pending = ToolKey{};
    if (m_shown.wnd) QToolTip::hideText();
    m_shown = ToolKey{};
    m_shownText.clear();
}

std::string CToolTipCtrl::GetShownText() const { return m_shownText; }

std::string CToolTipCtrl::GetToolText(CWnd* wnd, UINT_PTR toolId) const {
    for (const Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == toolId) return tool.text;
    return {};
}

void CToolTipCtrl::PointerLeftWindow(CWnd* wnd) {
    for (CToolTipCtrl* tip : LiveTips())
        if (tip->m_shown.wnd == wnd || tip->m_pending.wnd == wnd) tip->Hide();
}

namespace platform::qt {
void NotifyPointerLeft(QWidget* widget) {
    if (CWnd* wnd = WindowOf(widget)) CToolTipCtrl::PointerLeftWindow(wnd);
}
}  // namespace platform::qt
