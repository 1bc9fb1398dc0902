// A window that turns an existing control (a dialog's button-class control)
// into a hyperlink: it paints its display text underlined in link colours on
// the button face, follows the pointer, shows the hand cursor and a tooltip,
// opens its address on a click or on Enter, offers the address for drag and
// drop, and tells its parent every mouse, focus and drag event as WM_NOTIFY.
// The parent may answer the asking notifications by writing 0 into nValue.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/CFont.h"
#include "platform/user/controls/CToolTipCtrl.h"
#include "platform/user/shell/Shell.h"
#include "platform/user/window/CWnd.h"

constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
constexpr UINT LKN_MDBLCLK = static_cast<UINT>(-81);
constexpr UINT LKN_MCLICK = static_cast<UINT>(-82);
constexpr UINT LKN_ENDRDRAG = static_cast<UINT>(-83);
constexpr UINT LKN_BEGINRDRAG = static_cast<UINT>(-84);
constexpr UINT LKN_ENDDRAG = static_cast<UINT>(-85);
constexpr UINT LKN_BEGINDRAG = static_cast<UINT>(-86);
constexpr UINT LKN_MOUSELEAVE = static_cast<UINT>(-87);
constexpr UINT LKN_MOUSEHOVER = static_cast<UINT>(-88);
constexpr UINT LKN_MOUSEENTER = static_cast<UINT>(-89);
constexpr UINT LKN_NAVIGATE = static_cast<UINT>(-90);

// Modifier keys held when a notification was sent (NMLINKCTRL::uKeys).
constexpr UINT LKK_RCONTROL = 0x001;
constexpr UINT LKK_LCONTROL = 0x002;
constexpr UINT LKK_RSHIFT = 0x004;
constexpr UINT LKK_LSHIFT = 0x008;
constexpr UINT LKK_RMENU = 0x010;
constexpr UINT LKK_LMENU = 0x020;
constexpr UINT LKK_CONTROL = 0x040;
constexpr UINT LKK_SHIFT = 0x080;
constexpr UINT LKK_MENU = 0x100;

struct NMLINKCTRL {
    NMHDR hdr;
    int nValue = 0;  // in: per code; out: what the parent leaves here is used
    UINT uKeys = 0;  // LKK_ bits
    POINT pt{};      // screen position of the last message taken from the queue
};

class CHyperLinkCtrl : public CWnd {
public:
    // State marks (m_dwState).
    static constexpr DWORD kVisited = 0x01;
    static constexpr DWORD kUrlAssigned = 0x02;
    static constexpr DWORD kHovering = 0x04;
    static constexpr DWORD kPressed = 0x08;
    static constexpr DWORD kDragArmed = 0x10;
    static constexpr DWORD kRightDrag = 0x20;
    static constexpr DWORD kDblClkPending = 0x40;

    // The most a dragged address holds; the block has one more byte, always 0.
    static constexpr int kMaxDragBytes = 4096;

    CHyperLinkCtrl();
    ~CHyperLinkCtrl() override;

    void SetLinkText(const char* text);
    void SetLinkUrl(const char* url);
    void SetToolTipText(const char* text);
    void OpenLink();

    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* context = nullptr) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The global block a left drag carries: the address (the display text when
    // the address is empty), cut on a character boundary to at most
    // kMaxDragBytes bytes, zero-filled to kMaxDragBytes + 1 bytes. Null when
    // it cannot be allocated.
    HGLOBAL MakeDragBlock() const;

    SHELLEXECUTEINFO m_sei;
    CToolTipCtrl m_toolTip;
    COLORREF m_crBkColor;
    COLORREF m_crLink;
    COLORREF m_crDisabled;
    COLORREF m_crVisited = RGB(128, 0, 128);
    COLORREF m_crHover;
    CString m_strLinkUrl;
    CString m_strLinkText;
    CString m_strToolTip;
    POINT m_ptDragStart{};
    DWORD m_dwLastError = 0;
    DWORD m_dwState = 0;
    RECT m_rcText{};
    CFont m_fontNormal;
    CFont m_fontUnderline;

protected:
    void PreSubclassWindow() override;
    const MessageMap* GetMessageMap() const override;

    void InitControl();
    int NotifyParent(int code, int value);
    UINT GetModifierKeys();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnEnable(BOOL enable);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT repeatCount, UINT flags);
    void OnMouseMove(UINT flags, POINT point);
    void OnMouseHover();
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnRButtonUp(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnRButtonDblClk(UINT flags, POINT point);
    void OnMButtonDown(UINT flags, POINT point);
    void OnMButtonUp(UINT flags, POINT point);
    void OnMButtonDblClk(UINT flags, POINT point);

private:
    bool IsDisabled() const { return (GetStyle() & WS_DISABLED) != 0; }
    bool Has(DWORD mark) const { return (m_dwState & mark) != 0; }

    // Tells the parent; its answer does not matter.
    void Notify(UINT code, int value = 0);
    // Asks the parent before an action; false when the parent cancels it.
    [[nodiscard]] bool Ask(UINT code);

    // Hovering begins with the mouse tracking (leave and hover) and the entry's notification.
    void BeginHover();
    // Hovering ends, the mouse tracking does not (CancelMouseTracking ends
    // it), so the next move over the control tells the entry again.
    void EndHover();
    void CancelMouseTracking();

    void Press(POINT point, bool right);
    // The press no longer leads to a drag; the right-drag mark goes with it.
    void Disarm();
    // The button that went down on the control is up, or its drag is over.
    void EndPress();
    // A right or middle release that ends a double-click sends no click:
    // true, and the pending mark is gone, when this release is one.
    bool EndsDoubleClick();

    void StartDrag();
    void CreateLinkFont(CFont& font, bool underline);
    // Where the link leads: its address, or its text while it has none.
    const CString& LinkAddress() const;
    // InitControl has run with a window; Create and PreSubclassWindow both lead to it.
    bool m_bSetUp = false;
};
