// Logical fonts made into Qt fonts once: every paint selects the same few
// fonts anew, and making the Qt font, its key and its metrics each time costs
// more than drawing a short label. The most recently used are kept; they are
// let go before the application's fonts go away.
#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>

#include "platform/core/GdiTypes.h"

namespace platform::qt {

// A font as the caches of laid-out text tell fonts apart: fonts whose Qt keys
// differ get different ids, fonts with the same key the same id. Hashing and
// comparing a number costs nothing beside the key's dozens of characters.
struct FontId {
    quint32 value = 0;
    bool operator==(const FontId&) const = default;
};

FontId FontIdOf(const QFont& font);
// The same for a font known by its key, QFont::key().
FontId FontIdOfKey(const QString& key);

struct ResolvedFont {
    QFont font;  // as FontFromLogFont makes it
    FontId id;
    int ascent = 0;
    int height = 0;
};

// The font for `logFont`; the reference holds until the next call.
const ResolvedFont& ResolveFont(const LOGFONT& logFont);

}  // namespace platform::qt
