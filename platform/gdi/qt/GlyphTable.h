// A font's characters laid out without Qt's shaper. The table learns from the
// lines Qt shapes in the font: each character's glyph and advance, and for
// each pair of neighbours whether Qt put them just side by side (no kerning,
// no ligature, no fallback font). A text made only of characters and pairs
// learnt so is laid out by lookups, with exactly the glyphs and positions Qt
// would give it; anything else is left to Qt, whose shaping then teaches the
// table what it holds.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include "platform/gdi/qt/LineShaping.h"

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
    bool Lay(const QString& text, Laid& laid) const;
    qreal Ascent() const { return m_ascent; }

    // Takes what Qt's shaping of `text` in the table's font shows.
    void Learn(const QString& text, const ShapedLine& line);

private:
    struct Character {
        quint32 glyph = 0;
        int advance64 = 0;
        QRectF bounds;
    };

    QRawFont m_raw;
    bool m_usable = false;
    bool m_ascentKnown = false;
    qreal m_ascent = 0;
    QHash<char16_t, Character> m_characters;
    // Per pair of neighbours, whether Qt put them side by side.
    QHash<quint32, bool> m_pairs;
};

}  // namespace platform::qt
