// Tooltips for rectangles of a window: the owner relays its mouse messages
// and the tip shows while the pointer rests inside a tool's rectangle.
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

    // What the tip would show now, empty when none (for tests).
    std::string GetShownText() const;
    std::string GetToolText(CWnd* wnd, UINT_PTR toolId) const;

private:
    struct Tool {
        CWnd* wnd;
        UINT_PTR id;
        std::string text;
        CRect rect;
    };
    Tool* FindTool(CWnd* wnd, UINT_PTR id);
    void Show(const Tool* tool, POINT screenPoint);
    void Hide();

    std::vector<Tool> m_tools;
    bool m_active = false;
    const Tool* m_shown = nullptr;
    std::string m_shownText;
};
