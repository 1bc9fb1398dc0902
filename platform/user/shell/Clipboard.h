// Clipboard formats: registered names get process-wide numbers, as Windows
// gives them (0xC000 and up; the same name, in any letter case, the same number).
#pragma once

#include <string>

#include "platform/core/win_types.h"

using CLIPFORMAT = WORD;

// 0 for a null or empty name, or when the numbers have run out.
UINT RegisterClipboardFormatA(const char* name);
// The registered name, empty for a number that was never handed out.
std::string ClipboardFormatName(UINT format);
