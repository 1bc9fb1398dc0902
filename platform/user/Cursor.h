// Cursors: the standard shapes and the cursor of the window under the pointer.
#pragma once

#include "win_types.h"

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
