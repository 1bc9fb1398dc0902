// DrawText's clip, which it leaves out only where it would change no pixel:
// text ending exactly at its rectangle, just inside and just outside it
// gives the pixels of a clipped drawing, at the screen scales a desktop uses.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/gdi/qt/FontMapping.h"
#include "tests/platform_gdi/TextPictures.h"

namespace {

using platform::qt::FontFromLogFont;
using text_pictures::ByQt;
using text_pictures::ByTheLayer;

// DrawText into a rectangle with one edge `offset` pixels past where the
// text's advance ends or starts (negative: short of it), or a line height
// `offset` taller, against Qt's drawing of the same text clipped to it.
void ExpectClippedPixels(const LOGFONT& logFont) {
    const QSize picture(400, 80);
    const QFont font = FontFromLogFont(logFont);
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    const char* const texts[] = {"1.234,56 €", "–", "12,5 %", "Tornado", "jT", "300 Stück"};
    struct Case {
        const char* what;
        UINT format;
        RECT rect;
        QPoint cell;  // where the text's cell lies by DrawText's rules
    };
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
        for (const char* text : texts) {
            const QString qtext = QString::fromUtf8(text);
            const int width = metrics.horizontalAdvance(qtext);
            for (int offset = -2; offset <= 2; ++offset)
                for (const int base : {40, 41, 42, 43}) {
                    const int right = base + 30;
                    const Case cases[] = {
                        {"right edge", DT_LEFT, RECT{base, 10, base + width + offset, 10 + height}, QPoint(base, 10)},
                        {"left edge", DT_RIGHT, RECT{right - width - offset, 10, right, 10 + height},
                         QPoint(right - width, 10)},
                        {"height", DT_LEFT | DT_VCENTER, RECT{base, 10, base + width + 4, 10 + height + offset},
                         QPoint(base, 10 + offset / 2)},
                        {"bottom", DT_LEFT | DT_BOTTOM, RECT{base, 10, base + width + 4, 10 + height + offset},
                         QPoint(base, 10 + offset)},
                    };
                    for (const Case& c : cases) {
                        RECT rect = c.rect;
                        const QImage layer = ByTheLayer(logFont, picture, scale, [&](CDC& dc) {
                            dc.DrawText(text, -1, &rect, c.format | DT_SINGLELINE | DT_NOPREFIX);
                        });
                        const QRectF clip(c.rect.left, c.rect.top, c.rect.right - c.rect.left,
                                          c.rect.bottom - c.rect.top);
                        EXPECT_EQ(layer, ByQt(logFont, picture, scale, qtext, c.cell, clip))
                            << text << " in " << logFont.lfHeight << ", " << c.what << " " << offset << " from " << base
                            << " at " << scale;
                    }
                }
        }
}

// The table font, and a large one whose glyphs Qt fills as outlines.
TEST(DrawTextClip, GivesThePixelsOfAClippedDrawing) {
    for (const LOGFONT& logFont :
         {text_pictures::Font("Arial", -11, FW_NORMAL), text_pictures::Font("Arial", -40, FW_BOLD)})
        ExpectClippedPixels(logFont);
}

}  // namespace
