#include "platform/gdi/qt/FontMapping.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>

#include "platform/gdi/CFont.h"

namespace platform::qt {

namespace {

// Qt draws glyphs of any size, but huge ones cost seconds each; no window is that tall.
constexpr int kMaxPixelSize = 2048;
constexpr int kDefaultCellHeight = 16;
// Large enough that rounding in the face's metrics does not show.
constexpr int kMeasureSize = 1000;

QFont::StyleHint HintFor(BYTE pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return QFont::Serif;
    case FF_SWISS: return QFont::SansSerif;
    case FF_MODERN: return QFont::Monospace;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

// The family bits that give the style hint back, so a font taken from a window
// and made again is the same font to Qt (and shares its font engine).
BYTE FamilyBitsFor(QFont::StyleHint hint) {
    switch (hint) {
    case QFont::Serif: return FF_ROMAN;
    case QFont::SansSerif: return FF_SWISS;
    case QFont::Monospace: return FF_MODERN;
    case QFont::Cursive: return FF_SCRIPT;
    case QFont::Decorative: return FF_DECORATIVE;
    default: return FF_DONTCARE;
    }
}

int CellHeightAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// What a font's cell height depends on besides its size.
QString MeasureKey(const QFont& font) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(font.family())
        .arg(font.weight())
        .arg(font.italic())
        .arg(static_cast<int>(font.styleStrategy()));
}

// A face's ascent and descent per pixel of size, read once at a large size.
struct CellShape {
    double ascent;
    double descent;
    // The cell height hinting gives at `pixels`: ascent and descent are each
    // rounded to whole pixels.
    int At(int pixels) const { return static_cast<int>(std::lround(ascent * pixels) + std::lround(descent * pixels)); }
};

// The faces that stand in for Windows' core fonts share those fonts' vertical
// metrics by design (Arial's ascent is 1854 and descent 434 of 2048 units, and
// so on), so their shape is known without measuring a font engine at a size
// nothing is drawn at. Whether it holds is still checked at the chosen size.
const CellShape* KnownShapeOf(const QString& family) {
    struct Known {
        const char* family;
        CellShape shape;
    };
    static const Known kKnown[] = {
        {"Liberation Sans", {1854.0 / 2048, 434.0 / 2048}},
        {"Liberation Serif", {1825.0 / 2048, 443.0 / 2048}},
        {"Liberation Mono", {1705.0 / 2048, 615.0 / 2048}},
    };
    for (const Known& known : kKnown)
        if (family == QLatin1String(known.family))
            return QFontDatabase::hasFamily(family) ? &known.shape : nullptr;  // else another face stands in
    return nullptr;
}

CellShape ShapeOf(const QFont& font) {
    if (const CellShape* known = KnownShapeOf(font.family())) return *known;
    static QHash<QString, CellShape> shapes;
    const QString key = MeasureKey(font);
    const auto it = shapes.constFind(key);
    if (it != shapes.constEnd()) return it.value();
    QFont large(font);
    large.setPixelSize(kMeasureSize);
    const QFontMetricsF metrics(large);
    CellShape shape{metrics.ascent() / kMeasureSize, metrics.descent() / kMeasureSize};
    if (shape.ascent + shape.descent < 0.5) shape = CellShape{0.9, 0.25};
    shapes.insert(key, shape);
    return shape;
}

// The largest character height whose cell (ascent plus descent) is at most
// `cellHeight`, as GDI maps a positive height; remembered per face and height.
// Every size Qt measures costs a font engine, so the size is predicted from the
// face's shape and only the prediction is measured, with the engine the text
// is then drawn with; a search around it runs only when the prediction misses.
int PixelSizeForCell(const QFont& font, int cellHeight) {
    static QHash<QPair<QString, int>, int> sizes;
    const QPair<QString, int> key(MeasureKey(font), cellHeight);
    const auto it = sizes.constFind(key);
    if (it != sizes.constEnd()) return it.value();
    const CellShape shape = ShapeOf(font);
    int pixels = std::clamp(static_cast<int>(cellHeight / (shape.ascent + shape.descent)), 1, kMaxPixelSize);
    while (pixels < kMaxPixelSize && shape.At(pixels + 1) <= cellHeight) ++pixels;
    while (pixels > 1 && shape.At(pixels) > cellHeight) --pixels;
    const int measured = CellHeightAt(font, pixels);
    if (measured > cellHeight) {
        while (pixels > 1 && CellHeightAt(font, pixels) > cellHeight) --pixels;
    } else if (measured < shape.At(pixels)) {
        while (pixels < kMaxPixelSize && CellHeightAt(font, pixels + 1) <= cellHeight) ++pixels;
    }
    sizes.insert(key, pixels);
    return pixels;
}

}  // namespace

QString FamilyForFace(const char* faceName) {
    QString face = QString::fromUtf8(faceName ? faceName : "").trimmed();
    const QString lower = face.toLower();
    if (lower == "arial" || lower == "helvetica") return QStringLiteral("Liberation Sans");
    if (lower == "times new roman") return QStringLiteral("Liberation Serif");
    if (lower == "courier new") return QStringLiteral("Liberation Mono");
    if (lower.isEmpty() || lower == "ms sans serif" || lower == "ms shell dlg" || lower == "ms shell dlg 2" ||
        lower == "system")
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return face;
}

QFont FontFromLogFont(const LOGFONT& logFont) {
    QFont font(FamilyForFace(logFont.lfFaceName));
    font.setStyleHint(HintFor(logFont.lfPitchAndFamily));
    const int weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfQuality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);

    const long long height = logFont.lfHeight;
    if (height < 0) {
        font.setPixelSize(static_cast<int>(std::clamp<long long>(-height, 1, kMaxPixelSize)));
    } else {
        const long long cell = height == 0 ? kDefaultCellHeight : height;
        font.setPixelSize(PixelSizeForCell(font, static_cast<int>(std::min<long long>(cell, 2 * kMaxPixelSize))));
    }

    if (logFont.lfWidth > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) {
            const double stretch = std::min(100.0 * logFont.lfWidth / natural, 4000.0);
            font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), 1, 4000));
        }
    }
    return font;
}

LOGFONT LogFontFromFont(const QFont& font) {
    LOGFONT logFont;
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : static_cast<int>(std::lround(std::max(font.pointSizeF(), 1.0) * 96 / 72));
    logFont.lfHeight = -std::clamp(pixels, 1, kMaxPixelSize);
    logFont.lfWeight = std::clamp(static_cast<int>(font.weight()), 1, 1000);
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    logFont.lfPitchAndFamily = FamilyBitsFor(font.styleHint());
    const QByteArray family = font.family().toUtf8();
    SetFaceName(logFont, std::string_view(family.constData(), static_cast<size_t>(family.size())));
    return logFont;
}

}  // namespace platform::qt
