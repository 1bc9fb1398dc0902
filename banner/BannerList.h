// The banner list: "banner1.txt" beside the executable, one banner a line of
// at least seven ";"-separated fields (free text; picture file; address;
// display time in ms; date; tooltip; number). Read once at start-up.
#pragma once

#include <cstddef>

#include "platform/core/CArray.h"
#include "platform/core/CString.h"
#include "platform/user/window/CWnd.h"

// The accepted lines in file order, each trimmed; only ever appended to.
extern CArray<CString, CString> g_arrBanners;
// The banner chosen last.
extern int g_nBannerIndex;

constexpr UINT_PTR kBannerTimerId = 2;
constexpr UINT kFirstBannerDelayMs = 3000;
// A larger file is no banner list: it is left alone like a missing one.
constexpr std::size_t kMaxBannerListBytes = 16u << 20;

// Cuts `bytes` at the first NUL, reads them as UTF-8 or else as Windows-1252,
// drops every "\r", and appends to `list` every line with more than six fields.
void AppendBannerLines(const char* bytes, std::size_t size, CArray<CString, CString>& list);

// Reads the list beside the executable into g_arrBanners and, when it holds a
// line, arms the dialog's banner timer for the first banner.
void LoadBannerList(CWnd* dialog);
