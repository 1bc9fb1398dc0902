/*
 * Blends runs of antialiased glyphs straight into an image's 32-bit pixels, or declines before
 * touching any pixel so that the painter can draw the run. BlendGlyphRuns checks the painter,
 * takes the masks and their places from PlacementOf and hands them to BlendGlyphs, which cuts each
 * glyph to the clip and blends it row by row. The row loops take one, four or eight pixels at a
 * time with the same rounding, so the path chosen never shows in the result. The placement lives
 * with the caller between paints; the switches and the counter are globals.
 */
#include "platform/gdi/qt/GlyphBlit.h"

#include <algorithm>
#include <cstring>

#include <QPaintDevice>
#include <QPaintEngine>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// The wide path is compiled in by a target attribute on each function, so the build itself need
// not enable AVX2. It also reads Ink::channels, which exists only with SSE2; x86-64 always has
// that.
#define QUORVEX_WIDE_BLEND 1
#include <immintrin.h>
#endif

namespace platform::qt {

namespace {

bool g_enabled = true;
// Counts calls of BlendGlyphs, direct ones included. Runs that are declined or blank do not reach
// it.
long long g_runsBlended = 0;

bool CpuBlendsWide() {
#if defined(QUORVEX_WIDE_BLEND)
    // Asked before main too, when the processor's features may not be read yet.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// True only where the processor has AVX2: BlendInto calls the wide code on this flag alone, and
// elsewhere that would be an illegal instruction.
bool g_wide = CpuBlendsWide();

#if defined(__SSE2__)
// x * a / 255 on eight 16-bit channels, rounded as the raster engine's byte
// multiply rounds it: (t + (t >> 8) + 128) >> 8 with t = x * a, which never
// leaves 16 bits.
inline __m128i ByteMul16(__m128i x, __m128i a) {
    const __m128i t = _mm_mullo_epi16(x, a);
    // With x = 200 and a = 128, t is 25600 and (25600 + 100 + 128) >> 8 gives 100. The largest
    // sum, 65025 + 254 + 128 = 65407, still fits, but only unsigned, hence the logical shift.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Four pixels at once: colour * a + pixel * (255 - a), each product / 255 as
// above. Opaque colour times coverage has the coverage as its alpha; with the
// coverage 0 or 255 this gives the pixel or the colour unchanged.
inline __m128i BlendFour(__m128i pixels, quint32 coverage, __m128i color16) {
    const __m128i zero = _mm_setzero_si128();
    // Each coverage byte has to stand beside all four channels of its pixel. Bytes c0 to c3 widen
    // to 16 bits, are doubled to c0 c0 c1 c1 and so on, and doubled again, so aLow holds c0 and c1
    // four times each and aHigh c2 and c3.
    const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(coverage)), zero);
    const __m128i pairs = _mm_unpacklo_epi16(a, a);
    const __m128i aLow = _mm_unpacklo_epi32(pairs, pairs), aHigh = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i low =
        _mm_add_epi16(ByteMul16(color16, aLow), ByteMul16(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, aLow)));
    const __m128i high = _mm_add_epi16(ByteMul16(color16, aHigh),
                                       ByteMul16(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, aHigh)));
    // The saturation never acts: the two products are at most a and 255 - a, so a channel's sum
    // stays within 255.
    return _mm_packus_epi16(low, high);
}
#else
// x * a / 255 per channel, rounded as the raster engine rounds it.
inline quint32 ByteMul(quint32 x, quint32 a) {
    // Two channels share one multiplication, each with 16 bits of room, so neither carries into
    // the other. The second pair is left in the high bytes, where it belongs, and needs no shift
    // back.
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

inline quint32 BlendPixel(quint32 pixel, quint32 color, quint32 a) {
    // The plain addition cannot carry between channels, as the two products of a channel add up to
    // 255 at most.
    return ByteMul(color, a) + ByteMul(pixel, 255 - a);
}
#endif

// The colour, and its channels as BlendFour takes them.
struct Ink {
    explicit Ink(quint32 opaque) : color(opaque) {
#if defined(__SSE2__)
        // Holds the colour twice, as two pixels of 16-bit channels. BlendFour works on two pixels
        // per half, so the same register serves both halves.
        channels = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(opaque)), _mm_setzero_si128());
#endif
    }
    quint32 color;
#if defined(__SSE2__)
    __m128i channels;
#endif
};

inline void BlendLine(quint32* pixel, const uchar* coverage, int count, const Ink& ink) {
#if defined(__SSE2__)
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        quint32 four;
        std::memcpy(&four, coverage + x, sizeof four);
        // Coverage 0 would leave the pixels as they are, so skipping saves only the load, blend
        // and store.
        if (four == 0) continue;
        auto* at = reinterpret_cast<__m128i*>(pixel + x);
        _mm_storeu_si128(at, BlendFour(_mm_loadu_si128(at), four, ink.channels));
    }
    // The last one to three pixels as four, through a copy that ends where the line does.
    const auto rest = static_cast<size_t>(count - x);
    if (rest == 0) return;
    // Starting from zero gives the unused lanes coverage 0. Reading four bytes here could run past
    // the end of the mask on its last row. With count 7 the loop does four pixels and three are
    // left for this copy.
    quint32 four = 0;
    std::memcpy(&four, coverage + x, rest);
    if (four == 0) return;
    alignas(16) quint32 pixels[4] = {};
    std::memcpy(pixels, pixel + x, rest * sizeof(quint32));
    _mm_store_si128(reinterpret_cast<__m128i*>(pixels),
                    BlendFour(_mm_load_si128(reinterpret_cast<const __m128i*>(pixels)), four, ink.channels));
    std::memcpy(pixel + x, pixels, rest * sizeof(quint32));
#else
    for (int x = 0; x < count; ++x)
        if (coverage[x]) pixel[x] = BlendPixel(pixel[x], ink.color, coverage[x]);
#endif
}

#if defined(QUORVEX_WIDE_BLEND)
// The same on sixteen 16-bit channels: four pixels in each 128-bit half.
__attribute__((target("avx2"))) inline __m256i ByteMulWide(__m256i x, __m256i a) {
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)),
                             8);
}

// Eight pixels at once, as BlendFour blends four. The halves unpack and pack
// apart: pixels 0, 1, 4, 5 go with the low unpacking, 2, 3, 6, 7 with the high.
__attribute__((target("avx2"))) inline __m256i BlendEight(__m256i pixels, quint64 coverage, __m256i channels) {
    const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(coverage)), _mm_setzero_si128());
    const __m128i low4 = _mm_unpacklo_epi16(a, a), high4 = _mm_unpackhi_epi16(a, a);
    // The upper half gets c4 and c5 and the lower c0 and c1, matching the order in which unpacking
    // within halves delivers the pixels. A plain run of c0 to c3 would pair coverage with the
    // wrong pixels.
    const __m256i aLow = _mm256_set_m128i(_mm_unpacklo_epi32(high4, high4), _mm_unpacklo_epi32(low4, low4));
    const __m256i aHigh = _mm256_set_m128i(_mm_unpackhi_epi32(high4, high4), _mm_unpackhi_epi32(low4, low4));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i low = _mm256_add_epi16(ByteMulWide(channels, aLow),
                                         ByteMulWide(_mm256_unpacklo_epi8(pixels, zero), _mm256_sub_epi16(full, aLow)));
    const __m256i high = _mm256_add_epi16(
        ByteMulWide(channels, aHigh), ByteMulWide(_mm256_unpackhi_epi8(pixels, zero), _mm256_sub_epi16(full, aHigh)));
    return _mm256_packus_epi16(low, high);
}

__attribute__((target("avx2"))) void BlendLineWide(quint32* pixel, const uchar* coverage, int count, const Ink& ink) {
    const __m256i channels = _mm256_broadcastsi128_si256(ink.channels);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        quint64 eight;
        std::memcpy(&eight, coverage + x, sizeof eight);
        if (eight == 0) continue;
        auto* at = reinterpret_cast<__m256i*>(pixel + x);
        _mm256_storeu_si256(at, BlendEight(_mm256_loadu_si256(at), eight, channels));
    }
    const auto rest = static_cast<size_t>(count - x);
    if (rest == 0) return;
    quint64 eight = 0;
    std::memcpy(&eight, coverage + x, rest);
    if (eight == 0) return;
    // The aligned load and store below fault on an address that is not a multiple of 32. The loop
    // above uses the unaligned forms because a glyph may start at any pixel.
    alignas(32) quint32 pixels[8] = {};
    std::memcpy(pixels, pixel + x, rest * sizeof(quint32));
    _mm256_store_si256(reinterpret_cast<__m256i*>(pixels),
                       BlendEight(_mm256_load_si256(reinterpret_cast<const __m256i*>(pixels)), eight, channels));
    std::memcpy(pixel + x, pixels, rest * sizeof(quint32));
}
#endif

void BlendInto(uchar* bits, qsizetype stride, const GlyphMask& mask, QPoint at, const Ink& ink, const QRect& area) {
    const QRect glyph(at, mask.box.size());
    const QRect drawn = glyph & area;
    if (drawn.isEmpty()) return;
    const auto width = static_cast<size_t>(mask.box.width());
    // Skips the mask rows and columns cut off by the area. For a mask 8 wide placed at (10, 5) and
    // an area starting at (12, 6), it begins at byte 1 * 8 + 2 = 10. Each further row advances by
    // the mask's full width, not the drawn width.
    const uchar* coverage = mask.coverage.data() + static_cast<size_t>(drawn.top() - glyph.top()) * width +
                            static_cast<size_t>(drawn.left() - glyph.left());
#if defined(QUORVEX_WIDE_BLEND)
    if (g_wide) {
        for (int y = drawn.top(); y <= drawn.bottom(); ++y, coverage += width)
            BlendLineWide(reinterpret_cast<quint32*>(bits + y * stride) + drawn.left(), coverage, drawn.width(), ink);
        return;
    }
#endif
    for (int y = drawn.top(); y <= drawn.bottom(); ++y, coverage += width)
        BlendLine(reinterpret_cast<quint32*>(bits + y * stride) + drawn.left(), coverage, drawn.width(), ink);
}

}  // namespace

std::optional<PlacedGlyph> ComposedGlyphs(const std::vector<PlacedGlyph>& glyphs, const QRect& pixels) {
    if (pixels.isEmpty()) return std::nullopt;
    auto composed = std::make_shared<GlyphMask>();
    composed->box = QRect(QPoint(0, 0), pixels.size());
    const auto width = static_cast<size_t>(pixels.width());
    composed->coverage.assign(width * static_cast<size_t>(pixels.height()), 0);
    bool shared = false;
    for (const PlacedGlyph& glyph : glyphs) {
        const QRect box(glyph.at, glyph.mask->box.size());
        // A box reaching outside would be written past the composed buffer.
        if (!pixels.contains(box)) return std::nullopt;
        const uchar* from = glyph.mask->coverage.data();
        const auto boxWidth = static_cast<size_t>(box.width());
        for (int y = 0; y < box.height(); ++y, from += boxWidth) {
            uchar* to = composed->coverage.data() + static_cast<size_t>(box.top() - pixels.top() + y) * width +
                        static_cast<size_t>(box.left() - pixels.left());
            // Without a branch: where both have ink the run is not composed.
            for (size_t x = 0; x < boxWidth; ++x) {
                // Overlapping ink cannot be merged: coverages 128 and 64 would combine to 192
                // here, while blending one after the other covers about 160.
                shared |= (to[x] != 0) & (from[x] != 0);
                to[x] |= from[x];
            }
        }
        if (shared) return std::nullopt;
    }
    return PlacedGlyph{std::move(composed), pixels.topLeft()};
}

bool TakesBlendedGlyphs(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void BlendGlyphs(QImage& image, const std::vector<PlacedGlyph>& glyphs, QRgb color, const QRegion& clip) {
    ++g_runsBlended;
    // Alpha is forced to 255 because the blend takes its result's alpha from the coverage alone.
    const Ink ink(color | 0xff000000);
    const QRect bounds = image.rect();
    // The pixels the raster engine draws into: it took them when it began,
    // so a copy made now (as bits() would, were the image shared) would part
    // the blend from the engine's drawing.
    auto* bits = const_cast<uchar*>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    if (clip.isEmpty()) {
        for (const PlacedGlyph& glyph : glyphs) BlendInto(bits, stride, *glyph.mask, glyph.at, ink, bounds);
        return;
    }
    // The rectangles of a QRegion do not overlap, so a glyph crossing several of them is blended
    // once per pixel.
    for (const QRect& part : clip)
        for (const PlacedGlyph& glyph : glyphs) BlendInto(bits, stride, *glyph.mask, glyph.at, ink, part & bounds);
}

const GlyphPlacement& PlacementOf(const QList<QGlyphRun>& glyphs, QPointF origin, const QTransform& device,
                                  bool toWidget, std::optional<GlyphPlacement>& last) {
    // The glyphs themselves are not compared, so the caller must reset `last` when they change. A
    // placement without pixels is kept as well, which spares asking again for a run that cannot be
    // blended.
    if (!last || last->device != device || last->origin != origin || last->toWidget != toWidget) {
        std::vector<PlacedGlyph> placed;
        std::optional<QRect> pixels = SharedGlyphPixelBoxes().Covered(glyphs, origin, device, toWidget, &placed);
        last = GlyphPlacement{device, origin, toWidget, pixels, std::move(placed), 0};
    }
    return *last;
}

bool BlendGlyphRuns(QPainter& painter, const QList<QGlyphRun>& glyphs, QPointF origin, QRgb color,
                    const std::optional<QRect>& deviceClip, std::optional<GlyphPlacement>& last) {
    if (!g_enabled || qAlpha(color) != 255) return false;
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image) return false;
    auto& image = *static_cast<QImage*>(target);
    if (!TakesBlendedGlyphs(image)) return false;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0 ||
        !painter.testRenderHint(QPainter::TextAntialiasing))
        return false;
    const bool clipped = painter.hasClipping();
    if (clipped && !deviceClip) return false;
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) return false;
    const QPaintDevice* drawnOn = painter.device();
    // The engine may paint an image while the painter was opened on a widget. That matters because
    // Covered refuses fonts the widget would smooth by subpixels.
    const bool toWidget = drawnOn && drawnOn->devType() == QInternal::Widget;
    const GlyphPlacement& placement = PlacementOf(glyphs, origin, device, toWidget, last);
    if (!placement.pixels) return false;
    // Blank glyphs leave nothing to draw, so the run counts as done.
    if (placement.pixels->isEmpty()) return true;
    const QRect inside = clipped ? image.rect() & *deviceClip : image.rect();
    // BlendGlyphs is not given the painter's clip, so this test is what keeps the ink inside it. A
    // run that only partly fits goes to the painter whole.
    if (!inside.contains(*placement.pixels)) return false;
    // Text blended again in its place is worth one mask for the run.
    GlyphPlacement& kept = *last;
    // Equality with 2 makes this a single attempt: if ink meets, the separate masks stay and later
    // paints do not try again.
    if (++kept.blends == 2 && kept.placed.size() > 1)
        if (std::optional<PlacedGlyph> composed = ComposedGlyphs(kept.placed, *kept.pixels))
            kept.placed = {std::move(*composed)};
    BlendGlyphs(image, kept.placed, color, engine->systemClip());
    return true;
}

void SetGlyphBlitEnabled(bool enabled) { g_enabled = enabled; }
long long GlyphRunsBlended() { return g_runsBlended; }
bool WideGlyphBlendAvailable() { return CpuBlendsWide(); }
// Asking for the wide blend without AVX2 leaves the four-pixel path in use.
void SetWideGlyphBlend(bool wide) { g_wide = wide && CpuBlendsWide(); }

}  // namespace platform::qt
