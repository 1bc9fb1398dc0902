// The text half of CDC: TextOut, ExtTextOut, DrawText and the measurements.
#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QStringList>

#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/PainterStateGuard.h"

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

// Breaks a line at spaces so that each piece fits `width` where it can.
QStringList WrapWords(const QString& line, int width, const QFontMetrics& metrics) {
    QStringList pieces;
    QString current;
    for (const QString& word : line.split(u' ')) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            pieces.append(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    pieces.append(current);
    return pieces;
}

// One run of text with its cell's top left at (x, y), turned by the font's
// escapement around that point, over an opaque cell in OPAQUE mode.
void DrawRun(CDC::Impl& dc, const QString& text, int x, int y) {
    QPainter* painter = dc.Painter();
    if (!painter || text.isEmpty()) return;
    const QFont& font = dc.Font();
    const QFontMetrics metrics(font);
    const PainterStateGuard keepState(*painter);
    painter->translate(x, y);
    if (dc.state.logFont.lfEscapement % 3600 != 0) painter->rotate(-dc.state.logFont.lfEscapement / 10.0);
    if (dc.state.bkMode == OPAQUE)
        painter->fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()), ToQColor(dc.state.bkColor));
    painter->setFont(font);
    painter->setPen(ToQColor(dc.state.textColor));
    painter->drawText(QPoint(0, metrics.ascent()), text);
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetByteLength()); }

BOOL CDC::TextOut(int x, int y, const char* text, int byteCount) {
    if (!text) return FALSE;
    DrawRun(Native(), FromBytes(text, byteCount), x, y);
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
    if (rect && (options & ETO_CLIPPED)) {
        keepClip.Save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    DrawRun(dc, FromBytes(text.GetString(), text.GetByteLength()), x, y);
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
    const QFontMetrics metrics(dc.Font());
    const long long rectWidth = static_cast<long long>(rect->right) - rect->left;
    const long long rectHeight = static_cast<long long>(rect->bottom) - rect->top;

    QStringList lines;
    if (format & DT_SINGLELINE) {
        lines.append(all);
    } else {
        for (QString line : all.split(u'\n')) {
            line.remove(u'\r');
            if (format & DT_WORDBREAK)
                lines.append(WrapWords(line, static_cast<int>(std::clamp<long long>(rectWidth, 0, 1 << 24)), metrics));
            else lines.append(line);
        }
    }
    const int lineHeight = metrics.height();
    const long long textHeight = static_cast<long long>(lineHeight) * lines.size();

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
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
        PainterStateGuard keepClip(*painter, PainterStateGuard::Unsaved);
        if (!(format & DT_NOCLIP)) {
            keepClip.Save();
            painter->setClipRect(QRectF(rect->left, rect->top, static_cast<double>(std::max<long long>(rectWidth, 0)),
                                        static_cast<double>(std::max<long long>(rectHeight, 0))),
                                 Qt::IntersectClip);
        }
        for (const QString& line : lines) {
            const int width = metrics.horizontalAdvance(line);
            long long x = rect->left;
            if (format & DT_CENTER) x = rect->left + (rectWidth - width) / 2;
            else if (format & DT_RIGHT) x = rect->right - static_cast<long long>(width);
            DrawRun(dc, line, static_cast<int>(std::clamp<long long>(x, INT32_MIN, INT32_MAX)),
                    static_cast<int>(std::clamp<long long>(y, INT32_MIN, INT32_MAX)));
            y += lineHeight;
        }
    }
    const long long result = (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE)
                                 ? firstTop - rect->top + textHeight
                                 : textHeight;
    return static_cast<int>(std::clamp<long long>(result, INT32_MIN, INT32_MAX));
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetByteLength()); }

CSize CDC::GetTextExtent(const char* text, int byteCount) const {
    const QFontMetrics metrics(Native().Font());
    return CSize(metrics.horizontalAdvance(FromBytes(text, byteCount)), metrics.height());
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
