// The label of a static text control. A result row shows one of a few texts
// again and again; Qt's label lays its text out anew on every paint. This one
// keeps the layout of the texts it showed last and draws a single left- and
// top-aligned line from it as Qt's text drawing would, to the pixel; any
// other text (more lines, centred, a frame, a mnemonic) Qt's label paints.
#pragma once

#include <list>
#include <memory>

#include <QLabel>
#include <QSize>
#include <QString>
#include <QTextLayout>

namespace platform::qt {

class StaticTextLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Line {
        QString text;
        QSize size;
        int dpi = 0;
        std::unique_ptr<QTextLayout> layout;
    };

    // Whether the text is one the layout below can draw.
    bool DrawsItself() const;
    // The laid-out line of the current text in `area`, or null when it takes
    // more than a line or more than the label's height.
    const QTextLayout* LineFor(const QString& text, const QRect& area);

    std::list<Line> m_lines;  // most recently shown first
};

}  // namespace platform::qt
