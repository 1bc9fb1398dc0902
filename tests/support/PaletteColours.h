// The chart's 23 palette colours by index, as red, green and blue.
#pragma once

#include "platform/core/win_types.h"

namespace fixtures {

constexpr COLORREF kPalette[23] = {
    RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255), RGB(255, 255, 0),   RGB(255, 153, 51),  RGB(255, 51, 153),
    RGB(153, 0, 204),   RGB(0, 255, 255),   RGB(0, 0, 0),   RGB(255, 255, 255), RGB(199, 177, 255), RGB(255, 226, 177),
    RGB(142, 255, 255), RGB(0, 192, 0),     RGB(80, 50, 0), RGB(0, 192, 192),   RGB(0, 0, 192),     RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 198, 107), RGB(0, 0, 128), RGB(128, 0, 0),     RGB(255, 143, 107),
};

}  // namespace fixtures
