// Selects a pen, brush or font into a device context for one scope and
// selects the previous object back when the scope ends. Declare the object
// first and the guard after it, so the guard gives the object up before the
// object is deleted:
//
//   CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
//   SelectionGuard usePen(dc, pen);
//   dc.LineTo(x, y);
#pragma once

#include "platform/gdi/CDC.h"

template <class Object>
class [[nodiscard]] SelectionGuard {
public:
    SelectionGuard(CDC& dc, Object& object) : m_dc(dc), m_previous(dc.SelectObject(&object)) {}
    ~SelectionGuard() {
        if (m_previous) m_dc.SelectObject(m_previous);
    }
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

private:
    CDC& m_dc;
    Object* m_previous;
};
