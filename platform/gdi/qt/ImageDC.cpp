/*
 * Opens a painter on the caller's image for the context's lifetime; a null image gives its
 * measures but no painter.
 */
#include "platform/gdi/qt/ImageDC.h"

#include "platform/gdi/qt/DCImpl.h"

namespace platform::qt {

ImageDC::ImageDC(QImage& image) : m_image(image) {
    Impl& dc = Native();
    dc.screen = false;
    dc.deviceSize = image.size();
    dc.deviceDepth = image.depth();
    if (!image.isNull()) dc.Begin(std::make_unique<QPainter>(&image));
}

ImageDC::~ImageDC() { Native().End(); }

}  // namespace platform::qt
