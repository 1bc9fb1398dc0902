// Glyphs blended into an image the way Qt's raster engine blends them, without
// the engine's cost per glyph: the masks come from GlyphPixelBoxes, which
// measured them by letting the engine draw each glyph once. Only where the
// result is Qt's own to the bit: an opaque colour over 32-bit pixels, no
// transform but scaling, a clip that is a set of device rectangles.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QRegion>
#include <QRgb>

#include "platform/gdi/qt/GlyphPixelBoxes.h"

namespace platform::qt {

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
bool GlyphBlitEnabled();
void SetGlyphBlitEnabled(bool enabled);
long long GlyphRunsBlended();

}  // namespace platform::qt
