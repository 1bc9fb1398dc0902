#include "platform/gdi/qt/GlyphTable.h"

#include <cmath>

#include "platform/gdi/qt/LineShaping.h"

namespace platform::qt {

namespace {

// The characters of numbers, amounts and short German words. Others may take
// part in Qt's shaping in ways a pair does not show (marks, scripts, controls).
bool IsTableCharacter(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) return true;
    switch (c) {
    case u'Ä':
    case u'Ö':
    case u'Ü':
    case u'ä':
    case u'ö':
    case u'ü':
    case u'ß':
    case u'€':
    case u'–':
    case u'−': return true;
    default: return false;
    }
}

// A position Qt gave, in 64ths of a pixel, or -1 where it is not a whole number of them.
int In64ths(qreal value) {
    const qreal scaled = value * 64;
    const qreal whole = std::round(scaled);
    return whole == scaled && whole >= 0 && whole < (1 << 24) ? static_cast<int>(whole) : -1;
}

}  // namespace

GlyphTable::GlyphTable(const QFont& font) : m_font(font), m_raw(QRawFont::fromFont(font)) {
    m_usable = m_raw.isValid() && font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
               font.capitalization() == QFont::MixedCase && !font.underline() && !font.overline() && !font.strikeOut();
}

GlyphTable::Character GlyphTable::CharacterOf(char16_t c) {
    const auto known = m_characters.constFind(c);
    if (known != m_characters.constEnd()) return known.value();
    Character character;
    if (m_usable && m_raw.supportsCharacter(QChar(c))) {
        const ShapedLine line = ShapeLine(m_font, QString(QChar(c)));
        const int advance64 = In64ths(line.advance);
        if (!m_ascentKnown) {
            m_ascent = line.ascent;
            m_ascentKnown = true;
        }
        if (line.glyphs.size() == 1 && line.glyphs[0].rawFont() == m_raw && line.ascent == m_ascent && advance64 >= 0) {
            const QList<quint32> indexes = line.glyphs[0].glyphIndexes();
            const QList<QPointF> positions = line.glyphs[0].positions();
            if (indexes.size() == 1 && positions.size() == 1 && positions[0] == QPointF(0, m_ascent)) {
                character.glyph = indexes[0];
                character.advance64 = advance64;
                character.bounds = m_raw.boundingRect(indexes[0]);
                character.alone = true;
            }
        }
    }
    m_characters.insert(c, character);
    return character;
}

bool GlyphTable::SideBySide(char16_t first, char16_t second) {
    const quint32 key = (static_cast<quint32>(first) << 16) | second;
    const auto known = m_pairs.constFind(key);
    if (known != m_pairs.constEnd()) return known.value();
    const Character a = CharacterOf(first);
    const Character b = CharacterOf(second);
    const ShapedLine line = ShapeLine(m_font, QString(QChar(first)) + QChar(second));
    bool alone = line.glyphs.size() == 1 && line.glyphs[0].rawFont() == m_raw && line.ascent == m_ascent &&
                 In64ths(line.advance) == a.advance64 + b.advance64;
    if (alone) {
        const QList<quint32> indexes = line.glyphs[0].glyphIndexes();
        const QList<QPointF> positions = line.glyphs[0].positions();
        alone = indexes == QList<quint32>{a.glyph, b.glyph} &&
                positions == QList<QPointF>{QPointF(0, m_ascent), QPointF(a.advance64 / 64.0, m_ascent)};
    }
    m_pairs.insert(key, alone);
    return alone;
}

bool GlyphTable::Lay(const QString& text, Laid& laid) {
    if (!m_usable) return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qint64 x = 0;
    QRectF ink;
    char16_t previous = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (!IsTableCharacter(c)) return false;
        const Character character = CharacterOf(c);
        if (!character.alone || (previous && !SideBySide(previous, c))) return false;
        indexes.append(character.glyph);
        positions.append(QPointF(static_cast<qreal>(x) / 64, m_ascent));
        if (!character.bounds.isEmpty()) ink |= character.bounds.translated(positions.back());
        x += character.advance64;
        previous = c;
    }
    laid.glyphs = QGlyphRun();
    laid.glyphs.setRawFont(m_raw);
    laid.glyphs.setGlyphIndexes(indexes);
    laid.glyphs.setPositions(positions);
    laid.advance64 = x;
    laid.ink = ink;
    return true;
}

}  // namespace platform::qt
