// Saves a device context's state (selections, modes, colours, position) for
// one scope and restores it when the scope ends, together with any level
// saved after it. Objects selected inside the scope must outlive the guard,
// so declare them before it:
//
//   CFont font;
//   DCStateGuard keepState(dc);
//   dc.SetBkMode(TRANSPARENT);
//   SelectionGuard useFont(dc, font);
#pragma once

#include "platform/gdi/CDC.h"

class [[nodiscard]] DCStateGuard {
public:
    explicit DCStateGuard(CDC& dc) : m_dc(dc), m_level(dc.SaveDC()) {}
    ~DCStateGuard() { m_dc.RestoreDC(m_level); }
    DCStateGuard(const DCStateGuard&) = delete;
    DCStateGuard& operator=(const DCStateGuard&) = delete;

private:
    CDC& m_dc;
    int m_level;
};
