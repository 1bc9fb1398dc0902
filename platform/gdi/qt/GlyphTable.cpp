#include "platform/gdi/qt/GlyphTable.h"

#include <cmath>
#include <vector>

namespace platform::qt {

namespace {

// The characters of numbers, amounts and short German words, counted from 0;
// -1 for any other. Others may take part in Qt's shaping in ways a pair does
// not show (marks, scripts, controls).
int CharacterNumber(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) return c - 0x20;
    switch (c) {
    case u'Ä': return 95;
    case u'Ö': return 96;
    case u'Ü': return 97;
    case u'ä': return 98;
    case u'ö': return 99;
    case u'ü': return 100;
    case u'ß': return 101;
    case u'€': return 102;
    case u'–': return 103;
    case u'−': return 104;
    default: return -1;
    }
}

// A position Qt gave, in 64ths of a pixel, or -1 where it is not a whole number of them.
int In64ths(qreal value) {
    const qreal scaled = value * 64;
    const qreal whole = std::round(scaled);
    return whole == scaled && whole >= 0 && whole < (1 << 24) ? static_cast<int>(whole) : -1;
}

}  // namespace

GlyphTable::GlyphTable(const QFont& font)
    : m_raw(QRawFont::fromFont(font)), m_pairs(static_cast<size_t>(kCharacterCount) * kCharacterCount, Pair::Unknown) {
    m_usable = m_raw.isValid() && font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
               font.capitalization() == QFont::MixedCase && !font.underline() && !font.overline() && !font.strikeOut();
}

void GlyphTable::Learn(const QString& text, const ShapedLine& line) {
    const qsizetype count = text.size();
    if (!m_usable || count == 0 || line.glyphs.size() != 1 || line.glyphs[0].rawFont() != m_raw) return;
    if (m_ascentKnown && line.ascent != m_ascent) return;
    std::vector<int> numbers(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        numbers[static_cast<size_t>(i)] = CharacterNumber(text[i].unicode());
        if (numbers[static_cast<size_t>(i)] < 0) return;
    }
    const QList<quint32> glyphs = line.glyphs[0].glyphIndexes();
    const QList<QPointF> positions = line.glyphs[0].positions();
    // One glyph per character, each the font's own for it: no ligature, no substitution, no fallback.
    if (glyphs.size() != count || positions.size() != count || glyphs != m_raw.glyphIndexesForString(text)) return;
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);  // each glyph's own, unkerned
    if (advances.size() != count) return;
    std::vector<int> starts(static_cast<size_t>(count) + 1);
    std::vector<int> own(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (positions[i].y() != line.ascent) return;
        starts[static_cast<size_t>(i)] = In64ths(positions[i].x());
        own[static_cast<size_t>(i)] = In64ths(advances[i].x());
        if (starts[static_cast<size_t>(i)] < 0 || own[static_cast<size_t>(i)] < 0) return;
    }
    starts.back() = In64ths(line.advance);
    // Nothing follows the last glyph to move it: its advance in the line must be its own,
    // or the glyphs' own advances are not what Qt lays them out by.
    if (starts.front() != 0 || starts.back() - starts[starts.size() - 2] != own.back()) return;
    for (qsizetype i = 0; i < count; ++i) {
        const Character& known = m_characters[static_cast<size_t>(numbers[static_cast<size_t>(i)])];
        if (known.known && (known.glyph != glyphs[i] || known.advance64 != own[static_cast<size_t>(i)]))
            return;  // not the same font after all
    }
    m_ascent = line.ascent;
    m_ascentKnown = true;
    for (qsizetype i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        Character& character = m_characters[static_cast<size_t>(numbers[at])];
        if (!character.known) character = Character{true, glyphs[i], own[at], m_raw.boundingRect(glyphs[i])};
        if (i + 1 < count)
            m_pairs[PairAt(numbers[at], numbers[at + 1])] =
                starts[at + 1] - starts[at] == own[at] ? Pair::SideBySide : Pair::Moved;
    }
}

bool GlyphTable::Lay(const QString& text, Laid& laid) const {
    if (!m_usable || !m_ascentKnown) return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qint64 x = 0;
    QRectF ink;
    int previous = -1;
    for (const QChar qc : text) {
        const int number = CharacterNumber(qc.unicode());
        if (number < 0) return false;
        const Character& character = m_characters[static_cast<size_t>(number)];
        if (!character.known) return false;
        if (previous >= 0 && m_pairs[PairAt(previous, number)] != Pair::SideBySide) return false;
        indexes.append(character.glyph);
        positions.append(QPointF(static_cast<qreal>(x) / 64, m_ascent));
        if (!character.bounds.isEmpty()) ink |= character.bounds.translated(positions.back());
        x += character.advance64;
        previous = number;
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
