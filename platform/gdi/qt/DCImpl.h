// The Qt side of a device context: the painter it draws with (none for a
// context that only measures) and the GDI state it draws by.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include "platform/core/GdiTypes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/ResolvedFonts.h"

namespace platform::qt {

// Everything SaveDC keeps.
struct DCState {
    CPen* pen = nullptr;
    LOGPEN logPen;
    CBrush* brush = nullptr;
    LOGBRUSH logBrush;
    CFont* font = nullptr;
    LOGFONT logFont;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    POINT position{};
};

}  // namespace platform::qt

struct CDC::Impl {
    Impl();
    ~Impl();

    // Starts drawing with `painter` (owned), or with none: every draw call is then a no-op.
    void Begin(std::unique_ptr<QPainter> painter);
    void End();
    QPainter* Painter() const { return painter.get(); }

    // The font of the current selection, built once per selection, with
    // what text drawing asks of it again and again.
    const QFont& Font();
    // How the text caches know the font.
    platform::qt::FontId FontKey();
    int FontAscent();
    int FontHeight();

    platform::qt::DCState state;
    std::vector<platform::qt::DCState> saved;

    // What GetDeviceCaps reports: the screen unless an image is the device.
    bool screen = true;
    QSize deviceSize;
    int deviceDepth = 32;
    // A printed page: the whole sheet and where the printable area lies on it,
    // in the same units as deviceSize.
    bool page = false;
    QSize physicalSize;
    QPoint physicalOffset;

    // While a window paints: the part of its client area marked for painting,
    // in the coordinates drawing began with. Unset, the whole device is.
    std::optional<QRegion> paintRegion;

    // The painter's transform when drawing began, under the viewport origin.
    QTransform baseTransform;
    POINT viewportOrg{};

private:
    std::unique_ptr<QPainter> painter;
    QFont font;
    bool fontValid = false;
    platform::qt::FontId fontKey;
    int fontAscent = 0;
    int fontHeight = 0;
    friend class CDC;
};

namespace platform::qt {

inline QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

}  // namespace platform::qt
