#include "platform/gdi/qt/TextRuns.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QRawFont>

#include "platform/gdi/qt/LineShaping.h"

namespace platform::qt {

namespace {

// More than the labels of every window and page drawn at a time.
constexpr qsizetype kSharedCapacity = 2048;
// More than the fonts of every window and page drawn at a time.
constexpr qsizetype kTableCapacity = 64;

bool IsPlainText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) return false;
    }
    return true;
}

// The run as Qt's shaper laid it out, with the outlines' own boxes as its
// ink: a layout's run box is the advance, which a glyph may overhang.
std::shared_ptr<TextRun> RunOf(ShapedLine line) {
    auto run = std::make_shared<TextRun>();
    run->width = qRound(line.advance);
    run->ascent = line.ascent;
    QRectF ink;
    for (const QGlyphRun& glyphs : line.glyphs) {
        const QRawFont raw = glyphs.rawFont();
        const QList<quint32> indexes = glyphs.glyphIndexes();
        const QList<QPointF> positions = glyphs.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            ink |= raw.boundingRect(indexes[i]).translated(positions[i]);
    }
    run->ink = ink;
    run->glyphs = std::move(line.glyphs);
    return run;
}

// Lines that hold every pair of the characters figures are written with: a
// font's first new figure teaches the table all of them with two shapings
// instead of a shaping per figure until each pair has come along. The euro
// sign has a line of its own, so that a font without it still learns the rest.
const QList<QString>& FigurePairLines() {
    static const QList<QString> lines = [] {
        const QString characters = QStringLiteral("0123456789.,-+ %:");
        // Each character, then it before each later one: every ordered pair once.
        QString all;
        for (qsizetype i = 0; i < characters.size(); ++i) {
            all += characters[i];
            for (qsizetype j = i + 1; j < characters.size(); ++j) {
                all += characters[i];
                all += characters[j];
            }
        }
        all += characters.front();
        QString euro = QStringLiteral("€€");
        for (const QChar c : characters) {
            euro += c;
            euro += u'€';
        }
        return QList<QString>{all, euro};
    }();
    return lines;
}

}  // namespace

TextRunCache::TextRunCache(qsizetype capacity) : m_runs(std::max<qsizetype>(capacity, 1)), m_tables(kTableCapacity) {}

bool TextRunCache::Takes(const QFont& font, const QString& text) {
    return !font.underline() && !font.strikeOut() && !font.overline() && IsPlainText(text);
}

void TextRunCache::Clear() {
    m_runs.clear();
    m_tables.clear();
}

GlyphTable& TextRunCache::TableFor(const QFont& font, FontId fontId) {
    if (GlyphTable* table = m_tables.object(fontId.value)) return *table;
    auto table = std::make_unique<GlyphTable>(font);
    GlyphTable& made = *table;
    m_tables.insert(fontId.value, table.release());  // the cache owns it
    return made;
}

std::shared_ptr<const TextRun> TextRunCache::Find(const QFont& font, FontId fontId, const QString& text) {
    const Key key{fontId.value, text};
    if (const std::shared_ptr<const TextRun>* run = m_runs.object(key)) return *run;
    std::shared_ptr<TextRun> run;
    GlyphTable& table = TableFor(font, fontId);
    GlyphTable::Laid laid;
    bool fromTable = table.Lay(text, laid);
    if (!fromTable && !table.KnowsFigures()) {
        table.SetKnowsFigures();
        for (const QString& line : FigurePairLines()) table.Learn(line, ShapeLine(font, line));
        fromTable = table.Lay(text, laid);
    }
    if (fromTable) {
        run = std::make_shared<TextRun>();
        // Rounded as Qt rounds a width in 64ths: halves up.
        run->width = static_cast<int>((laid.advance64 + 32) >> 6);
        run->ascent = table.Ascent();
        run->ink = laid.ink;
        run->glyphs.append(std::move(laid.glyphs));
    } else {
        ShapedLine line = ShapeLine(font, text);
        table.Learn(text, line);
        run = RunOf(std::move(line));
    }
    m_runs.insert(key, std::make_unique<std::shared_ptr<const TextRun>>(run).release());  // the cache owns the holder
    return run;
}

TextRunCache& SharedTextRuns() {
    static TextRunCache runs(kSharedCapacity);
    // The glyphs hold font engines, which must go before the application's font database does.
    static const bool clearedAtTheEnd = [] {
        qAddPostRoutine([] { runs.Clear(); });
        return true;
    }();
    (void)clearedAtTheEnd;
    return runs;
}

}  // namespace platform::qt
