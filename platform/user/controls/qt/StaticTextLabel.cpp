#include "platform/user/controls/qt/StaticTextLabel.h"

#include <iterator>
#include <utility>

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>
#include <QTextOption>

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

const QTextLayout* StaticTextLabel::LineFor(const QString& text, const QRect& area) {
    const int dpi = logicalDpiY();
    for (auto line = m_lines.begin(); line != m_lines.end(); ++line) {
        if (line->text != text || line->size != area.size() || line->dpi != dpi) continue;
        m_lines.splice(m_lines.begin(), m_lines, line);
        return m_lines.front().layout.get();
    }
    // As QPainter::drawText(rect, flags, text) lays it out.
    auto layout = std::make_unique<QTextLayout>(text, font(), this);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine first = layout->createLine();
    bool oneLine = first.isValid();
    if (oneLine) {
        first.setLineWidth(wordWrap() ? area.width() : kUnwrappedWidth);
        first.setPosition(QPointF(0, 0));
        oneLine = !layout->createLine().isValid();
    }
    layout->endLayout();
    // Qt would clip a text that reaches out of the rectangle; that one it draws.
    if (!oneLine || !QRectF(area).contains(QRectF(area.x(), area.y(), first.naturalTextWidth(), first.height())))
        return nullptr;
    m_lines.push_front(Line{text, area.size(), dpi, std::move(layout)});
    if (m_lines.size() > kKeptLines) m_lines.pop_back();
    return m_lines.front().layout.get();
}

void StaticTextLabel::paintEvent(QPaintEvent* event) {
    const QTextLayout* layout = DrawsItself() ? LineFor(text(), contentsRect()) : nullptr;
    if (!layout) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QRect area = contentsRect();
    layout->lineAt(0).draw(&painter, QPointF(area.x(), area.y()));
}

void StaticTextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) m_lines.clear();
    QLabel::changeEvent(event);
}

}  // namespace platform::qt
