#include "platform/gdi/qt/ResolvedFonts.h"

#include <cstring>
#include <memory>

#include <QByteArray>
#include <QCache>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include "platform/gdi/qt/FontMapping.h"

namespace platform::qt {

namespace {

// More than the fonts of every window and page drawn at a time.
constexpr qsizetype kCapacity = 64;
// Keys remembered at most. Past that they are forgotten and a font seen again
// gets a new id; what was cached under its old one ages out.
constexpr qsizetype kIdsRemembered = 4096;

// The logical font's bytes, with whatever follows the face name's end cleared.
QByteArray KeyOf(const LOGFONT& logFont) {
    LOGFONT clean = logFont;
    const size_t nameLength = strnlen(clean.lfFaceName, sizeof clean.lfFaceName);
    std::memset(clean.lfFaceName + nameLength, 0, sizeof clean.lfFaceName - nameLength);
    return QByteArray(reinterpret_cast<const char*>(&clean), sizeof clean);
}

QCache<QByteArray, ResolvedFont>& Fonts() {
    static QCache<QByteArray, ResolvedFont> fonts(kCapacity);
    // Fonts hold font engines, which must go before the application's font database does.
    static const bool clearedAtTheEnd = [] {
        qAddPostRoutine([] { fonts.clear(); });
        return true;
    }();
    (void)clearedAtTheEnd;
    return fonts;
}

}  // namespace

FontId FontIdOf(const QFont& font) { return FontIdOfKey(font.key()); }

FontId FontIdOfKey(const QString& key) {
    static QHash<QString, quint32> ids;
    static quint32 last = 0;
    if (const auto known = ids.constFind(key); known != ids.constEnd()) return FontId{*known};
    if (ids.size() >= kIdsRemembered) ids.clear();
    ids.insert(key, ++last);
    return FontId{last};
}

const ResolvedFont& ResolveFont(const LOGFONT& logFont) {
    QCache<QByteArray, ResolvedFont>& fonts = Fonts();
    const QByteArray key = KeyOf(logFont);
    if (const ResolvedFont* known = fonts.object(key)) return *known;
    auto resolved = std::make_unique<ResolvedFont>();
    resolved->font = FontFromLogFont(logFont);
    resolved->id = FontIdOf(resolved->font);
    const QFontMetrics metrics(resolved->font);
    resolved->ascent = metrics.ascent();
    resolved->height = metrics.height();
    const ResolvedFont* made = resolved.get();
    fonts.insert(key, resolved.release());  // the cache owns it
    return *made;
}

}  // namespace platform::qt
