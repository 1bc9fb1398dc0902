/*
 * Hands out handles for three standard cursor shapes and applies them to whichever widget is
 * current. A CursorTargetScope makes a widget current for its own lifetime and then restores the
 * previous one, so scopes can nest. SetCursor has an effect only while such a scope holds a live
 * widget.
 */
#include "Cursor.h"

#include <QCursor>

#include "qt/CursorTarget.h"

namespace platform::qt {

namespace {
QPointer<QWidget>& CursorTarget() {
    // A QPointer turns null when its widget is destroyed, and SetCursor then does nothing.
    static QPointer<QWidget> target;
    return target;
}
}  // namespace

CursorTargetScope::CursorTargetScope(QWidget* widget) : m_previous(CursorTarget()) { CursorTarget() = widget; }
CursorTargetScope::~CursorTargetScope() { CursorTarget() = m_previous; }
QWidget* CursorTargetScope::Current() { return CursorTarget(); }

}  // namespace platform::qt

namespace {
struct StandardCursor {
    int id;
    QCursor cursor;
};
}  // namespace

HCURSOR LoadCursor(HINSTANCE, int id) {
    // A handle is the address of one of these statics, so it stays valid between calls and needs
    // no freeing.
    static StandardCursor arrow{IDC_ARROW, QCursor(Qt::ArrowCursor)};
    static StandardCursor ibeam{IDC_IBEAM, QCursor(Qt::IBeamCursor)};
    static StandardCursor hand{IDC_HAND, QCursor(Qt::PointingHandCursor)};
    switch (id) {
    case IDC_ARROW: return reinterpret_cast<HCURSOR>(&arrow);
    case IDC_IBEAM: return reinterpret_cast<HCURSOR>(&ibeam);
    case IDC_HAND: return reinterpret_cast<HCURSOR>(&hand);
    default: return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    QWidget* target = platform::qt::CursorTargetScope::Current();
    if (!target || !cursor) return nullptr;
    target->setCursor(reinterpret_cast<StandardCursor*>(cursor)->cursor);
    return nullptr;
}

void* LoadImageA(HINSTANCE instance, const char* name, UINT type, int, int, UINT) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    // Only numbers (below 0x10000) stand for the standard shapes.
    if (instance || type != IMAGE_CURSOR || id == 0 || id > 0xFFFF) return nullptr;
    return LoadCursor(nullptr, static_cast<int>(id));
}
