/*
 * Holds a brush as a description that can be set once: CreateSolidBrush fills one in for
 * CreateBrushIndirect, and GetLogBrush copies it out again.
 */
#include "platform/gdi/CBrush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    LOGBRUSH logBrush;
    logBrush.lbStyle = BS_SOLID;
    logBrush.lbColor = color;
    return CreateBrushIndirect(&logBrush);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
    if (m_hObject || !logBrush) return FALSE;
    m_logBrush = *logBrush;
    // Any style but BS_NULL is stored as solid.
    if (m_logBrush.lbStyle != BS_NULL) m_logBrush.lbStyle = BS_SOLID;
    MarkCreated();
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const {
    if (!m_hObject || !logBrush) return 0;
    *logBrush = m_logBrush;
    return static_cast<int>(sizeof(LOGBRUSH));
}
