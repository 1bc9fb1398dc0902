// Base of pens, brushes and fonts. An object holds its logical description
// from creation until DeleteObject or its destruction; a device context copies
// that description when the object is selected, so drawing never reaches into
// an object after it is gone. The handle is the object itself.
#pragma once

#include "platform/core/GdiTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ handle) { return static_cast<CGdiObject*>(handle); }

    // Forgets the description; FALSE when nothing had been created.
    BOOL DeleteObject();

protected:
    void MarkCreated() { m_hObject = static_cast<CGdiObject*>(this); }
};

// The process-wide stock objects (WHITE_BRUSH, BLACK_PEN, NULL_BRUSH, SYSTEM_FONT ...),
// or null for an unknown index. They are never deleted.
CGdiObject* GetStockObjectPtr(int index);
