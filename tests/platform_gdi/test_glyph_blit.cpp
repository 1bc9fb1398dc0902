// Glyphs blended by the layer itself give the raster engine's pixels to the
// bit: in every colour over every background value, opaque and translucent,
// at the screen scales a desktop uses, through TextOut, ExtTextOut and
// DrawText; and the engine still draws where the blend cannot stand for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/GlyphBlit.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/gdi/qt/TextRuns.h"
#include "tests/platform_gdi/TextPictures.h"

namespace {

using platform::qt::GlyphRunsBlended;
using platform::qt::SetGlyphBlitEnabled;

// Every pixel a different value: each channel and, for the translucent
// picture, each alpha from 0 to 255 comes under the glyphs' edges.
QImage Noise(QSize size, qreal scale, QImage::Format format) {
    QImage image(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale), format);
    image.setDevicePixelRatio(scale);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto value = static_cast<quint32>(random());
            if (format == QImage::Format_RGB32) {
                image.setPixel(x, y, value | 0xff000000);
                continue;
            }
            const quint32 alpha = value >> 24;
            auto part = [&](int shift) { return ((value >> shift) & 0xff) * alpha / 255; };
            reinterpret_cast<quint32*>(image.scanLine(y))[x] = alpha << 24 | part(16) << 16 | part(8) << 8 | part(0);
        }
    return image;
}

QImage Drawn(QImage image, bool blended, const LOGFONT& logFont, COLORREF color,
             const std::function<void(CDC&)>& draw) {
    SetGlyphBlitEnabled(blended);
    {
        platform::qt::ImageDC dc(image);
        CFont font;
        font.CreateFontIndirect(&logFont);
        SelectionGuard useFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(color);
        draw(dc);
    }
    SetGlyphBlitEnabled(true);
    return image;
}

struct GlyphBlitTest : ::testing::Test {
    void TearDown() override {
        SetGlyphBlitEnabled(true);
        platform::qt::SetWideGlyphBlend(true);
    }
};

// Four pixels at a time, and eight where the processor can.
std::vector<bool> BlendWidths() {
    if (platform::qt::WideGlyphBlendAvailable()) return {false, true};
    return {false};
}

TEST_F(GlyphBlitTest, BlendsAsTheRasterEngineInEveryColourOverEveryBackground) {
    const QSize size(260, 60);
    const std::vector<LOGFONT> fonts{text_pictures::Font("Arial", -11, FW_NORMAL),
                                     text_pictures::Font("Arial", -11, FW_BOLD),
                                     text_pictures::Font("DejaVu Sans", 16, FW_NORMAL)};
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), RGB(200, 30, 60), RGB(1, 128, 254)};
    for (const bool wide : BlendWidths())
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
            for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
                for (const LOGFONT& logFont : fonts)
                    for (const COLORREF color : colors) {
                        platform::qt::SetWideGlyphBlend(wide);
                        const QImage ground = Noise(size, scale, format);
                        auto draw = [](CDC& dc) {
                            dc.TextOut(3, 2, "1.234.567,89 € −8,33 %");
                            dc.ExtTextOut(7, 20, 0, nullptr, "Größe Änderung: AVATAR fi", nullptr);
                            CRect box(0, 38, 255, 58);
                            dc.DrawText("Kosten/Stück: 4.000 – 1.000", -1, &box, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
                        };
                        const long long before = GlyphRunsBlended();
                        const QImage blended = Drawn(ground, true, logFont, color, draw);
                        EXPECT_EQ(GlyphRunsBlended() - before, 3) << "the blend stood for the engine";
                        const QImage byQt = Drawn(ground, false, logFont, color, draw);
                        ASSERT_NE(byQt, ground);
                        EXPECT_EQ(blended, byQt) << "format " << format << " at " << scale << " in " << logFont.lfHeight
                                                 << " colour " << color;
                    }
}

// Text cut by its rectangle, text reaching past the picture, text in an
// 8-bit picture: the engine draws, with the same result as ever.
TEST_F(GlyphBlitTest, LeavesToTheEngineWhatItCannotStandFor) {
    const LOGFONT logFont = text_pictures::Font("Arial", -11, FW_NORMAL);
    struct Case {
        const char* what;
        std::function<void(CDC&)> draw;
        QImage::Format format;
    };
    const std::vector<Case> cases{
        {"cut by DrawText",
         [](CDC& dc) {
             CRect box(10, 5, 40, 20);
             dc.DrawText("1.234.567,89 €", -1, &box, DT_LEFT | DT_SINGLELINE);
         },
         QImage::Format_RGB32},
        {"cut by ExtTextOut",
         [](CDC& dc) { dc.ExtTextOut(10, 5, ETO_CLIPPED, CRect(10, 5, 40, 20), "1.234.567,89 €", nullptr); },
         QImage::Format_RGB32},
        {"past the picture's edge", [](CDC& dc) { dc.TextOut(-4, -3, "1.234.567,89 €"); }, QImage::Format_RGB32},
        {"in 8 bits", [](CDC& dc) { dc.TextOut(3, 5, "1.234.567,89 €"); }, QImage::Format_Grayscale8},
    };
    for (const Case& c : cases) {
        QImage ground(120, 30, c.format);
        ground.fill(Qt::white);
        const long long before = GlyphRunsBlended();
        const QImage drawn = Drawn(ground, true, logFont, RGB(0, 0, 0), c.draw);
        EXPECT_EQ(GlyphRunsBlended(), before) << c.what;
        EXPECT_EQ(drawn, Drawn(ground, false, logFont, RGB(0, 0, 0), c.draw)) << c.what;
        EXPECT_NE(drawn, ground) << c.what;
    }
}

// A run's glyphs as one mask only where no two put ink on the same pixel;
// their boxes may overlap where one of them is blank.
TEST(ComposedGlyphs, JoinGlyphsWhoseInkDoesNotMeet) {
    using platform::qt::ComposedGlyphs;
    using platform::qt::GlyphMask;
    using platform::qt::PlacedGlyph;
    auto mask = [](int width, std::vector<uchar> coverage) {
        auto made = std::make_shared<GlyphMask>();
        made->box = QRect(0, 0, width, static_cast<int>(coverage.size()) / width);
        made->coverage = std::move(coverage);
        return made;
    };
    // 3x2 at (10, 5), ink in its left column; 2x2 at (12, 6), ink in its right column.
    const PlacedGlyph left{mask(3, {9, 0, 0, 200, 0, 0}), QPoint(10, 5)};
    const PlacedGlyph right{mask(2, {0, 255, 0, 17}), QPoint(12, 6)};
    const std::optional<PlacedGlyph> joined = ComposedGlyphs({left, right}, QRect(10, 5, 4, 3));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->at, QPoint(10, 5));
    EXPECT_EQ(joined->mask->box, QRect(0, 0, 4, 3));
    EXPECT_EQ(joined->mask->coverage, (std::vector<uchar>{9, 0, 0, 0, 200, 0, 0, 255, 0, 0, 0, 17}));

    const PlacedGlyph onTheSamePixel{mask(2, {0, 0, 0, 5}), QPoint(9, 5)};
    EXPECT_FALSE(ComposedGlyphs({left, onTheSamePixel}, QRect(9, 5, 4, 2)));
}

}  // namespace
