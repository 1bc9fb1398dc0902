// Text laid out once: a run of text in a font keeps its width, its glyphs
// and the box of their ink, so that a table or chart that paints the same
// labels on every keystroke lays them out no more. A new run is laid out once:
// from the font's glyph table where that gives exactly Qt's glyphs and
// positions (numbers, amounts, short words), else by one shaping through Qt,
// which teaches the table. A font's first text that the table cannot lay out
// also teaches it every pair of the characters figures are written with.
// The cache holds a bounded number of runs and forgets the least recently used
// first; it is emptied before the application's fonts go away.
#pragma once

#include <memory>
#include <vector>

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include "platform/gdi/qt/GlyphTable.h"
#include "platform/gdi/qt/ResolvedFonts.h"

namespace platform::qt {

struct TextRun {
    // Qt's own measure of the text, as QFontMetrics::horizontalAdvance gives it.
    int width = 0;
    // The glyphs with their positions from the top left of the text's cell
    // for a baseline at `ascent`, and the box of the font engine's hinted glyph
    // boxes, from the same origin.
    QList<QGlyphRun> glyphs;
    qreal ascent = 0;
    QRectF ink;
};

class TextRunCache {
public:
    explicit TextRunCache(qsizetype capacity);

    // Whether the cache can stand for Qt's drawing of `text` in `font`: not for
    // decorated fonts, nor for text with control characters or line separators,
    // which Qt's layout treats otherwise than a single drawn line.
    static bool Takes(const QFont& font, const QString& text);

    // The run of `text` in `font`, laid out at its first use; `fontId` is FontIdOf(font).
    std::shared_ptr<const TextRun> Find(const QFont& font, FontId fontId, const QString& text);
    // The same where the font is known by its key, QFont::key().
    std::shared_ptr<const TextRun> Find(const QFont& font, const QString& fontKey, const QString& text) {
        return Find(font, FontIdOfKey(fontKey), text);
    }

    qsizetype Size() const { return m_runs.size(); }
    qsizetype Capacity() const { return m_runs.maxCost(); }
    void Clear();

private:
    struct Key {
        quint32 font;
        QString text;
        bool operator==(const Key& other) const { return font == other.font && text == other.text; }
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHash(key.text, seed ^ key.font); }

    GlyphTable& TableFor(const QFont& font, FontId fontId);

    // Shared, so that a run handed out outlives its place in the cache.
    QCache<Key, std::shared_ptr<const TextRun>> m_runs;
    QCache<quint32, GlyphTable> m_tables;
};

// The runs every device context of the application shares.
TextRunCache& SharedTextRuns();

}  // namespace platform::qt
