/*
 * Lays a text out as a single unwrapped line through QTextLayout and hands back its glyph runs and
 * measures, counting each call.
 */
#include "platform/gdi/qt/LineShaping.h"

#include <QTextLayout>
#include <QTextOption>

namespace platform::qt {

namespace {

long long g_linesShaped = 0;

}  // namespace

ShapedLine ShapeLine(const QFont& font, const QString& text) {
    // Counted before the layout, so a call that yields no line counts too.
    ++g_linesShaped;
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
    ShapedLine shaped;
    // Without a line the result stays empty: no glyphs, ascent and advance 0.
    if (!line.isValid()) return shaped;
    shaped.ascent = line.ascent();
    shaped.advance = line.cursorToX(static_cast<int>(text.size()));
    shaped.glyphs = layout.glyphRuns();
    return shaped;
}

long long LinesShaped() { return g_linesShaped; }

}  // namespace platform::qt
