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

QRect InkIn(const QImage& image, int left, int right) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = left; x < right; ++x)
            if (line[x]) ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

}  // namespace

GlyphPixelBoxes::GlyphPixelBoxes(qsizetype capacity)
    : m_phases(std::max<qsizetype>(capacity, 1)), m_subpixel(std::max<qsizetype>(capacity / 16, 1)) {}

void GlyphPixelBoxes::Clear() {
    m_phases.clear();
    m_subpixel.clear();
}

const GlyphPixelBoxes::Phases* GlyphPixelBoxes::PhasesOf(const QRawFont& font, qreal scale, quint32 glyph) {
    const Key key{font, scale, glyph};
    if (const Phases* known = m_phases.object(key)) return known;
    auto phases = std::make_unique<Phases>();
    const QRectF bounds = font.boundingRect(glyph);
    if (bounds.isEmpty()) {
        phases->known = true;  // nothing to draw: every box stays empty
    } else {
        // Each 64th drawn once, side by side, at a whole pixel plus that 64th
        // (half a 4096th more, so that no rounding falls below it).
        const int left = static_cast<int>(std::ceil(-bounds.left() * scale)) + kRoom;
        const int baseline = static_cast<int>(std::ceil(-bounds.top() * scale)) + kRoom;
        const int pitch = left + static_cast<int>(std::ceil(bounds.right() * scale)) + kRoom;
        const int height = baseline + static_cast<int>(std::ceil(bounds.bottom() * scale)) + kRoom;
        QImage image(pitch * kPhases, height, QImage::Format_Alpha8);
        image.fill(0);
        QList<quint32> indexes(kPhases, glyph);
        QList<QPointF> positions;
        positions.reserve(kPhases);
        for (int phase = 0; phase < kPhases; ++phase)
            positions.append(QPointF(((phase * pitch + left) * 64.0 + phase + 0.5) / (64 * scale),
                                     (baseline * 64.0 + 0.5) / (64 * scale)));
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setWorldTransform(QTransform::fromScale(scale, scale));
            painter.setPen(Qt::black);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        phases->known = true;
        for (int phase = 0; phase < kPhases; ++phase) {
            const QRect ink = InkIn(image, phase * pitch, (phase + 1) * pitch);
            // Ink at the edge of its room may have run into the next glyph's.
            if (!ink.isEmpty() && (ink.left() <= phase * pitch || ink.right() >= (phase + 1) * pitch - 1 ||
                                   ink.top() <= 0 || ink.bottom() >= height - 1))
                phases->known = false;
            phases->boxes[static_cast<size_t>(phase)] = ink.translated(-(phase * pitch + left), -baseline);
        }
    }
    const Phases* measured = phases.get();
    return m_phases.insert(key, phases.release()) ? measured : nullptr;  // the cache owns it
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
                                              bool toWidget) {
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22()) return std::nullopt;
    const qreal scale = device.m11();
    QRect covered;
    for (const QGlyphRun& run : glyphs) {
        const QRawFont font = run.rawFont();
        if (font.pixelSize() * scale >= kLargestCachedGlyph) return std::nullopt;
        if (toWidget && SmoothedBySubpixels(font)) return std::nullopt;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            // Where the engine puts it: the position in 64ths (cut, not rounded),
            // the whole pixel left of it, the 64th past it and the rounded baseline.
            const QPointF at = device.map(origin + positions[i]);
            if (!(std::abs(at.x()) < kFarthest && std::abs(at.y()) < kFarthest)) return std::nullopt;
            const int x64 = static_cast<int>(at.x() * 64);
            const int y64 = static_cast<int>(at.y() * 64);
            const Phases* phases = PhasesOf(font, scale, indexes[i]);
            if (!phases || !phases->known) return std::nullopt;
            const QRect& box = phases->boxes[static_cast<size_t>(x64 & (kPhases - 1))];
            if (!box.isEmpty()) covered |= box.translated(x64 >> 6, (y64 + 32) >> 6);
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
