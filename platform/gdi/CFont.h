// A font by its logical description. Height > 0 asks for that cell height
// (ascent plus descent), height < 0 for that character (em) height, 0 for a
// default size; escapement turns the text in tenths of a degree,
// counter-clockwise. "Arial" is drawn with Liberation Sans, "MS Sans Serif"
// with the system's sans-serif font.
#pragma once

#include <string_view>

#include "platform/gdi/CGdiObject.h"

class CFont : public CGdiObject {
public:
    CFont() = default;

    // FALSE when the font already holds a description.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const char* faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    int GetLogFont(LOGFONT* logFont) const;

    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }

private:
    LOGFONT m_logFont;
};

// Puts a UTF-8 face name into a logical font, cut to the field's size at a
// whole character.
void SetFaceName(LOGFONT& logFont, std::string_view faceName);
