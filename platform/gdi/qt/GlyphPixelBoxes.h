// The device pixels glyphs cover when the raster engine draws them. The
// engine puts a glyph's bitmap at whole device pixels from its position and
// picks the bitmap by the 64ths of a pixel the position has past them, so a
// glyph's box is measured once per font, scale and 64th, by drawing it there
// the first time a run needs it, and the box of a run is the union of its
// glyphs' boxes at the positions they are drawn at. Clipping to a rectangle
// holding that box changes no pixel.
#pragma once

#include <array>
#include <bitset>
#include <optional>

#include <QCache>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QTransform>

namespace platform::qt {

class GlyphPixelBoxes {
public:
    explicit GlyphPixelBoxes(qsizetype capacity);

    // The device pixels `glyphs` drawn at `origin` through `device` (a
    // painter's device transform) cover, an empty box for blank glyphs;
    // nothing where that is not known exactly: turned or mirrored drawing,
    // glyphs too large for the engine's glyph cache (it fills their outlines
    // instead), and widgets that smooth text by subpixels.
    std::optional<QRect> Covered(const QList<QGlyphRun>& glyphs, QPointF origin, const QTransform& device,
                                 bool toWidget);

    void Clear();

private:
    struct Key {
        QRawFont font;
        qreal scale;
        quint32 glyph;
        bool operator==(const Key& other) const {
            return font == other.font && scale == other.scale && glyph == other.glyph;
        }
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.font, key.scale, key.glyph); }

    // A glyph's box for each 64th measured so far, from the whole pixel its
    // position lies in and the rounded baseline; untrusted where the ink ran
    // to the edge of the room it was drawn in.
    struct Phases {
        QRectF bounds;  // the glyph's outline box, in the font's pixels
        std::bitset<64> measured;
        std::bitset<64> untrusted;
        std::array<QRect, 64> boxes;
    };

    Phases* PhasesOf(const QRawFont& font, qreal scale, quint32 glyph);
    // The box of the glyph at `phase`, measured the first time it is asked for.
    std::optional<QRect> BoxAt(Phases& phases, const QRawFont& font, qreal scale, quint32 glyph, int phase);
    bool SmoothedBySubpixels(const QRawFont& font);

    QCache<Key, Phases> m_phases;
    QCache<QRawFont, bool> m_subpixel;
};

// The boxes every device context of the application shares.
GlyphPixelBoxes& SharedGlyphPixelBoxes();

}  // namespace platform::qt
