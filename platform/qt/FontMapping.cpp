#include "FontMapping.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPair>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// Qt draws glyphs of any size, but huge ones cost seconds each; no window is that tall.
constexpr int kMaxPixelSize = 2048;
constexpr int kDefaultCellHeight = 16;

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

int CellHeightAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// Cell height per pixel of character height, from one large size of the family.
double CellRatio(const QFont& font) {
    static QHash<QString, double> ratios;
    const auto it = ratios.constFind(font.family());
    if (it != ratios.constEnd()) return it.value();
    const double ratio = std::max(0.5, CellHeightAt(font, 100) / 100.0);
    ratios.insert(font.family(), ratio);
    return ratio;
}

// The largest character height whose cell (ascent plus descent) is at most
// `cellHeight`, as GDI maps a positive height; remembered per family and height.
// Every size tried loads a font engine, which costs, so the estimate from the
// family's ratio is checked rather than searched around.
int PixelSizeForCell(const QFont& font, int cellHeight) {
    static QHash<QPair<QString, int>, int> sizes;
    const QPair<QString, int> key(font.family(), cellHeight);
    const auto it = sizes.constFind(key);
    if (it != sizes.constEnd()) return it.value();
    const double ratio = CellRatio(font);
    int pixels = std::clamp(static_cast<int>(cellHeight / ratio), 1, kMaxPixelSize);
    while (pixels > 1 && CellHeightAt(font, pixels) > cellHeight) --pixels;
    while (pixels < kMaxPixelSize && (pixels + 1) * ratio < cellHeight + 1.0 &&
           CellHeightAt(font, pixels + 1) <= cellHeight)
        ++pixels;
    sizes.insert(key, pixels);
    return pixels;
}

}  // namespace

QString FamilyForFace(const char* faceName) {
    const QString face = QString::fromUtf8(faceName ? faceName : "").trimmed();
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

    const long long height = logFont.lfHeight;
    if (height < 0) {
        font.setPixelSize(static_cast<int>(std::clamp<long long>(-height, 1, kMaxPixelSize)));
    } else {
        const long long cell = height == 0 ? kDefaultCellHeight : height;
        font.setPixelSize(PixelSizeForCell(font, static_cast<int>(std::min<long long>(cell, 2 * kMaxPixelSize))));
    }

    const int weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfQuality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);

    if (logFont.lfWidth > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) {
            const double stretch = std::min(100.0 * logFont.lfWidth / natural, 4000.0);
            font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), 1, 4000));
        }
    }
    return font;
}

}  // namespace platform::qt
