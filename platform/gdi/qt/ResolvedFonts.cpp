#include "platform/gdi/qt/ResolvedFonts.h"

#include <cstring>
#include <memory>

#include <QByteArray>
#include <QCache>
#include <QCoreApplication>
#include <QFontMetrics>

#include "platform/gdi/qt/FontMapping.h"

namespace platform::qt {

namespace {

// More than the fonts of every window and page drawn at a time.
constexpr qsizetype kCapacity = 64;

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

const ResolvedFont& ResolveFont(const LOGFONT& logFont) {
    QCache<QByteArray, ResolvedFont>& fonts = Fonts();
    const QByteArray key = KeyOf(logFont);
    if (const ResolvedFont* known = fonts.object(key)) return *known;
    auto resolved = std::make_unique<ResolvedFont>();
    resolved->font = FontFromLogFont(logFont);
    resolved->key = resolved->font.key();
    const QFontMetrics metrics(resolved->font);
    resolved->ascent = metrics.ascent();
    resolved->height = metrics.height();
    const ResolvedFont* made = resolved.get();
    fonts.insert(key, resolved.release());  // the cache owns it
    return *made;
}

}  // namespace platform::qt
