#include "platform/gdi/qt/GlyphBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::qt {

namespace {

bool g_enabled = true;
long long g_runsBlended = 0;

// x * a / 255 per channel, rounded as the raster engine rounds it.
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

inline quint32 BlendPixel(quint32 pixel, quint32 color, quint32 a) {
    // Opaque colour times coverage has the coverage as its alpha; with the
    // coverage 0 or 255 this gives the pixel or the colour unchanged.
    return ByteMul(color, a) + ByteMul(pixel, 255 - a);
}

#if defined(__SSE2__)
// ByteMul on eight 16-bit channels: no step leaves 16 bits.
inline __m128i ByteMul16(__m128i x, __m128i a) {
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Four pixels at once, each channel as BlendPixel gives it.
inline __m128i BlendFour(__m128i pixels, quint32 coverage, __m128i color16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(coverage)), zero);
    const __m128i pairs = _mm_unpacklo_epi16(a, a);
    const __m128i aLow = _mm_unpacklo_epi32(pairs, pairs), aHigh = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i low =
        _mm_add_epi16(ByteMul16(color16, aLow), ByteMul16(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, aLow)));
    const __m128i high = _mm_add_epi16(ByteMul16(color16, aHigh),
                                       ByteMul16(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, aHigh)));
    return _mm_packus_epi16(low, high);
}
#endif

void BlendLine(quint32* pixel, const uchar* coverage, int count, quint32 color) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
    for (; x + 4 <= count; x += 4) {
        quint32 four;
        std::memcpy(&four, coverage + x, sizeof four);
        if (four == 0) continue;
        auto* at = reinterpret_cast<__m128i*>(pixel + x);
        _mm_storeu_si128(at, BlendFour(_mm_loadu_si128(at), four, color16));
    }
#endif
    for (; x < count; ++x)
        if (coverage[x]) pixel[x] = BlendPixel(pixel[x], color, coverage[x]);
}

void BlendInto(uchar* bits, qsizetype stride, const GlyphMask& mask, QPoint at, quint32 color, const QRect& area) {
    const QRect glyph(at, mask.box.size());
    const QRect drawn = glyph & area;
    if (drawn.isEmpty()) return;
    const auto width = static_cast<size_t>(mask.box.width());
    const uchar* coverage = mask.coverage.data() + static_cast<size_t>(drawn.top() - glyph.top()) * width +
                            static_cast<size_t>(drawn.left() - glyph.left());
    for (int y = drawn.top(); y <= drawn.bottom(); ++y, coverage += width)
        BlendLine(reinterpret_cast<quint32*>(bits + y * stride) + drawn.left(), coverage, drawn.width(), color);
}

}  // namespace

bool TakesBlendedGlyphs(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void BlendGlyphs(QImage& image, const std::vector<PlacedGlyph>& glyphs, QRgb color, const QRegion& clip) {
    ++g_runsBlended;
    color |= 0xff000000;
    const QRect bounds = image.rect();
    // The pixels the raster engine draws into: it took them when it began,
    // so a copy made now (as bits() would, were the image shared) would part
    // the blend from the engine's drawing.
    auto* bits = const_cast<uchar*>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    if (clip.isEmpty()) {
        for (const PlacedGlyph& glyph : glyphs) BlendInto(bits, stride, *glyph.mask, glyph.at, color, bounds);
        return;
    }
    for (const QRect& part : clip)
        for (const PlacedGlyph& glyph : glyphs) BlendInto(bits, stride, *glyph.mask, glyph.at, color, part & bounds);
}

bool GlyphBlitEnabled() { return g_enabled; }
void SetGlyphBlitEnabled(bool enabled) { g_enabled = enabled; }
long long GlyphRunsBlended() { return g_runsBlended; }

}  // namespace platform::qt
