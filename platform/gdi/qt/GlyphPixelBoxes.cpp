#include "platform/gdi/qt/GlyphPixelBoxes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace platform::qt {

namespace {

constexpr int kPhases = 64;
// Glyphs this tall in device pixels or taller may be filled as outlines, at
// positions finer than a 64th; Qt's glyph cache ends at 64.
constexpr qreal kLargestCachedGlyph = 48;
// Room around a measured glyph, more than hinting moves it past its box.
constexpr int kRoom = 6;
// Beyond this the 64ths of a position no longer fit an int.
constexpr qreal kFarthest = 1 << 24;

// The box of the pixels with ink, an empty box where there are none.
QRect InkIn(const QImage& image) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

GlyphPixelBoxes::GlyphPixelBoxes(qsizetype capacity)
    : m_capacity(std::max<qsizetype>(capacity, 1)), m_subpixel(std::max<qsizetype>(capacity / 16, 1)) {}

void GlyphPixelBoxes::Clear() {
    m_fonts.clear();
    m_glyphCount = 0;
    m_subpixel.clear();
}

GlyphPixelBoxes::FontGlyphs& GlyphPixelBoxes::GlyphsOf(const QRawFont& font, qreal scale) {
    for (const std::unique_ptr<FontGlyphs>& known : m_fonts)
        if (known->scale == scale && known->font == font) return *known;
    m_fonts.push_back(std::make_unique<FontGlyphs>());
    m_fonts.back()->font = font;
    m_fonts.back()->scale = scale;
    return *m_fonts.back();
}

GlyphPixelBoxes::Phases& GlyphPixelBoxes::PhasesOf(FontGlyphs& glyphs, quint32 glyph) {
    std::unique_ptr<Phases>& phases = glyphs.glyphs[glyph];
    if (!phases) {
        phases = std::make_unique<Phases>();
        phases->bounds = glyphs.font.boundingRect(glyph);
        ++m_glyphCount;
    }
    return *phases;
}

const std::shared_ptr<const GlyphMask>* GlyphPixelBoxes::MaskAt(Phases& phases, const QRawFont& font, qreal scale,
                                                                quint32 glyph, int phase) {
    const auto index = static_cast<size_t>(phase);
    if (!phases.measured[index]) {
        phases.measured[index] = true;
        const QRectF& bounds = phases.bounds;
        // Blank glyphs keep no mask; the others are drawn at a whole pixel
        // plus the 64th (half a 4096th more, so that no rounding falls below it).
        if (!bounds.isEmpty()) {
            const int left = static_cast<int>(std::ceil(-bounds.left() * scale)) + kRoom;
            const int baseline = static_cast<int>(std::ceil(-bounds.top() * scale)) + kRoom;
            const int width = left + static_cast<int>(std::ceil(bounds.right() * scale)) + kRoom;
            const int height = baseline + static_cast<int>(std::ceil(bounds.bottom() * scale)) + kRoom;
            // Black drawn on nothing leaves the coverage itself in an alpha image.
            QImage image(width, height, QImage::Format_Alpha8);
            image.fill(0);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({glyph});
            run.setPositions(
                {QPointF((left * 64.0 + phase + 0.5) / (64 * scale), (baseline * 64.0 + 0.5) / (64 * scale))});
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                painter.setWorldTransform(QTransform::fromScale(scale, scale));
                painter.setPen(Qt::black);
                painter.drawGlyphRun(QPointF(0, 0), run);
            }
            const QRect ink = InkIn(image);
            // Ink at the edge of its room may have been cut off there.
            phases.untrusted[index] = !ink.isEmpty() && (ink.left() <= 0 || ink.right() >= width - 1 ||
                                                         ink.top() <= 0 || ink.bottom() >= height - 1);
            if (!ink.isEmpty()) {
                auto mask = std::make_shared<GlyphMask>();
                mask->box = ink.translated(-left, -baseline);
                mask->coverage.reserve(static_cast<size_t>(ink.width()) * static_cast<size_t>(ink.height()));
                for (int y = ink.top(); y <= ink.bottom(); ++y) {
                    const uchar* line = image.constScanLine(y) + ink.left();
                    mask->coverage.insert(mask->coverage.end(), line, line + ink.width());
                }
                phases.masks[index] = std::move(mask);
            }
        }
    }
    if (phases.untrusted[index]) return nullptr;
    return &phases.masks[index];
}

bool GlyphPixelBoxes::SmoothedBySubpixels(const QRawFont& font) {
    if (const bool* known = m_subpixel.object(font)) return *known;
    // A glyph of slanted strokes shows it: smoothed by subpixels its channels differ.
    bool subpixel = true;
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("W"));
    if (glyphs.size() == 1 && glyphs[0] != 0) {
        const QImage map =
            font.alphaMapForGlyph(glyphs[0], QRawFont::SubPixelAntialiasing).convertToFormat(QImage::Format_RGB32);
        subpixel = false;
        for (int y = 0; y < map.height() && !subpixel; ++y)
            for (int x = 0; x < map.width() && !subpixel; ++x) {
                const QRgb pixel = map.pixel(x, y);
                subpixel = qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
            }
    }
    m_subpixel.insert(font, std::make_unique<bool>(subpixel).release());  // the cache owns it
    return subpixel;
}

std::optional<QRect> GlyphPixelBoxes::Covered(const QList<QGlyphRun>& glyphs, QPointF origin, const QTransform& device,
                                              bool toWidget, std::vector<PlacedGlyph>* placed) {
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22()) return std::nullopt;
    const qreal scale = device.m11();
    // Emptied between runs only: the glyphs looked up below stay while they are used.
    if (m_glyphCount >= m_capacity) {
        m_fonts.clear();
        m_glyphCount = 0;
    }
    QRect covered;
    for (const QGlyphRun& run : glyphs) {
        const QRawFont font = run.rawFont();
        if (font.pixelSize() * scale >= kLargestCachedGlyph) return std::nullopt;
        if (toWidget && SmoothedBySubpixels(font)) return std::nullopt;
        FontGlyphs& known = GlyphsOf(font, scale);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            // Where the engine puts it: the position in 64ths (cut, not rounded),
            // the whole pixel left of it, the 64th past it and the rounded baseline.
            const QPointF at = device.map(origin + positions[i]);
            if (!(std::abs(at.x()) < kFarthest && std::abs(at.y()) < kFarthest)) return std::nullopt;
            const int x64 = static_cast<int>(at.x() * 64);
            const int y64 = static_cast<int>(at.y() * 64);
            const std::shared_ptr<const GlyphMask>* mask =
                MaskAt(PhasesOf(known, indexes[i]), font, scale, indexes[i], x64 & (kPhases - 1));
            if (!mask) return std::nullopt;
            if (!*mask) continue;
            const QRect box = (*mask)->box.translated(x64 >> 6, (y64 + 32) >> 6);
            covered |= box;
            if (placed) placed->push_back(PlacedGlyph{*mask, box.topLeft()});
        }
    }
    return covered;
}

GlyphPixelBoxes& SharedGlyphPixelBoxes() {
    static GlyphPixelBoxes boxes(2048);
    // The raw fonts hold font engines, which must go before the application's font database does.
    static const bool clearedAtTheEnd = [] {
        qAddPostRoutine([] { boxes.Clear(); });
        return true;
    }();
    (void)clearedAtTheEnd;
    return boxes;
}

}  // namespace platform::qt
