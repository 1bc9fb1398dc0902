// Tooltips for rectangles of a window: the owner relays its mouse messages
// and the tip shows once the pointer has rested inside a tool's rectangle for
// the initial delay; it hides when the pointer leaves the rectangle or the
// window, or a button goes down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CWnd.h"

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

    // The layer tells every tooltip when the pointer leaves a window.
    static void PointerLeftWindow(CWnd* wnd);

    // Windows' default initial delay: the double-click time.
    static constexpr UINT kInitialDelayMs = 500;

protected:
    const MessageMap* GetMessageMap() const override;
    void OnTimer(UINT_PTR id);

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
    };
    Tool* FindTool(CWnd* wnd, UINT_PTR id);
    Tool* FindTool(const ToolKey& key) { return key.wnd ? FindTool(key.wnd, key.id) : nullptr; }
    void Show(const Tool& tool, POINT screenPoint);
    void Hide();

    std::vector<Tool> m_tools;
    bool m_active = false;
    ToolKey m_shown;
    std::string m_shownText;
    ToolKey m_pending;
    POINT m_pendingPoint{};
};
