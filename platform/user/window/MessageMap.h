// Message tables as data: each window class has one static table of entries,
// linked to its base class's table; the window walks the chain from the most
// derived class and calls the first entry that matches. Handlers are typed
// member functions; the factories below pick the argument cracking from the
// message, so a table reads like the described one:
//
//   const MessageMap* CDataChart::GetMessageMap() const {
//       static const MessageEntry entries[] = {
//           OnMessage<WM_PAINT, &CDataChart::OnPaint>(),
//       };
//       static const MessageMap map{CWnd::GetMessageMap(), entries};
//       return &map;
//   }
#pragma once

#include <span>
#include <type_traits>

#include "platform/core/win_types.h"

class CWnd;
class CDC;
struct NMHDR;
struct HDROP__;
struct HICON__;
using HCURSOR = HICON__*;

struct MessageEntry {
    UINT message;  // WM_xxx
    UINT code;     // notification code for WM_COMMAND / WM_NOTIFY
    int id;        // control id for WM_COMMAND / WM_NOTIFY; 0 for plain messages
    LRESULT (*thunk)(CWnd* self, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* base;
    std::span<const MessageEntry> entries;
};

namespace message_detail {

template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};

template <auto Fn>
using ClassOf = typename MemberOf<decltype(Fn)>::Class;

CWnd* WindowFromHandleParam(WPARAM wParam);
NMHDR* NotifyHeader(LPARAM lParam);

template <UINT Msg, auto Fn>
LRESULT Crack(CWnd* wnd, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<ClassOf<Fn>*>(wnd);
    if constexpr (Msg == WM_TIMER) {
        (self->*Fn)(static_cast<UINT_PTR>(wParam));
        return 0;
    } else if constexpr (Msg == WM_SETCURSOR) {
        return (self->*Fn)(WindowFromHandleParam(wParam), LOWORD(static_cast<WPARAM>(lParam)),
                           HIWORD(static_cast<WPARAM>(lParam)));
    } else if constexpr (Msg == WM_MOUSEMOVE || Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP ||
                         Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDOWN || Msg == WM_RBUTTONUP ||
                         Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDOWN || Msg == WM_MBUTTONUP ||
                         Msg == WM_MBUTTONDBLCLK) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        (self->*Fn)(static_cast<UINT>(wParam), p);
        return 0;
    } else if constexpr (Msg == WM_CONTEXTMENU) {
        (self->*Fn)(WindowFromHandleParam(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    } else if constexpr (Msg == WM_SYSCOMMAND) {
        (self->*Fn)(static_cast<UINT>(wParam), lParam);
        return 0;
    } else if constexpr (Msg == WM_DROPFILES) {
        (self->*Fn)(reinterpret_cast<HDROP__*>(wParam));
        return 0;
    } else if constexpr (Msg == WM_QUERYDRAGICON) {
        return reinterpret_cast<LRESULT>((self->*Fn)());
    } else if constexpr (Msg == WM_KEYDOWN || Msg == WM_KEYUP || Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP ||
                         Msg == WM_CHAR || Msg == WM_SYSCHAR) {
        // Key or character, repeat count, and the scan code and flags of the high word.
        const auto l = static_cast<WPARAM>(lParam);
        (self->*Fn)(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
        return 0;
    } else if constexpr (Msg == WM_ENABLE) {
        (self->*Fn)(static_cast<BOOL>(wParam));
        return 0;
    } else if constexpr (Msg == WM_ERASEBKGND) {
        return (self->*Fn)(reinterpret_cast<CDC*>(wParam));
    } else if constexpr (Msg == WM_SETFOCUS || Msg == WM_KILLFOCUS) {
        (self->*Fn)(WindowFromHandleParam(wParam));
        return 0;
    } else if constexpr (std::is_invocable_r_v<LRESULT, decltype(Fn), ClassOf<Fn>*, WPARAM, LPARAM>) {
        return (self->*Fn)(wParam, lParam);
    } else {
        // WM_PAINT, WM_CLOSE, WM_DESTROY, WM_MOUSEHOVER, WM_MOUSELEAVE ...: no arguments.
        (self->*Fn)();
        return 0;
    }
}

template <auto Fn>
LRESULT CrackCommand(CWnd* wnd, WPARAM, LPARAM) {
    (static_cast<ClassOf<Fn>*>(wnd)->*Fn)();
    return 0;
}

template <auto Fn>
LRESULT CrackNotify(CWnd* wnd, WPARAM, LPARAM lParam) {
    LRESULT result = 0;
    (static_cast<ClassOf<Fn>*>(wnd)->*Fn)(NotifyHeader(lParam), &result);
    return result;
}

}  // namespace message_detail

// A window message with its arguments cracked as the framework cracks them.
template <UINT Msg, auto Fn>
constexpr MessageEntry OnMessage() {
    return MessageEntry{Msg, 0, 0, &message_detail::Crack<Msg, Fn>};
}

// WM_COMMAND from control `Id` with notification `Code` (BN_CLICKED, EN_CHANGE ...): void handler().
template <UINT Code, int Id, auto Fn>
constexpr MessageEntry OnCommand() {
    return MessageEntry{WM_COMMAND, Code, Id, &message_detail::CrackCommand<Fn>};
}

// WM_NOTIFY from control `Id` with code `Code`: void handler(NMHDR*, LRESULT*).
template <UINT Code, int Id, auto Fn>
constexpr MessageEntry OnNotify() {
    return MessageEntry{WM_NOTIFY, Code, Id, &message_detail::CrackNotify<Fn>};
}
