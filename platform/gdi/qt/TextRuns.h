// Text laid out once: a run of text in a font keeps its width and, from its
// second draw on a raster device, its shaped glyphs, so a table or chart that
// paints the same labels on every keystroke shapes them no more, while a
// figure drawn once costs what Qt's own drawing costs. The cache holds a
// bounded number of runs and forgets the least recently used first; it is
// emptied before the application's fonts go away.
#pragma once

#include <memory>
#include <optional>

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>

namespace platform::qt {

struct TextRun {
    // Qt's own measure of the text, as QFontMetrics::horizontalAdvance gives it.
    int width = 0;
    // Filled at the second draw: the glyphs with their positions from the top
    // left of the text's cell for a baseline at `ascent`, and the box their ink
    // may cover, from the same origin.
    std::optional<QList<QGlyphRun>> glyphs;
    qreal ascent = 0;
    QRectF ink;
    int draws = 0;
};

class TextRunCache {
public:
    explicit TextRunCache(qsizetype capacity);

    // Whether the cache can stand for Qt's drawing of `text` in `font`: not for
    // decorated fonts, nor for text with control characters or line separators,
    // which Qt's layout treats otherwise than a single drawn line.
    static bool Takes(const QFont& font, const QString& text);

    // The run with its width; `fontKey` is `font.key()`.
    std::shared_ptr<const TextRun> Measured(const QFont& font, const QString& fontKey, const QString& text);
    // The same, counted as drawn once more: with its glyphs from the second draw on.
    std::shared_ptr<const TextRun> Drawn(const QFont& font, const QString& fontKey, const QString& text);

    qsizetype Size() const { return m_runs.size(); }
    qsizetype Capacity() const { return m_runs.maxCost(); }
    void Clear() { m_runs.clear(); }

private:
    struct Key {
        QString font;
        QString text;
        bool operator==(const Key& other) const { return font == other.font && text == other.text; }
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.font, key.text); }

    std::shared_ptr<TextRun> Find(const QFont& font, const QString& fontKey, const QString& text);

    // Shared, so that a run handed out outlives its place in the cache.
    QCache<Key, std::shared_ptr<TextRun>> m_runs;
};

// The runs every device context of the application shares.
TextRunCache& SharedTextRuns();

}  // namespace platform::qt
