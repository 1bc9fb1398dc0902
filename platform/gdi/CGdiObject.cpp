/*
 * Ends an object's description and supplies the shared stock pens, brushes and fonts. The stock
 * set is built whole on the first request and handed out by address, so an index gives the same
 * object at each call. Callers get a base pointer and must find the kind themselves.
 */
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Only the handle is cleared. CPen and CFont keep the old description but refuse to read it
    // out while the handle is null, and they accept a new one.
    m_hObject = nullptr;
    return TRUE;
}

namespace {

// Stock objects live as long as the process, like the system's own.
struct StockObjects {
    CBrush white{RGB(255, 255, 255)};
    CBrush lightGray{RGB(192, 192, 192)};
    CBrush gray{RGB(128, 128, 128)};
    CBrush darkGray{RGB(64, 64, 64)};
    CBrush black{RGB(0, 0, 0)};
    CBrush hollow;
    CPen whitePen{PS_SOLID, 1, RGB(255, 255, 255)};
    CPen blackPen{PS_SOLID, 1, RGB(0, 0, 0)};
    CPen nullPen{PS_NULL, 1, RGB(0, 0, 0)};
    CFont systemFont;
    CFont guiFont;

    StockObjects() {
        LOGBRUSH none;
        none.lbStyle = BS_NULL;
        hollow.CreateBrushIndirect(&none);
        systemFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        guiFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    }
};

}  // namespace

CGdiObject* GetStockObjectPtr(int index) {
    // Built on first use, so a device context constructed during static initialization still finds
    // the set ready.
    static StockObjects stock;
    switch (index) {
    case WHITE_BRUSH: return &stock.white;
    case LTGRAY_BRUSH: return &stock.lightGray;
    case GRAY_BRUSH: return &stock.gray;
    case DKGRAY_BRUSH: return &stock.darkGray;
    case BLACK_BRUSH: return &stock.black;
    case NULL_BRUSH: return &stock.hollow;
    case WHITE_PEN: return &stock.whitePen;
    case BLACK_PEN: return &stock.blackPen;
    case NULL_PEN: return &stock.nullPen;
    case SYSTEM_FONT: return &stock.systemFont;
    case DEFAULT_GUI_FONT: return &stock.guiFont;
    default: return nullptr;
    }
}
