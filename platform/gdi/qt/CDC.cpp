/*
 * Carries out GDI-style drawing calls with a QPainter. The selected objects, copies of their
 * descriptions, the modes, the colours and the current position form one state value, which SaveDC
 * stacks and RestoreDC puts back. Shape methods read that state at each call and set the painter's
 * pen and brush from it, so nothing has to be synchronised when a selection changes. The resolved
 * font is the exception: it is cached, and code that replaces the logical font must clear
 * fontValid. Without a painter, state calls still work and shapes draw nothing.
 */
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>

#include "platform/core/DebugCheck.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/FontMapping.h"
#include "platform/gdi/qt/PainterStateGuard.h"
#include "platform/gdi/qt/ResolvedFonts.h"
#include "platform/gdi/qt/ThinLine.h"

using platform::qt::ClipSegment;
using platform::qt::DrawThinFrame;
using platform::qt::DrawThinLine;
using platform::qt::IsThinSolid;
using platform::qt::ReachOf;
using platform::qt::ToQColor;

// A new context starts with stock objects selected, so the first SelectObject already has a
// previous object to return, and the description copies are filled before anything can draw.
CDC::Impl::Impl() {
    auto* pen = static_cast<CPen*>(GetStockObjectPtr(BLACK_PEN));
    auto* brush = static_cast<CBrush*>(GetStockObjectPtr(WHITE_BRUSH));
    auto* systemFont = static_cast<CFont*>(GetStockObjectPtr(SYSTEM_FONT));
    state.pen = pen;
    pen->GetLogPen(&state.logPen);
    state.brush = brush;
    brush->GetLogBrush(&state.logBrush);
    state.font = systemFont;
    systemFont->GetLogFont(&state.logFont);
}

CDC::Impl::~Impl() { End(); }

// Takes over the painter and drops one that failed to start, so that a painter kept here was
// active when it arrived. The previous painter is ended first. The transform found on the new one
// becomes the base, with the viewport origin back at zero.
void CDC::Impl::Begin(std::unique_ptr<QPainter> newPainter) {
    End();
    if (newPainter && !newPainter->isActive()) newPainter.reset();
    painter = std::move(newPainter);
    if (!painter) return;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    baseTransform = painter->worldTransform();
    viewportOrg = POINT{};
}

// May be called repeatedly: a second call finds no painter and changes nothing. Begin and the
// destructor rely on this.
void CDC::Impl::End() {
    if (painter && painter->isActive()) painter->end();
    painter.reset();
    paintRegion.reset();
}

// Resolves the logical font on first need after a change and keeps font, key, ascent and height
// together, so the four values belong to the same description. The reference is to the cached
// member, whose content changes at the next resolve.
const QFont& CDC::Impl::Font() {
    if (!fontValid) {
        const platform::qt::ResolvedFont& resolved = platform::qt::ResolveFont(state.logFont);
        font = resolved.font;
        fontKey = resolved.id;
        fontAscent = resolved.ascent;
        fontHeight = resolved.height;
        fontValid = true;
    }
    return font;
}

platform::qt::FontId CDC::Impl::FontKey() {
    // Called for its effect: without it the key could still belong to the font selected before.
    Font();
    return fontKey;
}

int CDC::Impl::FontAscent() {
    Font();
    return fontAscent;
}

int CDC::Impl::FontHeight() {
    Font();
    return fontHeight;
}

namespace {

// Translates a logical pen for the shapes that Qt strokes itself; callers handle thin solid lines
// separately where exact pixels matter.
QPen PenFor(const LOGPEN& logPen) {
    if (logPen.lopnStyle == PS_NULL) return QPen(Qt::NoPen);
    // A width of 0 becomes 1, since Qt gives a zero-width pen a special cosmetic meaning, and
    // 20000 becomes 10000.
    const int width = std::clamp(static_cast<int>(logPen.lopnWidth.x), 1, 10000);
    QPen pen(ToQColor(logPen.lopnColor));
    pen.setWidth(width);
    switch (logPen.lopnStyle) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    // PS_INSIDEFRAME lands here as well and is drawn as a plain solid line.
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // GDI's wide pens have round ends and joins; thin ones end where the line ends.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

// Any style other than BS_NULL is painted as a solid fill of its colour.
QBrush BrushFor(const LOGBRUSH& logBrush) {
    if (logBrush.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(logBrush.lbColor));
}

// Coordinates far beyond any device are brought within this bound before
// they reach the rasterizer, which works in fixed point.
constexpr int kCoordinateLimit = 1 << 22;

// The bound is 4194304 either way, so the difference of two limited values is at most 8388608 and
// fits an int.
int Limit(int v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

// Puts the corners in order after limiting them: 50, 10, 20, 40 becomes 20, 10, 50, 40. A box
// wholly beyond the limit on one side collapses to zero width or height, which the callers then
// skip.
void Normalize(int& left, int& top, int& right, int& bottom) {
    left = Limit(left);
    top = Limit(top);
    right = Limit(right);
    bottom = Limit(bottom);
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
}

// The shape box as Qt's aliased outline sees it: the outline of a one-pixel
// pen then covers left..right-1 and top..bottom-1, as GDI's does.
QRectF OutlineBox(int left, int top, int right, int bottom) {
    // For left 10 and right 20 the box is 9 wide, so a one-pixel outline touches columns 10 to 19.
    return QRectF(left, top, static_cast<double>(right) - left - 1, static_cast<double>(bottom) - top - 1);
}

}  // namespace

// The handle is this object's own address, so it is valid only as long as the object lives.
CDC::CDC() : m_impl(std::make_unique<Impl>()) { m_hDC = reinterpret_cast<HDC>(this); }

CDC::~CDC() {
    DebugCheck(m_impl->saved.empty(), "CDC destroyed with a level SaveDC saved and RestoreDC never restored");
}

// Copies the pen's description into the state, so later drawing does not read the pen. A null pen,
// or one without a description, leaves the selection as it was and returns null, which
// SelectionGuard takes to mean that there is nothing to put back.
CPen* CDC::SelectObject(CPen* pen) {
    LOGPEN logPen;
    if (!pen || !pen->GetLogPen(&logPen)) return nullptr;
    CPen* previous = m_impl->state.pen;
    m_impl->state.pen = pen;
    m_impl->state.logPen = logPen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    LOGBRUSH logBrush;
    if (!brush || !brush->GetLogBrush(&logBrush)) return nullptr;
    CBrush* previous = m_impl->state.brush;
    m_impl->state.brush = brush;
    m_impl->state.logBrush = logBrush;
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    LOGFONT logFont;
    if (!font || !font->GetLogFont(&logFont)) return nullptr;
    CFont* previous = m_impl->state.font;
    m_impl->state.font = font;
    m_impl->state.logFont = logFont;
    // Only marks the cache as stale; the font is resolved when text or metrics next need it, so
    // selections that are never used cost nothing.
    m_impl->fontValid = false;
    return previous;
}

// Finds the object's kind at run time and passes it to the matching overload. An unknown index
// gives a null pointer, on which all three casts fail, so the result is null.
CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* stock = GetStockObjectPtr(index);
    if (auto* pen = dynamic_cast<CPen*>(stock)) return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(stock)) return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(stock)) return SelectObject(font);
    return nullptr;
}

CPen* CDC::GetCurrentPen() const { return m_impl->state.pen; }
CBrush* CDC::GetCurrentBrush() const { return m_impl->state.brush; }
CFont* CDC::GetCurrentFont() const { return m_impl->state.font; }

// Returns the new depth of the stack as the level, so the first save gives 1. RestoreDC expects
// this one-based number.
int CDC::SaveDC() {
    m_impl->saved.push_back(m_impl->state);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    const int count = static_cast<int>(m_impl->saved.size());
    // Negative values count back from the newest save: with three levels saved, -1 means level 3
    // and -3 means level 1. Zero stays zero and is refused below.
    const int level = savedDC < 0 ? count + savedDC + 1 : savedDC;
    if (level < 1 || level > count) {
        DebugCheck(false, "RestoreDC given a level SaveDC never saved, or one already restored");
        return FALSE;
    }
    // The state has to be copied out before the stack shrinks. The restored level goes together
    // with those above it: restoring level 2 of 3 leaves only level 1.
    m_impl->state = m_impl->saved[static_cast<size_t>(level - 1)];
    m_impl->saved.resize(static_cast<size_t>(level - 1));
    // The cached font may belong to the state just replaced.
    m_impl->fontValid = false;
    return TRUE;
}

int CDC::SetBkMode(int mode) {
    // A mode is never 0 for a successful call's caller to confuse with failure, as the two
    // accepted values are the only ones set here; a refused mode leaves the old one in force.
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    return std::exchange(m_impl->state.bkMode, mode);
}
int CDC::GetBkMode() const { return m_impl->state.bkMode; }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_impl->state.bkColor, color); }
COLORREF CDC::GetBkColor() const { return m_impl->state.bkColor; }
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_impl->state.textColor, color); }
COLORREF CDC::GetTextColor() const { return m_impl->state.textColor; }

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous(m_impl->state.position);
    m_impl->state.position = POINT{x, y};
    return previous;
}

CPoint CDC::GetCurrentPosition() const { return CPoint(m_impl->state.position); }

BOOL CDC::LineTo(int x, int y) {
    const POINT from = m_impl->state.position;
    // The position moves before any early return, so a null pen or an absent painter still
    // advances it and the next LineTo starts at the right point.
    m_impl->state.position = POINT{x, y};
    QPainter* painter = m_impl->Painter();
    const LOGPEN& logPen = m_impl->state.logPen;
    if (!painter || logPen.lopnStyle == PS_NULL) return TRUE;
    if (IsThinSolid(logPen)) {
        DrawThinLine(*painter, ToQColor(logPen.lopnColor), from.x, from.y, x, y);
        return TRUE;
    }
    double x0 = from.x, y0 = from.y, x1 = x, y1 = y;
    // Wide and dashed lines are cut to what the painter can reach before Qt sees them. When
    // nothing is left there is nothing to stroke, and the call still counts as a success.
    if (!ClipSegment(x0, y0, x1, y1, ReachOf(*painter))) return TRUE;
    painter->setPen(PenFor(logPen));
    painter->drawLine(QPointF(x0, y0), QPointF(x1, y1));
    return TRUE;
}

// Fills first and then strokes, so the outline covers the edge of the fill. Corners may come in
// any order, and an empty box draws nothing but still returns TRUE.
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    Normalize(left, top, right, bottom);
    QPainter* painter = m_impl->Painter();
    if (!painter || right <= left || bottom <= top) return TRUE;
    const LOGPEN& logPen = m_impl->state.logPen;
    const QBrush brush = BrushFor(m_impl->state.logBrush);
    const long long width = static_cast<long long>(right) - left;
    const long long height = static_cast<long long>(bottom) - top;
    if (logPen.lopnStyle == PS_NULL) {
        // Without an outline the fill stops one pixel short on the right and bottom.
        if (brush.style() != Qt::NoBrush && width > 1 && height > 1)
            painter->fillRect(QRectF(left, top, width - 1, height - 1), brush);
        return TRUE;
    }
    // With an outline the fill takes the full box: 10, 10, 20, 20 covers pixels 10 to 19 both
    // ways.
    if (brush.style() != Qt::NoBrush) painter->fillRect(QRectF(left, top, width, height), brush);
    if (IsThinSolid(logPen)) {
        DrawThinFrame(*painter, ToQColor(logPen.lopnColor), left, top, right, bottom);
        return TRUE;
    }
    painter->setPen(PenFor(logPen));
    // The inside is already filled, and a brush left on the painter by an earlier shape would
    // otherwise paint over it.
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(OutlineBox(left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Rectangle(const RECT* rect) {
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    Normalize(left, top, right, bottom);
    QPainter* painter = m_impl->Painter();
    // A box one pixel wide or high would give OutlineBox a zero extent, so it is skipped.
    if (!painter || right - left < 2 || bottom - top < 2) return TRUE;
    painter->setPen(PenFor(m_impl->state.logPen));
    painter->setBrush(BrushFor(m_impl->state.logBrush));
    painter->drawEllipse(OutlineBox(left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Ellipse(const RECT* rect) { return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

// Fewer than two points is a failure, while an absent painter is not. The points are limited one
// by one, so a far corner changes the slope of its edges instead of dropping the shape.
BOOL CDC::Polygon(const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    QPainter* painter = m_impl->Painter();
    if (!painter) return TRUE;
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon.append(QPoint(Limit(points[i].x), Limit(points[i].y)));
    const LOGPEN& logPen = m_impl->state.logPen;
    if (!IsThinSolid(logPen)) {
        painter->setPen(PenFor(logPen));
        painter->setBrush(BrushFor(m_impl->state.logBrush));
        // With the odd-even rule, regions that the outline encloses twice stay unfilled, as in the
        // middle of a five-pointed star.
        painter->drawPolygon(polygon, Qt::OddEvenFill);
        return TRUE;
    }
    // A thin outline runs through every corner pixel, as a closed chain of LineTo does.
    painter->setPen(Qt::NoPen);
    painter->setBrush(BrushFor(m_impl->state.logBrush));
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    const QColor color = ToQColor(logPen.lopnColor);
    for (int i = 0; i < count; ++i) {
        const QPoint from = polygon[i];
        // The remainder closes the chain: with four points, the edge from index 3 goes back to
        // index 0.
        const QPoint to = polygon[(i + 1) % count];
        DrawThinLine(*painter, color, from.x(), from.y(), to.x(), to.y());
    }
    return TRUE;
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
    Normalize(left, top, right, bottom);
    QPainter* painter = m_impl->Painter();
    if (!painter || right - left < 2 || bottom - top < 2) return TRUE;
    // The radial points give directions from the centre; their angles are
    // measured counter-clockwise on the screen, where y runs down.
    const double cx = (static_cast<double>(left) + right) / 2.0;
    const double cy = (static_cast<double>(top) + bottom) / 2.0;
    const double rx = (static_cast<double>(right) - left) / 2.0;
    const double ry = (static_cast<double>(bottom) - top) / 2.0;
    // In a box 0, 0, 200, 100 the centre is 100, 50 and the radii are 100 and 50. The corner point
    // 200, 0 gives atan2(5000, 5000), which is 45 degrees, though the plain angle is about 27.
    // Weighting by the radii makes the arc end on the line from the centre through the point.
    auto angleOf = [&](int x, int y) {
        // The ellipse's own parameter for the direction, which is what Qt's arcs take.
        return std::atan2((cy - y) * rx, (x - cx) * ry) * 180.0 / M_PI;
    };
    const double start = angleOf(Limit(startX), Limit(startY));
    // The slice runs counter-clockwise from start to end, so the span must be positive: from 90 to
    // 0 degrees gives -90 and then 270. Equal directions give 0 and then 360, the whole ellipse;
    // the small tolerance keeps rounding from turning that into an invisible sliver.
    double span = angleOf(Limit(endX), Limit(endY)) - start;
    while (span <= 1e-9) span += 360.0;
    const QRectF box = OutlineBox(left, top, right, bottom);
    QPainterPath path;
    // Starting at the centre makes arcTo add the first radius, and closing the path adds the
    // second.
    path.moveTo(box.center());
    path.arcTo(box, start, span);
    path.closeSubpath();
    painter->setPen(PenFor(m_impl->state.logPen));
    painter->setBrush(BrushFor(m_impl->state.logBrush));
    painter->drawPath(path);
    return TRUE;
}

BOOL CDC::Pie(const RECT* rect, POINT start, POINT end) {
    return rect ? Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

// Uses neither the selected pen nor the selected brush, and leaves the stored background colour
// alone. The extents are computed as doubles because the coordinates are not limited here and an
// int difference could overflow.
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    QPainter* painter = m_impl->Painter();
    if (!painter || !rect) return;
    painter->fillRect(QRectF(rect->left, rect->top, static_cast<double>(rect->right) - rect->left,
                             static_cast<double>(rect->bottom) - rect->top),
                      ToQColor(color));
}

void CDC::DrawFocusRect(const RECT* rect) {
    QPainter* painter = m_impl->Painter();
    if (!painter || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
    // Every other pixel of the outline is inverted, so a second call removes it.
    const long long w = static_cast<long long>(rect->right) - rect->left;
    const long long h = static_cast<long long>(rect->bottom) - rect->top;
    // Bounds the number of points collected below, since they grow with the size of the rectangle.
    if (w > 100000 || h > 100000) return;
    QPolygon dots;
    for (long long i = 0; i < w; i += 2) {
        dots.append(QPoint(static_cast<int>(rect->left + i), rect->top));
        // In a box one pixel high the bottom row is the top row; adding its points twice would
        // invert them twice and leave no mark.
        if (h > 1) dots.append(QPoint(static_cast<int>(rect->left + i), rect->bottom - 1));
    }
    // Starts below the top row and stops before the bottom one, whose points are already in the
    // list. For a 5 by 5 box the rows take offsets 0, 2 and 4, and the sides add only offset 2.
    for (long long j = 2; j < h - 1; j += 2) {
        dots.append(QPoint(rect->left, static_cast<int>(rect->top + j)));
        if (w > 1) dots.append(QPoint(rect->right - 1, static_cast<int>(rect->top + j)));
    }
    // The XOR mode and white pen set below are painter settings that must not carry over into
    // later drawing.
    const PainterStateGuard keepState(*painter);
    // XOR with white flips each colour bit: 0x123456 becomes 0xEDCBA9, and a second pass brings it
    // back.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setPen(QPen(Qt::white, 1));
    painter->drawPoints(dots);
}

// A screen context asks for the primary screen at each call, so a changed resolution shows up at
// once; other contexts report the size and depth stored for them. Unknown indexes give 0.
int CDC::GetDeviceCaps(int index) const {
    QSize size = m_impl->deviceSize;
    int depth = m_impl->deviceDepth;
    if (m_impl->screen) {
        const QScreen* screen =
            qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
        size = screen ? screen->geometry().size() : QSize(1024, 768);
        depth = screen ? screen->depth() : 32;
    }
    // Sizes and fonts are reckoned at 96 pixels per inch, as the dialog units are.
    constexpr int kDpi = 96;
    switch (index) {
    case TECHNOLOGY: return m_impl->page ? DT_RASPRINTER : DT_RASDISPLAY;
    case PHYSICALWIDTH: return m_impl->page ? m_impl->physicalSize.width() : 0;
    case PHYSICALHEIGHT: return m_impl->page ? m_impl->physicalSize.height() : 0;
    case PHYSICALOFFSETX: return m_impl->page ? m_impl->physicalOffset.x() : 0;
    case PHYSICALOFFSETY: return m_impl->page ? m_impl->physicalOffset.y() : 0;
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    // Millimetres at 25.4 per inch, in whole numbers: 960 pixels are 10 inches and give 254. The
    // division rounds down, so 1024 gives 270.
    case HORZSIZE: return size.width() * 254 / (kDpi * 10);
    case VERTSIZE: return size.height() * 254 / (kDpi * 10);
    case BITSPIXEL: return depth;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDpi;
    default: return 0;
    }
}
