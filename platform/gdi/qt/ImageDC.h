// A device context that paints into an image: the same drawing as a window's,
// for tests, benchmarks and pictures made off screen. The image must outlive
// the context; read its pixels after the context is gone.
#pragma once

#include <QImage>

#include "platform/gdi/CDC.h"

namespace platform::qt {

class ImageDC : public CDC {
public:
    explicit ImageDC(QImage& image);
    ~ImageDC() override;

    QImage& Image() { return m_image; }

private:
    QImage& m_image;
};

}  // namespace platform::qt
