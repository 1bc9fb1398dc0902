// The device pixels glyphs cover when the raster engine draws them. The
// engine puts a glyph's bitmap at whole device pixels from its position and
// picks the bitmap by the 64ths of a pixel the position has past them, so a
// glyph's box is measured once per font, scale and 64th, by drawing it there
// the first time a run needs it, and the box of a run is the union of its
// glyphs' boxes at the positions they are drawn at. Clipping to a rectangle
// holding that box changes no pixel. The coverage drawn is kept with the box:
// it is the bitmap the engine blends, so a glyph can be blended without it.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QCache>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QTransform>

namespace platform::qt {

// A glyph's coverage at one 64th: `box` from the whole pixel left of its
// position and the rounded baseline, `coverage` its bytes row by row.
struct GlyphMask {
    QRect box;
    std::vector<uchar> coverage;
};

// A glyph as drawn: its mask with the device pixel of the mask's top left.
struct PlacedGlyph {
    std::shared_ptr<const GlyphMask> mask;
    QPoint at;
};

class GlyphPixelBoxes {
public:
    explicit GlyphPixelBoxes(qsizetype capacity);

    // The device pixels `glyphs` drawn at `origin` through `device` (a
    // painter's device transform) cover, an empty box for blank glyphs;
    // nothing where that is not known exactly: turned or mirrored drawing,
    // glyphs too large for the engine's glyph cache (it fills their outlines
    // instead), and widgets that smooth text by subpixels. With `placed`,
    // each glyph that has ink is also put there with its mask.
    std::optional<QRect> Covered(const QList<QGlyphRun>& glyphs, QPointF origin, const QTransform& device,
                                 bool toWidget, std::vector<PlacedGlyph>* placed = nullptr);

    void Clear();

private:
    // A glyph's mask for each 64th measured so far (none for a blank glyph);
    // untrusted where the ink ran to the edge of the room it was drawn in.
    struct Phases {
        QRectF bounds;  // the glyph's outline box, in the font's pixels
        std::bitset<64> measured;
        std::bitset<64> untrusted;
        std::array<std::shared_ptr<const GlyphMask>, 64> masks;
    };

    // The glyphs of one font at one scale measured so far: a run looks its
    // font up once and each glyph by its index.
    struct FontGlyphs {
        QRawFont font;
        qreal scale = 1;
        std::unordered_map<quint32, std::unique_ptr<Phases>> glyphs;
    };

    FontGlyphs& GlyphsOf(const QRawFont& font, qreal scale);
    Phases& PhasesOf(FontGlyphs& glyphs, quint32 glyph);
    // The mask of the glyph at `phase`, measured the first time it is asked
    // for (null for a blank glyph); none where untrusted.
    const std::shared_ptr<const GlyphMask>* MaskAt(Phases& phases, const QRawFont& font, qreal scale, quint32 glyph,
                                                   int phase);
    bool SmoothedBySubpixels(const QRawFont& font);

    // Emptied whole when it holds `m_capacity` glyphs; masks handed out stay.
    std::vector<std::unique_ptr<FontGlyphs>> m_fonts;
    qsizetype m_capacity;
    qsizetype m_glyphCount = 0;
    QCache<QRawFont, bool> m_subpixel;
};

// The boxes every device context of the application shares.
GlyphPixelBoxes& SharedGlyphPixelBoxes();

}  // namespace platform::qt
