// A picture in memory on a white ground, drawn at a scale of device pixels
// per unit as a window on a high-density screen is: a 100 x 50 drawing at
// scale 2 has 200 x 100 pixels. EncodePng ends drawing and gives a PNG file.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/CDC.h"

class CBitmapDC : public CDC {
public:
    CBitmapDC(int width, int height, double scale = 1.0);
    ~CBitmapDC() override;

    // Empty when the picture could not be made (a size of zero or beyond memory).
    std::string EncodePng();

private:
    struct Picture;
    std::unique_ptr<Picture> m_picture;
};
