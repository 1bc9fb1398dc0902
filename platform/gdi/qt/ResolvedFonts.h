// Logical fonts made into Qt fonts once: every paint selects the same few
// fonts anew, and making the Qt font, its key and its metrics each time costs
// more than drawing a short label. The most recently used are kept; they are
// let go before the application's fonts go away.
#pragma once

#include <QFont>
#include <QString>

#include "platform/core/GdiTypes.h"

namespace platform::qt {

struct ResolvedFont {
    QFont font;  // as FontFromLogFont makes it
    QString key;
    int ascent = 0;
    int height = 0;
};

// The font for `logFont`; the reference holds until the next call.
const ResolvedFont& ResolveFont(const LOGFONT& logFont);

}  // namespace platform::qt
