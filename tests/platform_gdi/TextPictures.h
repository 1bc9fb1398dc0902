// Pictures of text for the text tests: the layer's drawing into an image at a
// screen scale, and Qt's own drawing of the same text for comparison.
#pragma once

#include <functional>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/FontMapping.h"
#include "platform/gdi/qt/ImageDC.h"

namespace text_pictures {

inline LOGFONT Font(const char* face, int height, int weight) {
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    SetFaceName(logFont, face);
    return logFont;
}

inline QImage Blank(QSize size, qreal scale) {
    QImage image(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

// What `draw` draws with `logFont` selected, in black on white, transparent mode.
inline QImage ByTheLayer(const LOGFONT& logFont, QSize size, qreal scale, const std::function<void(CDC&)>& draw) {
    QImage image = Blank(size, scale);
    {
        platform::qt::ImageDC dc(image);
        CFont font;
        font.CreateFontIndirect(&logFont);
        SelectionGuard useFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        draw(dc);
    }
    return image;
}

// Qt's drawText of `text` with the cell's top left at `topLeft`, cut to `clip` where it is not empty.
inline QImage ByQt(const LOGFONT& logFont, QSize size, qreal scale, const QString& text, QPoint topLeft,
                   const QRectF& clip = QRectF()) {
    QImage image = Blank(size, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!clip.isEmpty()) painter.setClipRect(clip);
    const QFont font = platform::qt::FontFromLogFont(logFont);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + QFontMetrics(font).ascent()), text);
    return image;
}

}  // namespace text_pictures
