// Cursors: the standard shapes and the cursor of the window under the pointer.
#pragma once

#include "platform/core/win_types.h"

struct HICON__;
using HCURSOR = HICON__*;
using HICON = HICON__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_HAND = 32649;

// Standard cursors only (no instance): IDC_ARROW, IDC_IBEAM, IDC_HAND.
HCURSOR LoadCursor(HINSTANCE instance, int id);
// Sets the cursor of the window the pointer is over; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

// A resource number in place of a name.
inline const char* MAKEINTRESOURCEA(int id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}

// Standard cursors only: IMAGE_CURSOR with no instance and a standard cursor
// number (MAKEINTRESOURCEA(IDC_HAND) ...); they are shared and never freed.
// Null for anything else.
void* LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);
