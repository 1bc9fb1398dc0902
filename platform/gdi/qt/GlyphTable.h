// A font's characters laid out without Qt's shaper. The table learns from the
// lines Qt shapes in the font: each character's glyph and advance, and for
// each pair of neighbours whether Qt put them just side by side (no kerning,
// no ligature, no fallback font). A text made only of characters and pairs
// learnt so is laid out by lookups, with exactly the glyphs and positions Qt
// would give it; anything else is left to Qt, whose shaping then teaches the
// table what it holds.
#pragma once

#include <array>
#include <vector>

#include <QFont>
#include <QGlyphRun>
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

    // Whether the table was shown the pairs figures are written with (TextRunCache does that once).
    bool KnowsFigures() const { return m_knowsFigures; }
    void SetKnowsFigures() { m_knowsFigures = true; }

private:
    struct Character {
        bool known = false;
        quint32 glyph = 0;
        int advance64 = 0;
        QRectF bounds;
    };
    enum class Pair : quint8 { Unknown, SideBySide, Moved };
    static size_t PairAt(int first, int second) {
        return static_cast<size_t>(first) * kCharacterCount + static_cast<size_t>(second);
    }
    // The table's characters: printable ASCII, umlauts and ß, the euro sign, dash and minus.
    static constexpr int kCharacterCount = 95 + 10;

    QRawFont m_raw;
    bool m_usable = false;
    bool m_ascentKnown = false;
    bool m_knowsFigures = false;
    qreal m_ascent = 0;
    // By the characters' numbers: a text is laid out by a lookup per character and pair.
    std::array<Character, kCharacterCount> m_characters{};
    std::vector<Pair> m_pairs;
};

}  // namespace platform::qt
