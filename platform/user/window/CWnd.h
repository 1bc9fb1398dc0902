// A window: an HWND-like handle over one native widget, with the messages the
// system handles routed through per-class message tables (see MessageMap.h).
#pragma once

#include <memory>

#include "platform/core/CString.h"
#include "platform/core/win_types.h"
#include "platform/user/window/MessageMap.h"

struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
class CMenu;

// Named tagMSG, as Qt's Windows headers declare it.
struct tagMSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};
using MSG = tagMSG;

// The head of every WM_NOTIFY record; a record with more fields begins with it.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_UPDATENOW = 0x0100;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates a child window (or, without parent, a hidden top-level one).
    // Known classes: "STATIC" (a static control painting its text), "EDIT", "BUTTON".
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL DestroyWindow();

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hwnd);

    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgCtrlID(int id);

    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;  // screen coordinates
    void ScreenToClient(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);

    int GetWindowText(char* buffer, int maxCount) const;  // bytes incl. terminator; never splits a character
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetWindowText(const char* text);

    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void ValidateRect(const RECT* rect);
    // RDW_INVALIDATE marks the area (all of it without a rectangle) for painting;
    // RDW_UPDATENOW paints what is marked before returning. The region is not supported.
    BOOL RedrawWindow(const RECT* update = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void UpdateWindow();

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Takes the mouse capture (see Input.h); returns the window that held it.
    CWnd* SetCapture();

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Keeps the style word; a change of WS_VISIBLE also shows or hides the window.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(CWnd* alternateOwner = nullptr);  // on the screen's work area
    HICON SetIcon(HICON icon, BOOL bigIcon);
    BOOL IsIconic() const;
    CMenu* GetSystemMenu(BOOL revert) const;
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // One-shot or repeating: a timer fires WM_TIMER with its id until killed.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* timerProc);
    BOOL KillTimer(UINT_PTR id);

    // Takes over the native window of `hwnd` from whoever held it (dialog data exchange).
    BOOL SubclassWindow(HWND hwnd);
    // Runs when the window is attached: by SubclassWindow, and by Create before WM_CREATE.
    virtual void PreSubclassWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The message pump: every message a window receives comes through here.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* msg);

protected:
    // Finds the handler along the class chain's tables; returns false when none handled it.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Default processing of the message being handled now.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual const MessageMap* GetMessageMap() const;

private:
    friend class PlatformAccess;
    // The native widget and what the layer keeps of it; only the layer reaches it.
    struct NativeState;
    std::unique_ptr<NativeState> m_native;
    const MSG* m_currentMsg = nullptr;
};
