/*
 * Runs the link as a small state machine over the marks in m_dwState. Creation or subclassing
 * leads to InitControl, which sets up tooltip and accessibility from the strings assigned so far;
 * the setters update a live window directly. Moves begin hovering, a press arms a drag, and a
 * release inside the client area opens the link unless a drag took over. Opening and dragging
 * first ask the parent through a synchronous WM_NOTIFY. OnPaint also measures the text into
 * m_rcText, which Press later uses to decide whether a drag may start.
 */
#include "controls/CHyperLinkCtrl.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DCStateGuard.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/user/input/Cursor.h"
#include "platform/user/input/Input.h"
#include "platform/user/shell/COleDataSource.h"
#include "platform/user/shell/MessageBeep.h"
#include "platform/user/window/Accessibility.h"
#include "platform/user/window/CPaintDC.h"
#include "platform/user/window/SystemMetrics.h"

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// Shared by every link: the hand cursor (null on a system without one) and
// the format a dragged address travels under.
HCURSOR g_hLinkCursor = nullptr;
// Registering a name that is already registered returns the existing number, so a drop target that
// registers the same name gets the same format.
const CLIPFORMAT g_cfUrl = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("UniformResourceLocator"));

// Right and bottom edges are excluded, as in PtInRect: in a rectangle from 0 to 10, x = 9 is
// inside and x = 10 is not.
bool Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

CHyperLinkCtrl::CHyperLinkCtrl()
    : m_crBkColor(GetSysColor(COLOR_BTNFACE)),
      m_crLink(GetSysColor(COLOR_HIGHLIGHT)),
      m_crDisabled(GetSysColor(COLOR_GRAYTEXT)),
      m_crHover(GetSysColor(COLOR_HOTLIGHT)) {}

CHyperLinkCtrl::~CHyperLinkCtrl() {
    m_fontNormal.DeleteObject();
    m_fontUnderline.DeleteObject();
    m_toolTip.DestroyWindow();
}

const MessageMap* CHyperLinkCtrl::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnMessage<WM_PAINT, &CHyperLinkCtrl::OnPaint>(),
        OnMessage<WM_ERASEBKGND, &CHyperLinkCtrl::OnEraseBkgnd>(),
        OnMessage<WM_SETCURSOR, &CHyperLinkCtrl::OnSetCursor>(),
        OnMessage<WM_ENABLE, &CHyperLinkCtrl::OnEnable>(),
        OnMessage<WM_SETFOCUS, &CHyperLinkCtrl::OnSetFocus>(),
        OnMessage<WM_KILLFOCUS, &CHyperLinkCtrl::OnKillFocus>(),
        OnMessage<WM_GETDLGCODE, &CHyperLinkCtrl::OnGetDlgCode>(),
        OnMessage<WM_KEYDOWN, &CHyperLinkCtrl::OnKeyDown>(),
        OnMessage<WM_MOUSEMOVE, &CHyperLinkCtrl::OnMouseMove>(),
        OnMessage<WM_MOUSEHOVER, &CHyperLinkCtrl::OnMouseHover>(),
        OnMessage<WM_MOUSELEAVE, &CHyperLinkCtrl::OnMouseLeave>(),
        OnMessage<WM_LBUTTONDOWN, &CHyperLinkCtrl::OnLButtonDown>(),
        OnMessage<WM_RBUTTONDOWN, &CHyperLinkCtrl::OnRButtonDown>(),
        OnMessage<WM_LBUTTONUP, &CHyperLinkCtrl::OnLButtonUp>(),
        OnMessage<WM_RBUTTONUP, &CHyperLinkCtrl::OnRButtonUp>(),
        OnMessage<WM_LBUTTONDBLCLK, &CHyperLinkCtrl::OnLButtonDblClk>(),
        OnMessage<WM_RBUTTONDBLCLK, &CHyperLinkCtrl::OnRButtonDblClk>(),
        OnMessage<WM_MBUTTONDOWN, &CHyperLinkCtrl::OnMButtonDown>(),
        OnMessage<WM_MBUTTONUP, &CHyperLinkCtrl::OnMButtonUp>(),
        OnMessage<WM_MBUTTONDBLCLK, &CHyperLinkCtrl::OnMButtonDblClk>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

// --- public operations ---

void CHyperLinkCtrl::SetLinkText(const char* text) {
    // Without a window the text is only stored, and InitControl applies it later.
    m_strLinkText = text;
    if (!m_hWnd) return;
    // The control paints its text itself: a screen reader hears it through its name.
    SetAccessibleName(this, m_strLinkText);
    // The text doubles as the address while no URL is set, so a new text can change where the link
    // leads.
    SetAccessibleLink(this, LinkAddress());
    RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CHyperLinkCtrl::SetLinkUrl(const char* url) {
    m_strLinkUrl = url;
    // The mark is set for an empty URL too; OpenLink then opens the display text instead of
    // failing.
    m_dwState |= kUrlAssigned;
    if (!m_hWnd) return;
    SetAccessibleLink(this, LinkAddress());
    RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CHyperLinkCtrl::SetToolTipText(const char* text) {
    m_strToolTip = text;
    // The id must be the one InitControl registered the tool under, or the update would not find
    // it.
    if (m_hWnd) m_toolTip.UpdateTipText(m_strToolTip.GetString(), this, kToolId);
}

void CHyperLinkCtrl::OpenLink() {
    // Asked before anything changes, so a refusal leaves the link unvisited. The visited mark
    // below is set before the open is tried and stays even if that fails.
    if (!Ask(LKN_NAVIGATE)) return;
    m_dwState |= kVisited;
    // A link that never got an address has no request: the open fails with
    // ERROR_INVALID_PARAMETER and nothing is started.
    if (Has(kUrlAssigned)) {
        // Refilled on every open, because lpFile points into a string's buffer that a later
        // SetLinkText or SetLinkUrl may replace.
        m_sei = SHELLEXECUTEINFO{};
        m_sei.cbSize = sizeof(SHELLEXECUTEINFO);
        m_sei.hwnd = m_hWnd;
        m_sei.lpVerb = "open";
        m_sei.lpFile = m_strLinkUrl.IsEmpty() ? m_strLinkText.GetString() : m_strLinkUrl.GetString();
        m_sei.nShow = SW_SHOWNORMAL;
    }
    // ShellExecute reports success by an hInstApp above 32; smaller values are error codes.
    if (ShellExecuteExA(&m_sei) && reinterpret_cast<std::intptr_t>(m_sei.hInstApp) > 32) m_dwLastError = 0;
    else m_dwLastError = GetLastError();
}

BOOL CHyperLinkCtrl::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                            UINT id, void* context) {
    const BOOL result = CWnd::Create(className, windowName, style, rect, parent, id, context);
    // Creation already ran PreSubclassWindow; set up once.
    if (!m_bSetUp) InitControl();
    return result;
}

BOOL CHyperLinkCtrl::PreTranslateMessage(MSG* msg) {
    // Mouse messages go to the link's window, not to the tooltip's, so they have to be relayed for
    // the tip to appear. A disabled link relays none.
    if (!IsDisabled()) {
        m_toolTip.Activate(TRUE);
        m_toolTip.RelayEvent(msg);
    }
    return CWnd::PreTranslateMessage(msg);
}

// This is the way in for a control that already exists and is subclassed, for which Create is not
// called.
void CHyperLinkCtrl::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    if (!m_bSetUp) InitControl();
}

// --- internal operations ---

void CHyperLinkCtrl::InitControl() {
    // LR_SHARED leaves the cursor in the system's ownership, so it must not be destroyed here.
    g_hLinkCursor =
        static_cast<HCURSOR>(LoadImageA(nullptr, MAKEINTRESOURCEA(IDC_HAND), IMAGE_CURSOR, 0, 0, LR_SHARED));
    // Returning before the flag is set lets a later call, once there is a window, do the setup.
    if (!m_hWnd) return;
    m_bSetUp = true;
    m_toolTip.Create(this);
    RECT client;
    GetClientRect(&client);
    // The tip falls back from its own text to the address and then to the display text.
    const CString& text = !m_strToolTip.IsEmpty()   ? m_strToolTip
                          : !m_strLinkUrl.IsEmpty() ? m_strLinkUrl
                                                    : m_strLinkText;
    m_toolTip.AddTool(this, text.GetString(), &client, kToolId);
    m_toolTip.Activate(TRUE);
    if (!m_strLinkText.IsEmpty()) SetAccessibleName(this, m_strLinkText);
    SetAccessibleLink(this, LinkAddress());
}

const CString& CHyperLinkCtrl::LinkAddress() const { return m_strLinkUrl.IsEmpty() ? m_strLinkText : m_strLinkUrl; }

int CHyperLinkCtrl::NotifyParent(int code, int value) {
    CWnd* parent = GetParent();
    // With no parent the result is 0, which Ask reads as a refusal: such a link neither opens nor
    // starts a drag.
    if (!parent) return 0;
    NMLINKCTRL nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = static_cast<UINT>(code);
    nm.nValue = value;
    nm.uKeys = GetModifierKeys();
    const DWORD pos = GetMessagePos();
    // The macros extract signed coordinates, which keeps positions left of or above the primary
    // monitor negative.
    nm.pt = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    // SendMessage returns only after the parent has handled the message, so a structure on the
    // stack is enough and nValue already holds the answer.
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
    return nm.nValue;
}

void CHyperLinkCtrl::Notify(UINT code, int value) { NotifyParent(static_cast<int>(code), value); }

// The question starts out as 1, so a parent that ignores the notification consents; only writing 0
// cancels.
bool CHyperLinkCtrl::Ask(UINT code) { return NotifyParent(static_cast<int>(code), 1) != 0; }

UINT CHyperLinkCtrl::GetModifierKeys() {
    static constexpr struct {
        int key;
        UINT bit;
    } kKeys[] = {
        {VK_RCONTROL, LKK_RCONTROL}, {VK_LCONTROL, LKK_LCONTROL}, {VK_RSHIFT, LKK_RSHIFT},
        {VK_LSHIFT, LKK_LSHIFT},     {VK_RMENU, LKK_RMENU},       {VK_LMENU, LKK_LMENU},
        {VK_CONTROL, LKK_CONTROL},   {VK_SHIFT, LKK_SHIFT},       {VK_MENU, LKK_MENU},
    };
    UINT keys = 0;
    // The high bit means the key is down at this moment. A held left Ctrl sets both its sided and
    // its general bit: 0x002 | 0x040 = 0x042.
    for (const auto& k : kKeys)
        if (GetAsyncKeyState(k.key) & 0x8000) keys |= k.bit;
    return keys;
}

void CHyperLinkCtrl::CreateLinkFont(CFont& font, bool underline) {
    LOGFONT logFont;
    const auto handle = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const CFont* source = handle ? CFont::FromHandle(handle) : nullptr;
    // A window without a font draws with the desktop's interface font.
    if (!source || !source->GetLogFont(&logFont))
        if (const auto* gui = dynamic_cast<const CFont*>(GetStockObjectPtr(DEFAULT_GUI_FONT)))
            gui->GetLogFont(&logFont);
    // Only the underline differs from the source font, so the two link fonts share face and size.
    logFont.lfUnderline = underline ? 1 : 0;
    font.CreateFontIndirect(&logFont);
}

// The caller owns the returned block. A three-byte character in bytes 4095 to 4097 of the address
// is dropped whole, leaving 4094 bytes of text.
HGLOBAL CHyperLinkCtrl::MakeDragBlock() const {
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, kMaxDragBytes + 1);
    if (!block) return nullptr;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    const CString& address = LinkAddress();
    const std::string_view cut = utf8::PrefixWithinBytes(
        std::string_view(address.GetString(), static_cast<size_t>(address.GetByteLength())), kMaxDragBytes);
    std::memcpy(bytes, cut.data(), cut.size());
    bytes[kMaxDragBytes] = '\0';
    GlobalUnlock(block);
    return block;
}

// --- painting ---

void CHyperLinkCtrl::OnPaint() {
    CPaintDC dc(this);
    DCStateGuard keepState(dc);
    const int ex = GetSystemMetrics(SM_CXEDGE);
    const int ey = GetSystemMetrics(SM_CYEDGE);
    if (!m_fontNormal.GetSafeHandle()) CreateLinkFont(m_fontNormal, false);
    if (!m_fontUnderline.GetSafeHandle()) CreateLinkFont(m_fontUnderline, true);

    RECT client;
    GetClientRect(&client);
    // Disabled outranks visited, and visited outranks the normal link colour.
    const COLORREF base = IsDisabled() ? m_crDisabled : Has(kVisited) ? m_crVisited : m_crLink;
    dc.SetTextColor(base);

    // The plain font appears only while hovering is still marked but the pointer has left the
    // client area, as can happen during a captured press. Inside, the text stays underlined and
    // takes the hover colour.
    CFont* font = &m_fontUnderline;
    if (Has(kHovering)) {
        const DWORD pos = GetMessagePos();
        POINT point{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        ScreenToClient(&point);
        if (Inside(client, point)) dc.SetTextColor(m_crHover);
        else font = &m_fontNormal;
    }
    {
        SelectionGuard useFont(dc, *font);
        SIZE size{};
        GetTextExtentPoint32(dc.GetSafeHdc(), m_strLinkText.GetString(), m_strLinkText.GetByteLength(), &size);
        // Covers the text plus a margin, and serves both as the focus rectangle and as the area
        // where a press can arm a drag. With edges of 2 and a text 100 wide, it first runs from 2
        // to 104 and is then widened to 1 to 105.
        m_rcText = RECT{ex, ey, size.cx + 2 * ex, size.cy + 2 * ey};
        m_rcText.left -= ex / 2;
        m_rcText.right += ex / 2;
        m_rcText.top -= ey / 2;
        m_rcText.bottom += ey / 2;
        dc.SetBkColor(m_crBkColor);
        // ETO_OPAQUE fills the whole client area along with the text, which is why OnEraseBkgnd
        // need not erase.
        dc.ExtTextOut(ex, ey, ETO_OPAQUE, &client, m_strLinkText);
        // DrawFocusRect inverts pixels, so a second call at the same place would remove the
        // rectangle; the fill above gives it a fresh ground on each paint.
        if (GetFocus() == this) dc.DrawFocusRect(&m_rcText);
    }
    ValidateRect(&client);
}

// Skipping the separate erase avoids flicker between it and the paint.
BOOL CHyperLinkCtrl::OnEraseBkgnd(CDC*) { return FALSE; }

// --- cursor, enabling, focus, keys ---

BOOL CHyperLinkCtrl::OnSetCursor(CWnd*, UINT hitTest, UINT) {
    // TRUE tells Windows that the cursor is settled, so no further processing replaces it.
    if (hitTest == HTCLIENT && g_hLinkCursor) {
        SetCursor(g_hLinkCursor);
        return TRUE;
    }
    return FALSE;
}

void CHyperLinkCtrl::OnEnable(BOOL enable) {
    // IsDisabled reads this style bit, and the redraw below paints at once, so the bit has to be
    // right first.
    if (enable) ModifyStyle(WS_DISABLED, 0);
    else ModifyStyle(0, WS_DISABLED);
    RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CHyperLinkCtrl::OnSetFocus(CWnd*) {
    Default();
    Notify(NM_SETFOCUS);
}

void CHyperLinkCtrl::OnKillFocus(CWnd*) {
    // Losing the focus abandons a press under way: the later button release finds no kPressed and
    // does not open the link. Tracking is cancelled too, so that no leave message follows for a
    // hover that has already ended.
    if (Has(kHovering)) {
        ReleaseCapture();
        CancelMouseTracking();
        EndPress();
        EndHover();
        RedrawWindow(nullptr, nullptr, kRedrawAll);
    } else if (m_hWnd) {
        // The focus rectangle goes with the focus.
        Invalidate();
    }
    Notify(NM_KILLFOCUS);
}

LRESULT CHyperLinkCtrl::OnGetDlgCode(WPARAM, LPARAM lParam) {
    // Enter belongs to the link, not to the dialog's default button.
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // lParam is null when the dialog asks in general rather than about one message. Other keys get
    // 0, so Tab still moves between controls.
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0;
}

void CHyperLinkCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
    if (IsDisabled()) return;
    if (GetFocus() == this && nChar == VK_RETURN) OpenLink();
}

// --- mouse ---

void CHyperLinkCtrl::OnMouseMove(UINT, POINT point) {
    if (IsDisabled()) return;
    if (!Has(kHovering)) {
        BeginHover();
        // The entry notification runs the parent's code, which may have destroyed the window.
        if (!m_hWnd) return;
    }
    // The mark is tested again because the parent's handler may have ended the hover, for instance
    // by moving the focus.
    if (Has(kHovering)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    if (!Has(kDragArmed)) return;
    // Reaching the threshold in one direction is enough. With a threshold of 4, a press at x = 10
    // becomes a drag at x = 14 but not yet at x = 13.
    if (std::abs(point.x - m_ptDragStart.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(point.y - m_ptDragStart.y) < GetSystemMetrics(SM_CYDRAG))
        return;
    if (!Ask(Has(kRightDrag) ? LKN_BEGINRDRAG : LKN_BEGINDRAG)) {
        // Disarming keeps the parent from being asked again on each further move of this press.
        // kPressed stays, so a left release inside still opens the link.
        Disarm();
        return;
    }
    StartDrag();
}

void CHyperLinkCtrl::BeginHover() {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = HOVER_DEFAULT;
    // Windows drops the leave request once it has sent WM_MOUSELEAVE, so each new hover has to ask
    // for tracking again.
    _TrackMouseEvent(&track);
    // Marked before the parent is told, so a move processed during its handler does not begin the
    // hover a second time.
    m_dwState |= kHovering;
    Notify(LKN_MOUSEENTER);
}

void CHyperLinkCtrl::EndHover() { m_dwState &= ~kHovering; }

void CHyperLinkCtrl::CancelMouseTracking() {
    TRACKMOUSEEVENT cancel;
    cancel.dwFlags = TME_CANCEL | TME_LEAVE | TME_HOVER;
    cancel.hwndTrack = m_hWnd;
    _TrackMouseEvent(&cancel);
}

void CHyperLinkCtrl::StartDrag() {
    if (Has(kRightDrag)) {
        // The right drag carries the same address as the left one.
        COleDataSource source;
        if (HGLOBAL block = MakeDragBlock()) source.CacheGlobalData(g_cfUrl, block);
        const DROPEFFECT effect =
            source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK | DROPEFFECT_SCROLL);
        Notify(LKN_ENDRDRAG, static_cast<int>(effect));
    } else if (HGLOBAL block = MakeDragBlock()) {
        // The capture taken by Press is given up before the drag loop takes over the mouse.
        ReleaseCapture();
        COleDataSource source;
        source.CacheGlobalData(g_cfUrl, block);
        // Link stays the effect offered first; copy is allowed too, because
        // Linux text fields and terminals take nothing else.
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_LINK | DROPEFFECT_COPY | DROPEFFECT_SCROLL);
        Notify(LKN_ENDDRAG, static_cast<int>(effect));
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
    }
    // The drag loop consumes the button release, so the press has to be ended here rather than in
    // a button-up handler.
    EndPress();
    EndHover();
}

void CHyperLinkCtrl::OnMouseHover() { Notify(LKN_MOUSEHOVER); }

void CHyperLinkCtrl::OnMouseLeave() {
    // The hover mark must be gone before the redraw, or OnPaint would still treat the link as
    // hovered.
    EndHover();
    Notify(LKN_MOUSELEAVE);
    RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CHyperLinkCtrl::Press(POINT point, bool right) {
    if (IsDisabled()) return;
    Disarm();
    // OnPaint sets this rectangle, so nothing arms before the first paint. A press beside the text
    // still counts as a press and can open the link, but cannot become a drag.
    if (Inside(m_rcText, point)) {
        m_ptDragStart = point;
        m_dwState |= right ? kDragArmed | kRightDrag : kDragArmed;
    }
    m_dwState |= kPressed;
    SetFocus();
    // With the capture the release arrives here even when the pointer has left the window.
    SetCapture();
}

void CHyperLinkCtrl::Disarm() { m_dwState &= ~(kDragArmed | kRightDrag); }

void CHyperLinkCtrl::EndPress() {
    m_dwState &= ~kPressed;
    Disarm();
}

bool CHyperLinkCtrl::EndsDoubleClick() {
    if (!Has(kDblClkPending)) return false;
    // One mark serves one release: right down, up, double-click, up gives NM_RCLICK, NM_RDBLCLK
    // and no second click.
    m_dwState &= ~kDblClkPending;
    return true;
}

void CHyperLinkCtrl::OnLButtonDown(UINT, POINT point) { Press(point, false); }
void CHyperLinkCtrl::OnRButtonDown(UINT, POINT point) { Press(point, true); }

void CHyperLinkCtrl::OnLButtonUp(UINT, POINT point) {
    if (IsDisabled()) return;
    RECT client;
    GetClientRect(&client);
    // Requiring both a press that began here and a release inside lets the user back out by moving
    // off the link.
    if (Has(kPressed) && Inside(client, point)) OpenLink();
    EndPress();
    EndHover();
    ReleaseCapture();
}

void CHyperLinkCtrl::OnRButtonUp(UINT, POINT) {
    if (IsDisabled()) return;
    if (!EndsDoubleClick()) Notify(NM_RCLICK);
    EndPress();
    ReleaseCapture();
}

void CHyperLinkCtrl::OnLButtonDblClk(UINT, POINT) {
    if (IsDisabled()) return;
    // Does not set kPressed, so the release that follows a left double-click does not open the
    // link a second time.
    Notify(NM_DBLCLK);
}

void CHyperLinkCtrl::OnRButtonDblClk(UINT, POINT) {
    if (IsDisabled()) return;
    Notify(NM_RDBLCLK);
    m_dwState |= kDblClkPending;
    ReleaseCapture();
}

void CHyperLinkCtrl::OnMButtonDown(UINT, POINT) {
    // Sets neither kPressed nor kDragArmed, so a middle press by itself cannot open the link or
    // start a drag.
    SetFocus();
    SetCapture();
}

void CHyperLinkCtrl::OnMButtonUp(UINT, POINT) {
    if (IsDisabled()) return;
    if (!EndsDoubleClick()) Notify(LKN_MCLICK);
    ReleaseCapture();
}

void CHyperLinkCtrl::OnMButtonDblClk(UINT, POINT) {
    if (IsDisabled()) return;
    Notify(LKN_MDBLCLK);
    m_dwState |= kDblClkPending;
}
