// One line of text shaped by Qt as QPainter::drawText shapes it, left to
// right: the glyphs with their positions for a line whose top left is at the
// origin, the line's ascent and its advance. Every such shaping is counted, so
// that tests can tell how often text went through Qt's shaper.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

namespace platform::qt {

struct ShapedLine {
    QList<QGlyphRun> glyphs;
    qreal ascent = 0;
    // Where a following text would start: the sum of the advances, spaces at the end included.
    qreal advance = 0;
};

ShapedLine ShapeLine(const QFont& font, const QString& text);

// How many lines ShapeLine has shaped since the program started.
long long LinesShaped();

}  // namespace platform::qt
