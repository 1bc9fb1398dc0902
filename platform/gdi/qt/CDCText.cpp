// The text half of CDC: TextOut, ExtTextOut, DrawText and the measurements.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QtMath>

#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/PainterStateGuard.h"
#include "platform/gdi/qt/TextRuns.h"

using platform::qt::ToQColor;

namespace {

QString FromBytes(const char* text, int byteCount) {
    if (!text) return QString();
    const size_t length = byteCount < 0 ? std::strlen(text) : static_cast<size_t>(byteCount);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// DrawText's mnemonic marks: "&x" shows x, "&&" shows one ampersand.
QString WithoutPrefixes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        else if (text[i] == u'&') continue;
        out.append(text[i]);
    }
    return out;
}

using platform::qt::SharedTextRuns;
using platform::qt::TextRun;
using platform::qt::TextRunCache;
using Run = std::shared_ptr<const TextRun>;

// Qt's measure of a run in the selected font, from the shared runs where they take it.
int WidthOf(CDC::Impl& dc, const QString& text) {
    const QFont& font = dc.Font();
    if (TextRunCache::Takes(font, text)) return SharedTextRuns().Find(font, dc.FontKey(), text)->width;
    return QFontMetrics(font).horizontalAdvance(text);
}

// Breaks a line at spaces so that each piece fits `width` where it can. The
// pieces tried are the same on every paint, so their widths come from the runs.
QStringList WrapWords(CDC::Impl& dc, const QString& line, int width) {
    QStringList pieces;
    QString current;
    for (const QString& word : line.split(u' ')) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        if (!current.isEmpty() && WidthOf(dc, candidate) > width) {
            pieces.append(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    pieces.append(current);
    return pieces;
}

bool IsTurned(const CDC::Impl& dc) { return dc.state.logFont.lfEscapement % 3600 != 0; }

// The shared run for text about to be drawn upright by a painter that draws
// glyphs itself (windows and images: the raster engine); null where Qt's
// drawText must draw, as on pages, whose text stays text, and for text Qt
// would lay out right to left.
Run RunToDraw(CDC::Impl& dc, const QString& text) {
    QPainter* painter = dc.Painter();
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster || IsTurned(dc) || text.isEmpty()) return nullptr;
    const Qt::LayoutDirection direction = painter->layoutDirection();
    if (direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft())) return nullptr;
    const QFont& font = dc.Font();
    if (!TextRunCache::Takes(font, text)) return nullptr;
    return SharedTextRuns().Find(font, dc.FontKey(), text);
}

// A run turned by the font's escapement around the top left of its cell.
void DrawTurnedRun(CDC::Impl& dc, QPainter& painter, const QString& text, int x, int y) {
    const PainterStateGuard keepState(painter);
    painter.translate(x, y);
    painter.rotate(-dc.state.logFont.lfEscapement / 10.0);
    if (dc.state.bkMode == OPAQUE)
        painter.fillRect(QRect(0, 0, WidthOf(dc, text), dc.FontHeight()), ToQColor(dc.state.bkColor));
    painter.setFont(dc.Font());
    painter.setPen(ToQColor(dc.state.textColor));
    painter.drawText(QPoint(0, dc.FontAscent()), text);
}

// Where a run's glyph positions start for a cell whose top left is at (x, y).
QPointF RunOrigin(CDC::Impl& dc, const TextRun& run, int x, int y) {
    return QPointF(x, y + dc.FontAscent() - run.ascent);
}

// One run of text with its cell's top left at (x, y), turned by the font's
// escapement around that point, over an opaque cell in OPAQUE mode; `run` is
// what RunToDraw gave for it. An upright run needs no saved painter state:
// every drawing call of the context sets the pen it draws with.
void DrawRun(CDC::Impl& dc, const QString& text, int x, int y, const Run& run) {
    QPainter* painter = dc.Painter();
    if (!painter || text.isEmpty()) return;
    if (IsTurned(dc)) {
        DrawTurnedRun(dc, *painter, text, x, y);
        return;
    }
    if (dc.state.bkMode == OPAQUE)
        painter->fillRect(QRect(x, y, run ? run->width : WidthOf(dc, text), dc.FontHeight()),
                          ToQColor(dc.state.bkColor));
    painter->setPen(ToQColor(dc.state.textColor));
    if (!run) {
        painter->setFont(dc.Font());
        painter->drawText(QPoint(x, y + dc.FontAscent()), text);
        return;
    }
    for (const QGlyphRun& glyphs : run->glyphs) painter->drawGlyphRun(RunOrigin(dc, *run, x, y), glyphs);
}

// Whether every pixel the ink of a run drawn at (x, y) covers lies inside
// `box`, so that clipping to the box would change none; known only for
// upright runs with glyphs, by their outlines' boxes, and only with room to
// spare: where that cannot tell, the text is clipped.
bool InkStaysInside(CDC::Impl& dc, const QString& text, const Run& run, int x, int y, const QRectF& box) {
    if (text.isEmpty()) return true;
    QPainter* painter = dc.Painter();
    if (!run || !painter) return false;
    const QTransform& device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale) return false;
    // The device pixels wholly inside `box`, which any clip to it keeps.
    const QRectF mapped = device.mapRect(box);
    const QRect kept(QPoint(qCeil(mapped.left()), qCeil(mapped.top())),
                     QPoint(qFloor(mapped.right()) - 1, qFloor(mapped.bottom()) - 1));
    // Far inside by the outlines' boxes: hinting and smoothing move no pixel that far.
    const QRectF outlines = device.mapRect(run->ink.translated(RunOrigin(dc, *run, x, y)).adjusted(-1, -1, 1, 1));
    return kept.contains(outlines.toAlignedRect().adjusted(-1, -1, 1, 1));
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetByteLength()); }

BOOL CDC::TextOut(int x, int y, const char* text, int byteCount) {
    if (!text) return FALSE;
    Impl& dc = Native();
    const QString run = FromBytes(text, byteCount);
    DrawRun(dc, run, x, y, RunToDraw(dc, run));
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int*) {
    Impl& dc = Native();
    QPainter* painter = dc.Painter();
    if (!painter) return TRUE;
    QRect box;
    if (rect) box = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    if (rect && (options & ETO_OPAQUE)) painter->fillRect(box, ToQColor(dc.state.bkColor));
    PainterStateGuard keepClip(*painter, PainterStateGuard::Unsaved);
    const bool clipped = rect && (options & ETO_CLIPPED);
    if (clipped) {
        keepClip.Save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    const QString run = FromBytes(text.GetString(), text.GetByteLength());
    DrawRun(dc, run, x, y, RunToDraw(dc, run));
    return TRUE;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format) {
    return DrawText(text.GetString(), text.GetByteLength(), rect, format);
}

int CDC::DrawText(const char* text, int byteCount, RECT* rect, UINT format) {
    if (!text || !rect) return 0;
    Impl& dc = Native();
    QString all = FromBytes(text, byteCount);
    if (!(format & DT_NOPREFIX)) all = WithoutPrefixes(all);
    const long long rectWidth = static_cast<long long>(rect->right) - rect->left;
    const long long rectHeight = static_cast<long long>(rect->bottom) - rect->top;

    QStringList lines;
    if (format & DT_SINGLELINE) {
        lines.append(all);
    } else {
        for (QString line : all.split(u'\n')) {
            line.remove(u'\r');
            if (format & DT_WORDBREAK)
                lines.append(WrapWords(dc, line, static_cast<int>(std::clamp<long long>(rectWidth, 0, 1 << 24))));
            else lines.append(line);
        }
    }
    const int lineHeight = dc.FontHeight();
    const long long textHeight = static_cast<long long>(lineHeight) * lines.size();

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, WidthOf(dc, line));
        rect->right = static_cast<LONG>(std::min<long long>(static_cast<long long>(rect->left) + widest, INT32_MAX));
        rect->bottom = static_cast<LONG>(std::min<long long>(rect->top + textHeight, INT32_MAX));
        return static_cast<int>(std::min<long long>(textHeight, INT32_MAX));
    }

    long long y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM) y = rect->bottom - static_cast<long long>(lineHeight);
        else if (format & DT_VCENTER) y = rect->top + (rectHeight - lineHeight) / 2;
    }
    const long long firstTop = y;

    QPainter* painter = dc.Painter();
    if (painter) {
        std::vector<QPoint> starts;
        std::vector<Run> runs;
        starts.reserve(static_cast<size_t>(lines.size()));
        runs.reserve(static_cast<size_t>(lines.size()));
        for (const QString& line : lines) {
            runs.push_back(RunToDraw(dc, line));
            const int width = runs.back() ? runs.back()->width : WidthOf(dc, line);
            long long x = rect->left;
            if (format & DT_CENTER) x = rect->left + (rectWidth - width) / 2;
            else if (format & DT_RIGHT) x = rect->right - static_cast<long long>(width);
            starts.emplace_back(static_cast<int>(std::clamp<long long>(x, INT32_MIN, INT32_MAX)),
                                static_cast<int>(std::clamp<long long>(y, INT32_MIN, INT32_MAX)));
            y += lineHeight;
        }
        const QRectF box(rect->left, rect->top, static_cast<double>(std::max<long long>(rectWidth, 0)),
                         static_cast<double>(std::max<long long>(rectHeight, 0)));
        // A clip costs the raster engine a table of the device's lines; text inside its box needs none.
        bool clip = !(format & DT_NOCLIP);
        for (size_t i = 0; clip && i < starts.size(); ++i)
            clip = !InkStaysInside(dc, lines[static_cast<qsizetype>(i)], runs[i], starts[i].x(), starts[i].y(), box);
        PainterStateGuard keepClip(*painter, PainterStateGuard::Unsaved);
        if (clip) {
            keepClip.Save();
            painter->setClipRect(box, Qt::IntersectClip);
        }
        for (size_t i = 0; i < starts.size(); ++i)
            DrawRun(dc, lines[static_cast<qsizetype>(i)], starts[i].x(), starts[i].y(), runs[i]);
    }
    const long long result = (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE)
                                 ? firstTop - rect->top + textHeight
                                 : textHeight;
    return static_cast<int>(std::clamp<long long>(result, INT32_MIN, INT32_MAX));
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetByteLength()); }

CSize CDC::GetTextExtent(const char* text, int byteCount) const {
    Impl& dc = Native();
    return CSize(WidthOf(dc, FromBytes(text, byteCount)), dc.FontHeight());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    const QFont& font = Native().Font();
    const QFontMetrics metrics(font);
    const LOGFONT& logFont = Native().state.logFont;
    *tm = TEXTMETRIC{};
    tm->tmHeight = metrics.height();
    tm->tmAscent = metrics.ascent();
    tm->tmDescent = metrics.descent();
    tm->tmInternalLeading = std::max(0, metrics.height() - font.pixelSize());
    tm->tmExternalLeading = std::max(0, metrics.leading());
    tm->tmAveCharWidth = metrics.averageCharWidth();
    tm->tmMaxCharWidth = metrics.maxWidth();
    tm->tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    tm->tmItalic = logFont.lfItalic ? 1 : 0;
    tm->tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm->tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    tm->tmPitchAndFamily = static_cast<BYTE>((logFont.lfPitchAndFamily & 0xF0) | (font.fixedPitch() ? 0 : 1));
    tm->tmCharSet = logFont.lfCharSet;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int byteCount, SIZE* size) {
    CDC* context = CDC::FromHandle(dc);
    if (!context || !size) return FALSE;
    const CSize extent = context->GetTextExtent(text, byteCount);
    size->cx = extent.cx;
    size->cy = extent.cy;
    return TRUE;
}
