// Text on the report's page: a font of the page, and text broken into lines
// that fit a width. Words break at spaces; a word wider than the whole
// width (a long number, a field's long text) breaks after a group's dot or
// comma where it can, else between two characters. Nothing is cut, nothing
// is drawn smaller.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

void CreateReportFont(CFont& font, int height, bool bold);

// The lines of `text` (its own line breaks kept) within `width` in the font selected on `dc`.
std::vector<CString> BreakIntoLines(CDC& dc, const CString& text, int width);
