// Tooltips for rectangles of a window: the owner relays its mouse messages
// and the tip shows once the pointer has rested inside a tool's rectangle for
// the initial delay. It hides when the pointer leaves the rectangle or the
// window, when a button goes down, and by itself after the auto-pop time;
// after that it stays hidden until the pointer has left the tool. The text
// is shown as plain text, cut to a length a tip can show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/user/shell/LayerTimer.h"
#include "platform/user/window/CWnd.h"

namespace platform::qt {
class TipWindow;
}

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    BOOL Create(CWnd* parent, DWORD style = 0);
    using CWnd::Create;
    BOOL AddTool(CWnd* wnd, const char* text, const RECT* toolRect = nullptr, UINT_PTR toolId = 0);
    void UpdateTipText(const char* text, CWnd* wnd, UINT_PTR toolId = 0);
    void SetToolRect(CWnd* wnd, UINT_PTR toolId, const RECT* rect);
    void Activate(BOOL activate);
    void RelayEvent(MSG* msg);

    // What the tip shows now, empty when none (for tests).
    std::string GetShownText() const;
    std::string GetToolText(CWnd* wnd, UINT_PTR toolId) const;

    // Windows' defaults: the double-click time, and ten times that.
    static constexpr UINT kInitialDelayMs = 500;
    static constexpr UINT kAutoPopDelayMs = 5000;
    // Longer texts are cut (on a character boundary): a tip is read at a glance.
    static constexpr int kMaxTextChars = 256;

private:
    struct Tool {
        CWnd* wnd;
        UINT_PTR id;
        std::string text;
        CRect rect;
    };
    struct ToolKey {
        CWnd* wnd = nullptr;
        UINT_PTR id = 0;
        bool operator==(const ToolKey&) const = default;
    };
    Tool* FindTool(CWnd* wnd, UINT_PTR id);
    Tool* FindTool(const ToolKey& key) { return key.wnd ? FindTool(key.wnd, key.id) : nullptr; }
    void PointerInTool(const Tool& tool, POINT screenPoint);
    void Show();
    void Hide();
    // The pointer left `wnd`: a tip for one of its tools goes at once.
    void PointerLeft(CWnd* wnd);

    std::vector<Tool> m_tools;
    bool m_active = false;
    ToolKey m_shown;
    std::string m_shownText;
    ToolKey m_pending;
    POINT m_pendingPoint{};
    // Hidden by the auto-pop while the pointer stays in it.
    ToolKey m_popped;
    platform::LayerTimer m_initialTimer;
    platform::LayerTimer m_autoPopTimer;
    std::unique_ptr<platform::qt::TipWindow> m_window;
    int m_leaveObserver = 0;
};
