// The label of a static text control. A result row shows one of a few texts
// again and again; Qt's label lays its text out anew on every paint. This one
// keeps the glyphs of the texts it showed last and draws a single left- and
// top-aligned line from them as Qt's text drawing would, to the pixel; any
// other text (more lines, centred, a frame, a mnemonic) Qt's label paints.
// A new text takes its glyphs from the layer's shared text runs where those
// are Qt's own for the label's font, else from one layout as Qt's.
#pragma once

#include <list>
#include <optional>

#include <QGlyphRun>
#include <QLabel>
#include <QList>
#include <QSize>
#include <QString>

#include "platform/gdi/qt/GlyphBlit.h"
#include "platform/gdi/qt/ResolvedFonts.h"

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
        // Positioned from the top left of the label's contents.
        QList<QGlyphRun> glyphs;
        // Where they were last blended, to blend them there again.
        mutable std::optional<GlyphPlacement> placement;
    };

    // Whether the text is one the glyphs below can draw.
    bool DrawsItself() const;
    // The line of the current text in `area`, or null when it takes more
    // than a line or more than the label's height.
    const Line* LineFor(const QString& text, const QRect& area);
    // The glyphs of a text that lies well inside `area`, from the shared
    // runs; false where only a layout can tell.
    bool GlyphsFromSharedRuns(const QString& text, const QRect& area, QList<QGlyphRun>& glyphs);
    bool GlyphsFromLayout(const QString& text, const QRect& area, QList<QGlyphRun>& glyphs) const;

    std::list<Line> m_lines;  // most recently shown first
    // Of font(), known after the first new text; m_lineHeight < 0 until then.
    FontId m_fontId;
    qreal m_ascent = 0;
    int m_lineHeight = -1;
};

}  // namespace platform::qt
