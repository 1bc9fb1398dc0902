/*
 * Turns relayed mouse messages into a tip whose tool is pending, shown or popped, each state held
 * as a key. RelayEvent finds the tool under the pointer and PointerInTool starts the initial
 * timer; Show then moves the pending tool to shown and starts the auto-pop timer, which hides the
 * tip and marks the tool popped. Hide stops both timers and clears pending and shown but leaves
 * popped alone, so its callers reset that where needed. Nothing shows until Activate has been
 * called with a true value.
 */
#include "platform/user/controls/CToolTipCtrl.h"

#include <QWidget>

#include "platform/core/CString.h"
#include "platform/user/controls/qt/TipWindow.h"
#include "platform/user/input/qt/InputState.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// The limit counts characters, not bytes: 300 characters of two bytes each are cut to 256, which
// is 512 bytes. Null gives an empty text.
std::string ShownForm(const char* text) {
    if (!text) return {};
    const std::string_view whole(text);
    return std::string(whole.substr(0, utf8::ByteOffsetOfChar(whole, CToolTipCtrl::kMaxTextChars)));
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

CToolTipCtrl::CToolTipCtrl()
    : m_window(std::make_unique<platform::qt::TipWindow>()),
      m_leaveObserver(platform::qt::ObservePointerLeaves([this](CWnd* wnd) { PointerLeft(wnd); })) {}

// The observer captured this object, so it has to go before the object does.
CToolTipCtrl::~CToolTipCtrl() { platform::qt::StopObservingPointerLeaves(m_leaveObserver); }

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    // The tip is a window of its own (TipWindow); this one only anchors the control.
    return CWnd::Create("TOOLTIP", "", 0, CRect(0, 0, 0, 0), parent, 0);
}

// The pointer goes stale when AddTool grows the vector, which is why the states hold keys and look
// the tool up again.
CToolTipCtrl::Tool* CToolTipCtrl::FindTool(CWnd* wnd, UINT_PTR id) {
    for (Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == id) return &tool;
    return nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* toolRect, UINT_PTR toolId) {
    if (!wnd) return FALSE;
    CRect rect;
    // Without a rectangle the tool takes the client area as it is now; it does not follow a later
    // resize.
    if (toolRect) rect = *toolRect;
    else wnd->GetClientRect(&rect);
    if (Tool* existing = FindTool(wnd, toolId)) {
        existing->text = ShownForm(text);
        existing->rect = rect;
        return TRUE;
    }
    m_tools.push_back(Tool{wnd, toolId, ShownForm(text), rect});
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* wnd, UINT_PTR toolId) {
    Tool* tool = FindTool(wnd, toolId);
    if (!tool) return;
    tool->text = ShownForm(text);
    // The new text shows at once; the tip still goes when its time is up.
    if (FindTool(m_shown) == tool) {
        m_shownText = tool->text;
        m_window->SetText(m_shownText);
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
    if (msg->message != WM_MOUSEMOVE && !IsButtonDown(msg->message)) return;
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (!target) return;
    // A relayed message is in the coordinates of the window it went to.
    for (const Tool& tool : m_tools) {
        // Built anew for each tool because the conversion overwrites it. Where rectangles overlap,
        // the tool added first wins.
        POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        if (tool.wnd != target) {
            target->ClientToScreen(&point);
            tool.wnd->ScreenToClient(&point);
        }
        if (!tool.rect.PtInRect(point)) continue;
        if (IsButtonDown(msg->message)) {
            Hide();
            return;
        }
        tool.wnd->ClientToScreen(&point);
        PointerInTool(tool, point);
        return;
    }
    // Outside all tools the popped mark goes too, so that coming back shows the tip again.
    Hide();
    m_popped = ToolKey{};
}

void CToolTipCtrl::PointerInTool(const Tool& tool, POINT screenPoint) {
    const ToolKey key{tool.wnd, tool.id};
    if (m_shown == key || m_popped == key) return;
    // The delay runs from entering the tool: a move 300 ms later only updates the point, and the
    // tip still comes at 500 ms.
    if (m_pending != key) {
        Hide();
        m_popped = ToolKey{};
        // Set after Hide, which would clear it.
        m_pending = key;
        m_initialTimer.Start(kInitialDelayMs, [this] { Show(); });
    }
    m_pendingPoint = screenPoint;
}

void CToolTipCtrl::Show() {
    const Tool* tool = FindTool(m_pending);
    // Cleared even if nothing is shown; a key left here would keep PointerInTool from starting the
    // timer again.
    m_pending = ToolKey{};
    if (!tool || !m_active) return;
    m_shown = ToolKey{tool->wnd, tool->id};
    m_shownText = tool->text;
    m_window->Show(platform::qt::WidgetOf(tool->wnd), m_shownText, m_pendingPoint);
    m_autoPopTimer.Start(kAutoPopDelayMs, [this] {
        // Copied first because Hide clears it; the mark then stops further moves in the tool from
        // bringing the tip back.
        const ToolKey popped = m_shown;
        Hide();
        m_popped = popped;
    });
}

void CToolTipCtrl::Hide() {
    m_initialTimer.Stop();
    m_autoPopTimer.Stop();
    m_pending = ToolKey{};
    m_window->Hide();
    m_shown = ToolKey{};
    m_shownText.clear();
}

std::string CToolTipCtrl::GetShownText() const { return m_shownText; }

std::string CToolTipCtrl::GetToolText(CWnd* wnd, UINT_PTR toolId) const {
    for (const Tool& tool : m_tools)
        if (tool.wnd == wnd && tool.id == toolId) return tool.text;
    return {};
}

void CToolTipCtrl::PointerLeft(CWnd* wnd) {
    if (m_shown.wnd == wnd || m_pending.wnd == wnd) Hide();
    if (m_popped.wnd == wnd) m_popped = ToolKey{};
}
