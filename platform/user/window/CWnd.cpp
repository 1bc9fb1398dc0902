// How a message finds its handler: the message tables of the class and its
// bases first, default processing after. Knows nothing of the native widgets.
#include "platform/user/window/CWnd.h"

#include "platform/core/CallTrace.h"

namespace message_detail {
CWnd* WindowFromHandleParam(WPARAM wParam) { return CWnd::FromHandle(reinterpret_cast<HWND>(wParam)); }
NMHDR* NotifyHeader(LPARAM lParam) { return reinterpret_cast<NMHDR*>(lParam); }
}  // namespace message_detail

// Runs the handler before returning, and through the virtual WindowProc, so overrides see sent
// messages too.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    platform::TraceCall(message);
    MSG current{m_hWnd, message, wParam, lParam, 0, {}};
    // Handlers may send further messages to the same window. Saving the outer message and putting
    // it back afterwards lets Default() in the outer handler still find its own message once the
    // inner one is done.
    const MSG* saved = m_currentMsg;
    m_currentMsg = &current;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    m_currentMsg = saved;
    return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    UINT code = 0;
    int id = 0;
    if (message == WM_COMMAND) {
        // A wParam of 0x00010064 splits into code 1 and id 100.
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        // A null header leaves code and id at 0.
        if (const auto* header = reinterpret_cast<const NMHDR*>(lParam)) {
            id = static_cast<int>(header->idFrom);
            code = header->code;
        }
    }
    // The walk goes from the class's own table to its bases and stops at the first match, so a
    // derived entry hides a base entry for the same message.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.message != message) continue;
            // Code and id matter only for these two messages; other entries match by message
            // alone.
            if ((message == WM_COMMAND || message == WM_NOTIFY) && (entry.code != code || entry.id != id)) continue;
            platform::TraceCall(message);
            const LRESULT r = entry.thunk(this, wParam, lParam);
            if (result) *result = r;
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CWnd::Default() {
    // Outside message handling there is nothing to pass on.
    if (!m_currentMsg) return 0;
    // Uses the message as it arrived, whatever the handler did to its own parameters.
    const MSG msg = *m_currentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MessageMap* CWnd::GetMessageMap() const {
    // The null base ends the walk in OnWndMsg, and the empty table matches nothing.
    static const MessageMap map{nullptr, {}};
    return &map;
}
