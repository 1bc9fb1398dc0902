// Drawing a packed DIB: the header is read only as far as its own size field
// says it reaches, colour tables are never read beyond the entries the bit
// depth allows, and the source rectangle is cut to the bitmap.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <QImage>

#include "platform/core/DibLimits.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/DibBlit.h"
#include "platform/gdi/qt/PainterStateGuard.h"
#include "platform/gdi/wingdi.h"

namespace {

struct Channel {
    DWORD mask = 0;
    int shift = 0;
    DWORD max = 0;  // the mask shifted down; 0 for an empty mask

    explicit Channel(DWORD m) : mask(m) {
        if (!mask) return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    int Of(DWORD pixel) const {
        if (!max) return 0;
        return static_cast<int>(static_cast<unsigned long long>((pixel & mask) >> shift) * 255u / max);
    }
};

struct DibLayout {
    long long width = 0;
    long long height = 0;  // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    long long stride = 0;
    std::array<QRgb, 256> palette{};
    int paletteSize = 0;
    std::array<Channel, 3> channels{Channel(0), Channel(0), Channel(0)};  // red, green, blue
};

bool ReadLayout(const BITMAPINFO* info, DibLayout& dib) {
    const auto* base = reinterpret_cast<const BYTE*>(info);
    DWORD headerSize = 0;
    std::memcpy(&headerSize, base, sizeof headerSize);
    if (headerSize < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, base, sizeof header);

    if (header.biWidth <= 0 || header.biHeight == 0) return false;
    dib.width = header.biWidth;
    dib.topDown = header.biHeight < 0;
    dib.height = dib.topDown ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (!DibFitsPixelBound(dib.width, dib.height)) return false;
    dib.bitCount = header.biBitCount;
    switch (dib.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return false;
    }
    const bool bitFields = header.biCompression == BI_BITFIELDS;
    if (header.biCompression != BI_RGB && !(bitFields && (dib.bitCount == 16 || dib.bitCount == 32))) return false;
    dib.stride = ((dib.width * dib.bitCount + 31) / 32) * 4;

    if (dib.bitCount <= 8) {
        const long long most = 1LL << dib.bitCount;
        const long long used = header.biClrUsed ? std::min<long long>(header.biClrUsed, most) : most;
        dib.paletteSize = static_cast<int>(used);
        const BYTE* table = base + headerSize;
        for (int i = 0; i < dib.paletteSize; ++i) {
            RGBQUAD entry;
            std::memcpy(&entry, table + 4 * i, sizeof entry);
            dib.palette[static_cast<size_t>(i)] = qRgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
        }
    } else if (bitFields) {
        // The masks follow a 40-byte header and are the next fields of a longer one.
        std::array<DWORD, 3> masks{};
        std::memcpy(masks.data(), base + sizeof(BITMAPINFOHEADER), sizeof masks);
        dib.channels = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};
    } else if (dib.bitCount == 16) {
        dib.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    } else {
        dib.channels = {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
    }
    return true;
}

QRgb PixelAt(const DibLayout& dib, const BYTE* row, long long x) {
    auto fromPalette = [&](int index) {
        return index < dib.paletteSize ? dib.palette[static_cast<size_t>(index)] : qRgb(0, 0, 0);
    };
    switch (dib.bitCount) {
    case 1: return fromPalette((row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return fromPalette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
    case 8: return fromPalette(row[x]);
    case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 16: {
        const DWORD v = static_cast<DWORD>(row[2 * x]) | (static_cast<DWORD>(row[2 * x + 1]) << 8);
        return qRgb(dib.channels[0].Of(v), dib.channels[1].Of(v), dib.channels[2].Of(v));
    }
    default: {
        DWORD v;
        std::memcpy(&v, row + 4 * x, sizeof v);
        return qRgb(dib.channels[0].Of(v), dib.channels[1].Of(v), dib.channels[2].Of(v));
    }
    }
}

}  // namespace

namespace platform::qt {

int BuildDibBlit(const DibBlit& blit, QImage* picture, QRectF* target) {
    if (!blit.bits || !blit.info || blit.usage != DIB_RGB_COLORS || blit.rop != SRCCOPY) return 0;
    if (blit.srcWidth == 0 || blit.srcHeight == 0 || blit.destWidth == 0 || blit.destHeight == 0) return 0;
    DibLayout dib;
    if (!ReadLayout(blit.info, dib)) return 0;

    // Negative extents mirror; keep positive extents and remember the flips.
    long long sx = blit.xSrc, sy = blit.ySrc, sw = blit.srcWidth, sh = blit.srcHeight;
    long long dx = blit.xDest, dy = blit.yDest, dw = blit.destWidth, dh = blit.destHeight;
    bool mirrorX = false, mirrorY = false;
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        mirrorX = !mirrorX;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        mirrorY = !mirrorY;
    }
    if (dw < 0) {
        dx += dw;
        dw = -dw;
        mirrorX = !mirrorX;
    }
    if (dh < 0) {
        dy += dh;
        dh = -dh;
        mirrorY = !mirrorY;
    }

    // Source rows are counted from the bottom in a bottom-up bitmap; work top-down.
    const long long top = dib.topDown ? sy : dib.height - sy - sh;
    const long long x0 = std::max(sx, 0LL), x1 = std::min(sx + sw, dib.width);
    const long long y0 = std::max(top, 0LL), y1 = std::min(top + sh, dib.height);
    if (x0 >= x1 || y0 >= y1) return 0;
    const long long cutW = x1 - x0, cutH = y1 - y0;
    if (!picture || !target) return static_cast<int>(cutH);

    // Converted into Qt's own 32-bit layout in one pass, mirrored as it goes:
    // drawn without a transform, such a picture stays on Qt's plain copying and
    // scaling paths (its general path first starts worker threads for the rows).
    QImage converted(static_cast<int>(cutW), static_cast<int>(cutH), QImage::Format_RGB32);
    if (converted.isNull()) return 0;
    const auto* pixels = static_cast<const BYTE*>(blit.bits);
    for (long long y = y0; y < y1; ++y) {
        const long long memoryRow = dib.topDown ? y : dib.height - 1 - y;
        const BYTE* row = pixels + memoryRow * dib.stride;
        auto* out = reinterpret_cast<QRgb*>(converted.scanLine(static_cast<int>(mirrorY ? y1 - 1 - y : y - y0)));
        if (!mirrorX && dib.bitCount == 24) {
            for (long long x = x0; x < x1; ++x, ++out) *out = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        } else {
            for (long long x = x0; x < x1; ++x) out[mirrorX ? x1 - 1 - x : x - x0] = PixelAt(dib, row, x);
        }
    }
    *picture = std::move(converted);

    // The part of the destination that the cut source covers.
    const double scaleX = static_cast<double>(dw) / static_cast<double>(sw);
    const double scaleY = static_cast<double>(dh) / static_cast<double>(sh);
    const double fromLeft = mirrorX ? static_cast<double>(sx + sw - x1) : static_cast<double>(x0 - sx);
    const double fromTop = mirrorY ? static_cast<double>(top + sh - y1) : static_cast<double>(y0 - top);
    *target = QRectF(static_cast<double>(dx) + fromLeft * scaleX, static_cast<double>(dy) + fromTop * scaleY,
                     static_cast<double>(cutW) * scaleX, static_cast<double>(cutH) * scaleY);
    return static_cast<int>(cutH);
}

void DrawDibPicture(QPainter& painter, const QRectF& target, const QImage& picture) {
    const PainterStateGuard keepState(painter);
    // GDI's blit picks source pixels; on a screen with more device pixels per
    // pixel than one that would show blocks, so there the picture is smoothed.
    const QPaintDevice* device = painter.device();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, device && device->devicePixelRatioF() > 1.0);
    painter.drawImage(target, picture);
}

int DrawDibBlit(QPainter* painter, const DibBlit& blit) {
    if (!painter) return BuildDibBlit(blit, nullptr, nullptr);
    QImage picture;
    QRectF target;
    const int rows = BuildDibBlit(blit, &picture, &target);
    if (rows > 0) DrawDibPicture(*painter, target, picture);
    return rows;
}

}  // namespace platform::qt

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    CDC* context = CDC::FromHandle(dc);
    if (!context) return 0;
    const platform::qt::DibBlit blit{xDest,    yDest,     destWidth, destHeight, xSrc,  ySrc,
                                     srcWidth, srcHeight, bits,      info,       usage, rop};
    return platform::qt::DrawDibBlit(context->Native().Painter(), blit);
}
