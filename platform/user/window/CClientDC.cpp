/*
 * Remembers the window's handle; a null window gives a null handle.
 */
#include "platform/user/window/CClientDC.h"

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {}

CClientDC::~CClientDC() = default;
