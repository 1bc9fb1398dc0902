#include "platform/user/controls/qt/StaticTextLabel.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>

#include "platform/gdi/qt/TextRuns.h"

namespace platform::qt {

namespace {

// A row's figure and the few before it: typing and taking back a digit.
constexpr size_t kKeptLines = 4;
// Where the label does not wrap, Qt lays its text out in a line this wide.
constexpr qreal kUnwrappedWidth = 100000;

bool IsOneLineOfText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u'&' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            return false;
    }
    return !text.isEmpty() && !text.isRightToLeft();
}

// The styles whose text drawing is QPainter::drawText in the pen of the
// text's colour, and nothing else, for an enabled label.
bool StyleDrawsPlainText(const QStyle* style) {
    const QString name = style ? style->name() : QString();
    return name.compare(u"fusion", Qt::CaseInsensitive) == 0 || name.compare(u"windows", Qt::CaseInsensitive) == 0;
}

}  // namespace

bool StaticTextLabel::DrawsItself() const {
    const Qt::Alignment align = alignment();
    return textFormat() == Qt::PlainText && (align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
           (align & Qt::AlignVertical_Mask) == Qt::AlignTop && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
           contentsMargins().isNull() && pixmap().isNull() && isEnabled() && layoutDirection() == Qt::LeftToRight &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           StyleDrawsPlainText(style()) && IsOneLineOfText(text());
}

bool StaticTextLabel::GlyphsFromSharedRuns(const QString& text, const QRect& area, QList<QGlyphRun>& glyphs) {
    const QFont& labelFont = font();
    // A size in points depends on the label's screen, which the shared runs do not know.
    if (labelFont.pixelSize() <= 0 || !TextRunCache::Takes(labelFont, text)) return false;
    if (m_lineHeight < 0) {
        const QFontMetricsF metrics(labelFont, this);
        m_fontId = FontIdOf(labelFont);
        m_ascent = metrics.ascent();
        // Qt's line is as high as ascent and descent together, rounded up.
        m_lineHeight = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
    }
    const std::shared_ptr<const TextRun> run = SharedTextRuns().Find(labelFont, m_fontId, text);
    // One run in the label's own font has the line's ascent; a fallback font may make the line higher.
    if (run->glyphs.size() != 1 || run->ascent != m_ascent) return false;
    // Well inside, so that Qt would neither wrap nor clip it; nearer the edge the layout decides.
    if (run->width + 1 > area.width() || m_lineHeight + 1 > area.height()) return false;
    glyphs = run->glyphs;
    return true;
}

bool StaticTextLabel::GlyphsFromLayout(const QString& text, const QRect& area, QList<QGlyphRun>& glyphs) const {
    // As QPainter::drawText(rect, flags, text) lays it out.
    QTextLayout layout(text, font(), this);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    bool oneLine = first.isValid();
    if (oneLine) {
        first.setLineWidth(wordWrap() ? area.width() : kUnwrappedWidth);
        first.setPosition(QPointF(0, 0));
        oneLine = !layout.createLine().isValid();
    }
    layout.endLayout();
    // Qt would clip a text that reaches out of the rectangle; that one it draws.
    if (!oneLine || !QRectF(area).contains(QRectF(area.x(), area.y(), first.naturalTextWidth(), first.height())))
        return false;
    glyphs = layout.glyphRuns();
    return true;
}

const StaticTextLabel::Line* StaticTextLabel::LineFor(const QString& text, const QRect& area) {
    const int dpi = logicalDpiY();
    for (auto line = m_lines.begin(); line != m_lines.end(); ++line) {
        if (line->text != text || line->size != area.size() || line->dpi != dpi) continue;
        m_lines.splice(m_lines.begin(), m_lines, line);
        return &m_lines.front();
    }
    QList<QGlyphRun> glyphs;
    if (!GlyphsFromSharedRuns(text, area, glyphs) && !GlyphsFromLayout(text, area, glyphs)) return nullptr;
    m_lines.push_front(Line{text, area.size(), dpi, std::move(glyphs), std::nullopt});
    if (m_lines.size() > kKeptLines) m_lines.pop_back();
    return &m_lines.front();
}

void StaticTextLabel::paintEvent(QPaintEvent* event) {
    const QRect area = contentsRect();
    const Line* line = DrawsItself() ? LineFor(text(), area) : nullptr;
    if (!line) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QBrush& ink = option.palette.brush(foregroundRole());
    if (ink.style() == Qt::SolidPattern && !(font().styleStrategy() & QFont::NoAntialias) &&
        BlendGlyphRuns(painter, line->glyphs, area.topLeft(), ink.color().rgba(), std::nullopt, line->placement))
        return;
    painter.setPen(QPen(ink, painter.pen().widthF()));
    for (const QGlyphRun& glyphs : line->glyphs) painter.drawGlyphRun(area.topLeft(), glyphs);
}

void StaticTextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_lines.clear();
        m_lineHeight = -1;
    }
    QLabel::changeEvent(event);
}

}  // namespace platform::qt
