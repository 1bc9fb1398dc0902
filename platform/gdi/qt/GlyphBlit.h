// Glyphs blended into an image the way Qt's raster engine blends them, without
// the engine's cost per glyph: the masks come from GlyphPixelBoxes, which
// measured them by letting the engine draw each glyph once. Only where the
// result is Qt's own to the bit: an opaque colour over 32-bit pixels, no
// transform but scaling, a clip that is a set of device rectangles.
#pragma once

#include <optional>
#include <vector>

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QTransform>

#include "platform/gdi/qt/GlyphPixelBoxes.h"

namespace platform::qt {

// Where glyphs drawn from `origin` through the device transform `device`
// land: the device pixels they cover, as GlyphPixelBoxes gives them, and the
// glyphs placed there; from their second blend on one composed mask, where
// their ink does not meet.
struct GlyphPlacement {
    QTransform device;
    QPointF origin;
    bool toWidget = false;
    std::optional<QRect> pixels;
    std::vector<PlacedGlyph> placed;
    int blends = 0;
};

// The placement of `glyphs`, from `last` where that was made for the same
// place, else made anew and kept there: text painted again in its place
// looks up no glyph.
const GlyphPlacement& PlacementOf(const QList<QGlyphRun>& glyphs, QPointF origin, const QTransform& device,
                                  bool toWidget, std::optional<GlyphPlacement>& last);

// Draws `glyphs` from `origin` in the opaque `color` by blending them into
// the image `painter` paints, where that gives the raster engine's pixels;
// false where the painter must draw them: another device, a transform but
// scaling, a composition or opacity that is not plain, text not antialiased,
// a clip not known in device pixels (`deviceClip`, where the caller set the
// painter's one clip), glyphs whose pixels are not known exactly or that
// reach past the clip or the image. The paint's system clip is kept to.
bool BlendGlyphRuns(QPainter& painter, const QList<QGlyphRun>& glyphs, QPointF origin, QRgb color,
                    const std::optional<QRect>& deviceClip, std::optional<GlyphPlacement>& last);

// Whether `image` takes blended glyphs (RGB32 or premultiplied ARGB32).
bool TakesBlendedGlyphs(const QImage& image);

// The glyphs of a run as one mask over `pixels` (the union of their boxes),
// where no two put ink on the same pixel: blended at once, they give what
// blending them one by one gives. None where two share a pixel.
std::optional<PlacedGlyph> ComposedGlyphs(const std::vector<PlacedGlyph>& glyphs, const QRect& pixels);

// Blends `glyphs` in the opaque `color` into `image`, inside `clip` (device
// pixels; an empty region clips nothing) and the image.
void BlendGlyphs(QImage& image, const std::vector<PlacedGlyph>& glyphs, QRgb color, const QRegion& clip);

// Tests turn the blit off to compare it with Qt's own drawing, and count
// the runs it blended to know it was used.
void SetGlyphBlitEnabled(bool enabled);
long long GlyphRunsBlended();
// Eight pixels at a time where the processor can (AVX2), else four; tests
// use both.
bool WideGlyphBlendAvailable();
void SetWideGlyphBlend(bool wide);

}  // namespace platform::qt
