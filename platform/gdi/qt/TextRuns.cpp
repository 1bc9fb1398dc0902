#include "platform/gdi/qt/TextRuns.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

namespace platform::qt {

namespace {

// More than the labels of every window and page drawn at a time.
constexpr qsizetype kSharedCapacity = 2048;

bool IsPlainText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) return false;
    }
    return true;
}

// Shapes the text as QPainter::drawText does for one line drawn left to right.
void Shape(TextRun& run, const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    run.ascent = line.isValid() ? line.ascent() : 0;
    run.glyphs = layout.glyphRuns();
    // The outlines' own boxes: a layout's run box is the advance, which a glyph may overhang.
    QRectF ink;
    for (const QGlyphRun& glyphs : *run.glyphs) {
        const QRawFont font = glyphs.rawFont();
        const QList<quint32> indexes = glyphs.glyphIndexes();
        const QList<QPointF> positions = glyphs.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            ink |= font.boundingRect(indexes[i]).translated(positions[i]);
    }
    run.ink = ink;
}

}  // namespace

TextRunCache::TextRunCache(qsizetype capacity) : m_runs(std::max<qsizetype>(capacity, 1)) {}

bool TextRunCache::Takes(const QFont& font, const QString& text) {
    return !font.underline() && !font.strikeOut() && !font.overline() && IsPlainText(text);
}

std::shared_ptr<TextRun> TextRunCache::Find(const QFont& font, const QString& fontKey, const QString& text) {
    const Key key{fontKey, text};
    if (const std::shared_ptr<TextRun>* run = m_runs.object(key)) return *run;
    auto run = std::make_shared<TextRun>();
    run->width = QFontMetrics(font).horizontalAdvance(text);
    m_runs.insert(key, std::make_unique<std::shared_ptr<TextRun>>(run).release());  // the cache owns the holder
    return run;
}

std::shared_ptr<const TextRun> TextRunCache::Measured(const QFont& font, const QString& fontKey, const QString& text) {
    return Find(font, fontKey, text);
}

std::shared_ptr<const TextRun> TextRunCache::Drawn(const QFont& font, const QString& fontKey, const QString& text) {
    std::shared_ptr<TextRun> run = Find(font, fontKey, text);
    // A text drawn once is most likely a figure that changes; one drawn again is worth the layout.
    if (!run->glyphs && ++run->draws > 1) Shape(*run, font, text);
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
