// Text drawn from the shared runs: the same pixels as Qt's own drawText at
// scale 1 and 1.5, the first time and from the cache after; a changed text or
// font is laid out anew, also a font that differs from another in one thing
// only; a run reaching out of DrawText's rectangle is still cut at its edge;
// and the cache keeps no more runs than it was made for.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/FontMapping.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/gdi/qt/TextRuns.h"

namespace {

using platform::qt::FontFromLogFont;
using platform::qt::FontIdOf;
using platform::qt::ImageDC;
using platform::qt::SharedTextRuns;
using platform::qt::TextRunCache;

constexpr int kWidth = 260;
constexpr int kHeight = 40;

LOGFONT LabelFont(int weight) {
    LOGFONT logFont{};
    logFont.lfHeight = -11;
    logFont.lfWeight = weight;
    SetFaceName(logFont, "Arial");
    return logFont;
}

QImage Blank(qreal scale) {
    QImage image(static_cast<int>(kWidth * scale), static_cast<int>(kHeight * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

// The layer's TextOut with the cell's top left at (x, y).
QImage ByTheLayer(const char* text, int weight, qreal scale, int x = 7, int y = 9) {
    QImage image = Blank(scale);
    {
        ImageDC dc(image);
        CFont font;
        const LOGFONT logFont = LabelFont(weight);
        font.CreateFontIndirect(&logFont);
        SelectionGuard useFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(20, 40, 160));
        dc.TextOut(x, y, text);
    }
    return image;
}

// Qt's own drawing of the same text in the same font and place.
QImage ByQt(const char* text, int weight, qreal scale, int x = 7, int y = 9) {
    QImage image = Blank(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = FontFromLogFont(LabelFont(weight));
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 160));
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromUtf8(text));
    return image;
}

// Labels of the kind the windows draw: thousands dots, the euro sign, umlauts,
// a dash, kerning pairs, a sign.
const char* const kTexts[] = {"1.234,56 €", "Kosten/Stück", "–", "AVATAR Tw", "-20 %", "Größte Änderung: 7"};

TEST(TextRuns, DrawTheSamePixelsAsQtTheFirstTimeAndFromTheCache) {
    for (const qreal scale : {1.0, 1.5})
        for (const int weight : {FW_NORMAL, FW_BOLD})
            for (const char* text : kTexts) {
                SharedTextRuns().Clear();
                const QImage expected = ByQt(text, weight, scale);
                EXPECT_EQ(ByTheLayer(text, weight, scale), expected)
                    << text << " at " << scale << ", weight " << weight;
                EXPECT_EQ(ByTheLayer(text, weight, scale), expected) << text << " again";
            }
}

// Each text drawn twice first, so that the second picture comes from the cache.
QImage ByTheLayerAgain(const char* text, int weight, int x = 7, int y = 9) {
    ByTheLayer(text, weight, 1.0, x, y);
    return ByTheLayer(text, weight, 1.0, x, y);
}

TEST(TextRuns, AChangedTextOrFontIsShapedAnew) {
    SharedTextRuns().Clear();
    const QImage first = ByTheLayerAgain("1.234,56 €", FW_NORMAL);
    const QImage otherText = ByTheLayerAgain("1.234,57 €", FW_NORMAL);
    EXPECT_NE(otherText, first);
    EXPECT_EQ(otherText, ByQt("1.234,57 €", FW_NORMAL, 1.0));
    const QImage otherFont = ByTheLayerAgain("1.234,56 €", FW_BOLD);
    EXPECT_NE(otherFont, first);
    EXPECT_EQ(otherFont, ByQt("1.234,56 €", FW_BOLD, 1.0));
    // The same text in another place is the same run moved, pixel for pixel.
    EXPECT_EQ(ByTheLayer("1.234,56 €", FW_NORMAL, 1.0, 31, 12), ByQt("1.234,56 €", FW_NORMAL, 1.0, 31, 12));
}

TEST(TextRuns, ARunHasItsGlyphsFromItsFirstUse) {
    const QFont font = FontFromLogFont(LabelFont(FW_NORMAL));
    TextRunCache runs(8);
    const std::shared_ptr<const platform::qt::TextRun> first = runs.Find(font, FontIdOf(font), "Fixkosten");
    ASSERT_FALSE(first->glyphs.isEmpty());
    EXPECT_EQ(first->glyphs.front().glyphIndexes().size(), 9);
    EXPECT_EQ(first->width, QFontMetrics(font).horizontalAdvance("Fixkosten"));
    EXPECT_EQ(runs.Find(font, FontIdOf(font), "Fixkosten"), first);
    // A run handed out stays whole when the cache forgets it.
    runs.Clear();
    EXPECT_FALSE(first->glyphs.isEmpty());
}

// DrawText leaves out the clip for text well inside its rectangle; text that
// reaches past it is cut at the edge as before.
TEST(TextRuns, DrawTextStillCutsTextAtItsRectangle) {
    const int textRight =
        10 + QFontMetrics(FontFromLogFont(LabelFont(FW_NORMAL))).horizontalAdvance("Gewinn bei Planmenge");
    std::vector<int> rights{40, 60, 200};
    for (int off = -4; off <= 4; ++off) rights.push_back(textRight + off);
    for (const qreal scale : {1.0, 1.5})
        for (const int right : rights) {
            SharedTextRuns().Clear();
            auto byTheLayer = [&] {
                QImage image = Blank(scale);
                {
                    ImageDC dc(image);
                    CFont font;
                    const LOGFONT logFont = LabelFont(FW_NORMAL);
                    font.CreateFontIndirect(&logFont);
                    SelectionGuard useFont(dc, font);
                    dc.SetBkMode(TRANSPARENT);
                    RECT rect{10, 4, right, 30};
                    dc.DrawText("Gewinn bei Planmenge", -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                }
                return image;
            };
            byTheLayer();
            const QImage layer = byTheLayer();
            QImage qt = Blank(scale);
            {
                QPainter painter(&qt);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                const QFont font = FontFromLogFont(LabelFont(FW_NORMAL));
                const QFontMetrics metrics(font);
                painter.setClipRect(QRectF(10, 4, right - 10, 26));
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(QPoint(10, 4 + (26 - metrics.height()) / 2 + metrics.ascent()),
                                 QStringLiteral("Gewinn bei Planmenge"));
            }
            EXPECT_EQ(layer, qt) << "right edge " << right << " at " << scale;
        }
}

// A paragraph broken at spaces measures its pieces from the runs after the
// first paint: it breaks at the same places on every paint.
TEST(TextRuns, WrappedTextBreaksAlikeOnEveryPaint) {
    SharedTextRuns().Clear();
    const char* text = "Bis zu zwei gespeicherte Berechnungen wählen oder eine Datei auf dieses Fenster ziehen.";
    auto paint = [&] {
        QImage image = Blank(1.0);
        {
            ImageDC dc(image);
            CFont font;
            const LOGFONT logFont = LabelFont(FW_NORMAL);
            font.CreateFontIndirect(&logFont);
            SelectionGuard useFont(dc, font);
            dc.SetBkMode(TRANSPARENT);
            RECT rect{4, 0, 150, kHeight};
            dc.DrawText(text, -1, &rect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        }
        return image;
    };
    const QImage first = paint();
    // Three lines at least: it did break.
    int inkRows = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != qRgb(255, 255, 255)) {
                ++inkRows;
                break;
            }
    EXPECT_GT(inkRows, 2 * QFontMetrics(FontFromLogFont(LabelFont(FW_NORMAL))).height());
    EXPECT_EQ(paint(), first);
    EXPECT_EQ(paint(), first);
}

// Fonts that differ in one thing only are different fonts to the cache: each
// gets a run of its own, as wide as Qt measures the text in it.
TEST(TextRuns, FontsThatDifferInOneThingKeepRunsOfTheirOwn) {
    const LOGFONT base = LabelFont(FW_NORMAL);
    struct Variant {
        const char* what;
        void (*change)(LOGFONT&);
    };
    const Variant variants[] = {
        {"size", [](LOGFONT& f) { f.lfHeight = -12; }},
        {"cell height instead of character height", [](LOGFONT& f) { f.lfHeight = 11; }},
        {"weight", [](LOGFONT& f) { f.lfWeight = FW_BOLD; }},
        {"italic", [](LOGFONT& f) { f.lfItalic = TRUE; }},
        {"family", [](LOGFONT& f) { SetFaceName(f, "Times New Roman"); }},
        {"underline", [](LOGFONT& f) { f.lfUnderline = TRUE; }},
        {"width", [](LOGFONT& f) { f.lfWidth = 9; }},
        {"no smoothing", [](LOGFONT& f) { f.lfQuality = NONANTIALIASED_QUALITY; }},
    };
    const QString text = QStringLiteral("Kosten/Stück 1.234,56 €");
    const QFont plain = FontFromLogFont(base);
    for (const Variant& variant : variants) {
        LOGFONT changed = base;
        variant.change(changed);
        const QFont other = FontFromLogFont(changed);
        ASSERT_NE(other.key(), plain.key()) << variant.what;
        EXPECT_NE(FontIdOf(other), FontIdOf(plain)) << variant.what;
        EXPECT_EQ(FontIdOf(other), FontIdOf(FontFromLogFont(changed))) << variant.what;
        if (!TextRunCache::Takes(other, text)) continue;
        TextRunCache runs(8);
        const auto first = runs.Find(plain, FontIdOf(plain), text);
        const auto second = runs.Find(other, FontIdOf(other), text);
        EXPECT_NE(second, first) << variant.what;
        EXPECT_EQ(second->width, QFontMetrics(other).horizontalAdvance(text)) << variant.what;
        EXPECT_EQ(runs.Find(plain, FontIdOf(plain), text), first) << variant.what;
        EXPECT_EQ(runs.Size(), 2) << variant.what;
    }
}

TEST(TextRuns, TheCacheKeepsNoMoreRunsThanItsCapacity) {
    const QFont font = FontFromLogFont(LabelFont(FW_NORMAL));
    TextRunCache runs(3);
    std::vector<int> widths;
    for (int i = 0; i < 10; ++i) {
        const QString text = QString::number(i * 111);
        runs.Find(font, FontIdOf(font), text);
        widths.push_back(runs.Find(font, FontIdOf(font), text)->width);
        EXPECT_LE(runs.Size(), 3);
    }
    // A run forgotten is measured again alike.
    EXPECT_EQ(runs.Find(font, FontIdOf(font), QStringLiteral("0"))->width, widths.front());

    // Every label ever drawn does not stay: the shared runs are bounded too.
    SharedTextRuns().Clear();
    const qsizetype capacity = SharedTextRuns().Capacity();
    QImage image = Blank(1.0);
    {
        ImageDC dc(image);
        for (int i = 0; i < capacity + 100; ++i) dc.TextOut(0, 0, std::to_string(i).c_str());
    }
    EXPECT_EQ(SharedTextRuns().Size(), capacity);
}

TEST(TextRuns, TakesNeitherDecoratedFontsNorControlCharacters) {
    QFont font = FontFromLogFont(LabelFont(FW_NORMAL));
    EXPECT_TRUE(TextRunCache::Takes(font, QStringLiteral("Preis: 12,50 €")));
    EXPECT_FALSE(TextRunCache::Takes(font, QStringLiteral("a\tb")));
    EXPECT_FALSE(TextRunCache::Takes(font, QStringLiteral("a\nb")));
    EXPECT_FALSE(TextRunCache::Takes(font, QString(QChar(QChar::LineSeparator))));
    font.setUnderline(true);
    EXPECT_FALSE(TextRunCache::Takes(font, QStringLiteral("www.example.de")));
}

}  // namespace
