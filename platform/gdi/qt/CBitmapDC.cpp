/*
 * Gives the shared drawing code an in-memory image to paint on and turns the result into PNG
 * bytes; when the size is unusable no painter is started, and EncodePng then returns an empty
 * string.
 */
#include "platform/gdi/CBitmapDC.h"

#include <cmath>

#include <QBuffer>
#include <QImage>

#include "platform/gdi/qt/DCImpl.h"

struct CBitmapDC::Picture {
    QImage image;
};

CBitmapDC::CBitmapDC(int width, int height, double scale) : m_picture(std::make_unique<Picture>()) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0;
    Impl& dc = Native();
    dc.screen = false;
    dc.deviceSize = QSize(width, height);
    dc.deviceDepth = 32;
    if (width <= 0 || height <= 0) return;
    // At scale 1.5 a width of 101 needs 151.5 pixels and gets 152. The product is a double, so
    // large sizes cannot overflow before the check.
    const double pixels = std::ceil(width * scale) * std::ceil(height * scale);
    // Beyond this a picture is no longer something to hand to another program.
    constexpr double kMaxPixels = 1 << 28;
    if (pixels > kMaxPixels) return;
    QImage image(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)),
                 QImage::Format_RGB32);
    if (image.isNull()) return;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    m_picture->image = std::move(image);
    dc.Begin(std::make_unique<QPainter>(&m_picture->image));
}

// The painter draws on the image in m_picture, a member destroyed before the base class part, so
// it has to end here.
CBitmapDC::~CBitmapDC() { Native().End(); }

std::string CBitmapDC::EncodePng() {
    Native().End();
    if (m_picture->image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_picture->image.save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
