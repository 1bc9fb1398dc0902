/*
 * Hands out the widget's font as a GDI handle, backed by one CFont kept in the window's
 * NativeState and rebuilt only when the widget's font has changed.
 */
#include "platform/user/window/qt/WindowFont.h"

#include <cstring>

#include <QWidget>

#include "platform/gdi/qt/FontMapping.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace platform::qt {

HFONT FontHandleOf(CWnd* wnd) {
    QWidget* widget = WidgetOf(wnd);
    auto* state = PlatformAccess::State(wnd);
    if (!widget || !state) return nullptr;
    const LOGFONT wanted = LogFontFromFont(widget->font());
    LOGFONT held;
    // Replacing the CFont gives up the old one, so callers ask again after a font change.
    if (!state->font || !state->font->GetLogFont(&held) || std::memcmp(&held, &wanted, sizeof(LOGFONT)) != 0) {
        state->font = std::make_unique<CFont>();
        state->font->CreateFontIndirect(&wanted);
    }
    return static_cast<HFONT>(*state->font);
}

}  // namespace platform::qt
