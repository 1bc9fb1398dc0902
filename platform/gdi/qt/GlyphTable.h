// A font's characters laid out without Qt's shaper. For each character the
// table keeps the glyph and advance Qt's own shaping gives it alone, and for
// each pair of neighbours whether Qt's shaping of the pair is just the two
// glyphs side by side (no kerning, no ligature, no fallback font). A text made
// only of such characters and pairs is laid out by lookups, with exactly the
// glyphs and positions Qt would give it; anything else is left to Qt.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QString>

namespace platform::qt {

class GlyphTable {
public:
    explicit GlyphTable(const QFont& font);

    struct Laid {
        QGlyphRun glyphs;
        qint64 advance64 = 0;  // in 64ths of a pixel
        QRectF ink;            // the glyphs' hinted boxes
    };

    // Lays `text` out as one glyph run for a baseline at Ascent() below the
    // line's top; false where Qt's shaping must lay it out.
    bool Lay(const QString& text, Laid& laid);
    qreal Ascent() const { return m_ascent; }

private:
    struct Character {
        quint32 glyph = 0;
        int advance64 = 0;
        QRectF bounds;
        bool alone = false;  // one glyph of the font itself, as Qt shapes it
    };

    Character CharacterOf(char16_t c);
    bool SideBySide(char16_t first, char16_t second);

    QFont m_font;
    QRawFont m_raw;
    bool m_usable = false;
    bool m_ascentKnown = false;
    qreal m_ascent = 0;
    QHash<char16_t, Character> m_characters;
    QHash<quint32, bool> m_pairs;
};

}  // namespace platform::qt
