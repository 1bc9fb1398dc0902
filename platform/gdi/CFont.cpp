/*
 * Builds a font's logical description, from separate arguments or from a finished structure, with
 * both routes ending in CreateFontIndirect so that the refusal of a second description and the
 * marking as created sit in one place.
 */
#include "platform/gdi/CFont.h"

#include <cstring>
#include <string_view>

#include "platform/core/CString.h"

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const char* faceName) {
    LOGFONT logFont;
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    logFont.lfItalic = italic;
    logFont.lfUnderline = underline;
    logFont.lfStrikeOut = strikeOut;
    logFont.lfCharSet = charSet;
    logFont.lfOutPrecision = outPrecision;
    logFont.lfClipPrecision = clipPrecision;
    logFont.lfQuality = quality;
    logFont.lfPitchAndFamily = pitchAndFamily;
    SetFaceName(logFont, faceName ? std::string_view(faceName) : std::string_view());
    return CreateFontIndirect(&logFont);
}

void SetFaceName(LOGFONT& logFont, std::string_view faceName) {
    // The limit leaves one byte for the terminator, so the index face.size() below stays inside
    // the array.
    const std::string_view face = utf8::PrefixWithinBytes(faceName, LF_FACESIZE - 1);
    std::memcpy(logFont.lfFaceName, face.data(), face.size());
    logFont.lfFaceName[face.size()] = '\0';
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (m_hObject || !logFont) return FALSE;
    m_logFont = *logFont;
    // A structure filled by the caller may carry a name without a terminator; ending it here keeps
    // readers of m_logFont inside the array.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    MarkCreated();
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    if (!m_hObject || !logFont) return 0;
    *logFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}
