// Text laid out from a font's glyph table or by Qt's shaper: the same pixels
// as Qt's own drawText in the fonts the program draws with, at the screen
// scales a desktop uses; the width Qt measures; and a new text laid out once,
// without Qt's shaper where the table holds all its characters and pairs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFontMetrics>

#include "platform/gdi/qt/FontMapping.h"
#include "platform/gdi/qt/GlyphTable.h"
#include "platform/gdi/qt/LineShaping.h"
#include "platform/gdi/qt/TextRuns.h"
#include "tests/platform_gdi/TextPictures.h"

namespace {

using platform::qt::FontFromLogFont;
using platform::qt::GlyphTable;
using platform::qt::LinesShaped;
using platform::qt::SharedTextRuns;
using platform::qt::TextRunCache;
using text_pictures::ByQt;
using text_pictures::ByTheLayer;

const QSize kPicture(300, 44);

// The dialog font, the tables' and chart labels' Arial at a few sizes, the legend's bold.
const std::vector<LOGFONT> kFonts{
    text_pictures::Font("MS Sans Serif", -11, FW_NORMAL), text_pictures::Font("Arial", -11, FW_NORMAL),
    text_pictures::Font("Arial", -11, FW_BOLD),           text_pictures::Font("Arial", 14, FW_NORMAL),
    text_pictures::Font("Arial", -9, FW_NORMAL),          text_pictures::Font("Arial", 20, FW_BOLD),
    text_pictures::Font("DejaVu Sans", -12, FW_NORMAL),
};

// Numbers and amounts, kerning pairs, ligature candidates, umlauts, and
// characters the fonts lack (drawn from another font).
const char* const kTexts[] = {
    "1.234.567,89 €", "-20 %",      "+12,5 %",      "−8,33 €",       "4.000 – 1.000",  "0",
    "AVATAR",         "To Te Tr",   "Ty.Yo LT",     "fi fl ffi",     "Größe Änderung", "Kosten/Stück: ß",
    "Menge (Stück)",  "7 \u2192 8", "Preis \u4e2d", "\u2713 fertig", "  zwei  ",       "Wolf's \"Qual\"",
};

// A text without its first or without its last character: new runs made
// only of pairs its own shaping showed, so the table lays them out.
std::vector<QString> PiecesOf(const char* text) {
    const QString whole = QString::fromUtf8(text);
    if (whole.size() < 2) return {};
    return {whole.mid(1), whole.left(whole.size() - 1)};
}

TEST(GlyphTable, DrawsTheSamePixelsAsQtAtEveryScale) {
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
        for (const LOGFONT& logFont : kFonts) {
            SharedTextRuns().Clear();
            for (const char* text : kTexts) {
                const QString qtext = QString::fromUtf8(text);
                EXPECT_EQ(ByTheLayer(logFont, kPicture, scale, [&](CDC& dc) { dc.TextOut(6, 7, text); }),
                          ByQt(logFont, kPicture, scale, qtext, QPoint(6, 7)))
                    << text << " at " << scale << ", height " << logFont.lfHeight << ", weight " << logFont.lfWeight;
                // Drawn again from the cache, somewhere else.
                EXPECT_EQ(ByTheLayer(logFont, kPicture, scale, [&](CDC& dc) { dc.TextOut(9, 4, text); }),
                          ByQt(logFont, kPicture, scale, qtext, QPoint(9, 4)))
                    << text << " again at " << scale;
            }
            for (const char* text : kTexts)
                for (const QString& piece : PiecesOf(text)) {
                    const QByteArray bytes = piece.toUtf8();
                    EXPECT_EQ(
                        ByTheLayer(logFont, kPicture, scale, [&](CDC& dc) { dc.TextOut(7, 5, bytes.constData()); }),
                        ByQt(logFont, kPicture, scale, piece, QPoint(7, 5)))
                        << bytes.constData() << " at " << scale << ", height " << logFont.lfHeight << ", weight "
                        << logFont.lfWeight;
                }
        }
}

TEST(GlyphTable, MeasuresAsQtMeasures) {
    for (const LOGFONT& logFont : kFonts) {
        const QFont font = FontFromLogFont(logFont);
        TextRunCache runs(64);
        for (const char* text : kTexts) {
            const QString qtext = QString::fromUtf8(text);
            EXPECT_EQ(runs.Find(font, font.key(), qtext)->width, QFontMetrics(font).horizontalAdvance(qtext))
                << text << " in height " << logFont.lfHeight;
        }
        for (const char* text : kTexts)
            for (const QString& piece : PiecesOf(text))
                EXPECT_EQ(runs.Find(font, font.key(), piece)->width, QFontMetrics(font).horizontalAdvance(piece))
                    << piece.toStdString() << " in height " << logFont.lfHeight;
    }
}

// What Qt's shaping of `text` in `font` teaches `table`.
void Teach(GlyphTable& table, const QFont& font, const char* text) {
    const QString qtext = QString::fromUtf8(text);
    table.Learn(qtext, platform::qt::ShapeLine(font, qtext));
}

bool Lays(const GlyphTable& table, const char* text) {
    GlyphTable::Laid laid;
    return table.Lay(QString::fromUtf8(text), laid);
}

// Pairs that Qt moves together or joins are Qt's to lay out; plain ones the
// table's, once Qt has shown them.
TEST(GlyphTable, LaysOutOnlyWhatQtLaidOutSideBySide) {
    const QFont font = FontFromLogFont(text_pictures::Font("Arial", -11, FW_NORMAL));
    GlyphTable table(font);
    EXPECT_FALSE(Lays(table, "12"));
    Teach(table, font, "1.234,56 €");
    GlyphTable::Laid laid;
    ASSERT_TRUE(table.Lay(QStringLiteral("1.234,56 €"), laid));
    EXPECT_EQ(laid.glyphs.glyphIndexes().size(), 10);
    EXPECT_EQ((laid.advance64 + 32) >> 6, QFontMetrics(font).horizontalAdvance(QStringLiteral("1.234,56 €")));
    EXPECT_TRUE(Lays(table, "34,56"));
    EXPECT_FALSE(Lays(table, "65"));  // a pair not seen yet
    // Liberation Sans kerns these.
    Teach(table, font, "AVATAR To");
    EXPECT_TRUE(Lays(table, "R"));
    EXPECT_FALSE(Lays(table, "AV"));
    EXPECT_FALSE(Lays(table, "To"));
    // DejaVu Sans joins f and i into one glyph: that line teaches nothing.
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    dejaVu.setPixelSize(11);
    GlyphTable joining(dejaVu);
    Teach(joining, dejaVu, "fi");
    EXPECT_FALSE(Lays(joining, "f"));
    Teach(joining, dejaVu, "f i");
    EXPECT_TRUE(Lays(joining, "f i"));
    EXPECT_FALSE(Lays(joining, "fi"));
    // Characters outside the table, whether the font has them or not.
    Teach(table, font, "7 \u2192 8");
    EXPECT_FALSE(Lays(table, "7"));
    Teach(table, font, "\u00e9t\u00e9");
    EXPECT_FALSE(Lays(table, "t"));
    // An underlined font draws a line Qt's layout places.
    QFont underlined = font;
    underlined.setUnderline(true);
    GlyphTable decorated(underlined);
    Teach(decorated, underlined, "12");
    EXPECT_FALSE(Lays(decorated, "12"));
}

// How often Qt's shaper ran while `step` ran.
template <typename Step>
long long ShapingsDuring(Step step) {
    const long long before = LinesShaped();
    step();
    return LinesShaped() - before;
}

TEST(GlyphTable, ANewTextIsShapedOnce) {
    const LOGFONT logFont = text_pictures::Font("Arial", -11, FW_NORMAL);
    SharedTextRuns().Clear();
    auto drawAndMeasure = [&](const char* text) {
        ByTheLayer(logFont, kPicture, 1.0, [&](CDC& dc) {
            dc.GetTextExtent(text, -1);
            RECT rect{0, 0, 200, 30};
            dc.DrawText(text, -1, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            dc.TextOut(3, 3, text);
        });
    };
    // The table learns the characters and pairs of these from Qt's shaping of them.
    drawAndMeasure("3.21 10,98 €");
    drawAndMeasure("AV");
    drawAndMeasure("7 8");
    // A new figure of known characters and pairs: no shaping at all.
    EXPECT_EQ(ShapingsDuring([&] { drawAndMeasure("3.210,98 €"); }), 0);
    // A new text Qt must shape (a kerned pair, a character outside the table):
    // once for its measure and all its draws.
    EXPECT_EQ(ShapingsDuring([&] { drawAndMeasure("AVATAR"); }), 1);
    EXPECT_EQ(ShapingsDuring([&] { drawAndMeasure("AVATAR"); }), 0);
    EXPECT_EQ(ShapingsDuring([&] { drawAndMeasure("7 \u2192 8"); }), 1);
}

// A font's first text teaches its table every pair of the characters figures
// are written with: from then on no figure, whatever its digits, goes through
// Qt's shaper, and each is drawn as Qt draws it.
TEST(GlyphTable, AfterAFontsFirstTextNoFigureIsShaped) {
    const char* const figures[] = {"9.876.543,21 €", "-0,07 %", "+13,58 %", "100.000,00 €", "25,00",
                                   "24:00",          "1 %",     "-5 %",     "€ 0,99",       "66.606,60 €"};
    for (const qreal scale : {1.0, 1.5})
        for (const LOGFONT& logFont : kFonts) {
            SharedTextRuns().Clear();
            ByTheLayer(logFont, kPicture, scale, [&](CDC& dc) { dc.GetTextExtent("Umsatz", -1); });
            for (const char* figure : figures) {
                QImage drawn;
                EXPECT_EQ(ShapingsDuring([&] {
                              drawn = ByTheLayer(logFont, kPicture, scale, [&](CDC& dc) { dc.TextOut(4, 6, figure); });
                          }),
                          0)
                    << figure << " in " << logFont.lfFaceName << " " << logFont.lfHeight << " at " << scale;
                EXPECT_EQ(drawn, ByQt(logFont, kPicture, scale, QString::fromUtf8(figure), QPoint(4, 6)))
                    << figure << " in " << logFont.lfFaceName << " " << logFont.lfHeight << " at " << scale;
            }
        }
}

}  // namespace
