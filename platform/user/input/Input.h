// Mouse and keyboard state as Windows keeps it: capture, leave and hover
// tracking, the position of the last message taken from the queue, and the
// keys held down.
#pragma once

#include "platform/core/win_types.h"
#include "platform/user/input/VirtualKeys.h"

class CWnd;
struct HWND__;
using HWND = HWND__*;

// While a window holds the capture, every mouse message goes to it, with
// client coordinates that may lie outside its rectangle. The capture ends
// with ReleaseCapture, with the window's destruction, and at the latest when
// the last mouse button is released.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
CWnd* GetCapture();

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = HOVER_DEFAULT;
};

// TME_LEAVE: WM_MOUSELEAVE once the pointer leaves the window (at once when it
// is not over it). TME_HOVER: WM_MOUSEHOVER once the pointer has rested within
// a 4 x 4 px rectangle for the hover time (HOVER_DEFAULT: 400 ms). Each message
// ends its kind of tracking; WM_MOUSELEAVE ends both. TME_CANCEL ends the kinds named.
BOOL _TrackMouseEvent(TRACKMOUSEEVENT* request);

// Where the pointer was on the screen when the message taken from the queue
// last was queued (a posted message when posted; a key, timer or paint when
// taken), x in the low word.
DWORD GetMessagePos();
BOOL GetCursorPos(POINT* point);

// The high bit (0x8000 as a SHORT, so negative) when the key is down now.
// Known: VK_SHIFT, VK_CONTROL, VK_MENU and their left and right variants,
// VK_LBUTTON, VK_RBUTTON, VK_MBUTTON.
SHORT GetAsyncKeyState(int virtualKey);
