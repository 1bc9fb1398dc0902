/*
 * Represents the standard cursors as handles and puts their shapes on Qt widgets. A
 * CursorTargetScope names the widgets that SetCursor acts on; SetCursor records the handle and
 * passes its shape to Apply, which reaches the widgets of the innermost scope. The targets and the
 * current handle are static state without locking, for use on the GUI thread.
 */
#include "platform/user/input/Cursor.h"

#include <QCursor>

#include "platform/user/input/qt/CursorTarget.h"

namespace platform::qt {

namespace {
// A QPointer, so a target destroyed while its scope is still open reads as null instead of
// dangling.
QPointer<QWidget>& CursorTarget() {
    static QPointer<QWidget> target;
    return target;
}
QPointer<QWidget>& CursorShown() {
    static QPointer<QWidget> shown;
    return shown;
}
}  // namespace

CursorTargetScope::CursorTargetScope(QWidget* target, QWidget* shown)
    : m_previousTarget(CursorTarget()), m_previousShown(CursorShown()) {
    CursorTarget() = target;
    CursorShown() = shown;
}
// Restores the pair saved by the constructor, so scopes can nest but have to end in the reverse
// order of their start.
CursorTargetScope::~CursorTargetScope() {
    CursorTarget() = m_previousTarget;
    CursorShown() = m_previousShown;
}
QWidget* CursorTargetScope::Current() { return CursorTarget(); }

void CursorTargetScope::Apply(const QCursor& cursor) {
    if (QWidget* target = CursorTarget()) target->setCursor(cursor);
    if (QWidget* shown = CursorShown(); shown && shown != CursorTarget()) shown->setCursor(cursor);
}

}  // namespace platform::qt

namespace {
struct StandardCursor {
    int id;
    QCursor cursor;
};
}  // namespace

// A handle is the address of one of these statics: equal ids give equal handles, nothing is to be
// freed, and SetCursor can cast the handle back. They are built on the first call because QCursor
// needs a running QGuiApplication.
HCURSOR LoadCursor(HINSTANCE, int id) {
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

namespace {
HCURSOR& CurrentCursor() {
    static HCURSOR current = LoadCursor(nullptr, IDC_ARROW);
    return current;
}
}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
    // The handle is recorded even when no scope is open; then both targets are null and no widget
    // changes.
    const HCURSOR previous = CurrentCursor();
    CurrentCursor() = cursor;
    // No cursor hides it on Windows; here the shape stays.
    if (cursor) platform::qt::CursorTargetScope::Apply(reinterpret_cast<StandardCursor*>(cursor)->cursor);
    return previous;
}

namespace platform::qt {
// A shape other than these two is reported as the arrow.
HCURSOR StandardCursorOf(const QCursor& cursor) {
    switch (cursor.shape()) {
    case Qt::IBeamCursor: return LoadCursor(nullptr, IDC_IBEAM);
    case Qt::PointingHandCursor: return LoadCursor(nullptr, IDC_HAND);
    default: return LoadCursor(nullptr, IDC_ARROW);
    }
}
}  // namespace platform::qt

void* LoadImageA(HINSTANCE instance, const char* name, UINT type, int, int, UINT) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    // Only numbers (below 0x10000) stand for the standard shapes.
    if (instance || type != IMAGE_CURSOR || id == 0 || id > 0xFFFF) return nullptr;
    return LoadCursor(nullptr, static_cast<int>(id));
}
