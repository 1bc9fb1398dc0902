// Icons are the window half's: it loads them and knows their pictures. The
// drawing half asks it for the picture of an icon handle when DrawIcon runs.
#pragma once

#include <QPixmap>

#include "platform/core/GdiTypes.h"

namespace platform::qt {

// The picture of an icon at its natural size; a null pixmap for an unknown handle.
QPixmap PixmapOfIcon(HICON icon);

}  // namespace platform::qt
