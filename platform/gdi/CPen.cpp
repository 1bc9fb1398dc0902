/*
 * Keeps a pen's logical description after bringing width and style into range; CreatePen only
 * packs its arguments and leaves the checks to CreatePenIndirect.
 */
#include "platform/gdi/CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    LOGPEN logPen;
    logPen.lopnStyle = static_cast<UINT>(style);
    logPen.lopnWidth.x = width;
    logPen.lopnColor = color;
    return CreatePenIndirect(&logPen);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) {
    if (m_hObject || !logPen) return FALSE;
    m_logPen = *logPen;
    // A width of 0 or less draws one pixel wide, as 1 does.
    if (m_logPen.lopnWidth.x < 0) m_logPen.lopnWidth.x = 0;
    // The style is unsigned, so a negative argument to CreatePen, such as -1, becomes a huge value
    // and ends as PS_SOLID too.
    if (m_logPen.lopnStyle > PS_INSIDEFRAME) m_logPen.lopnStyle = PS_SOLID;
    MarkCreated();
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* logPen) const {
    if (!m_hObject || !logPen) return 0;
    *logPen = m_logPen;
    return static_cast<int>(sizeof(LOGPEN));
}
