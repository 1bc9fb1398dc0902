#include "platform/gdi/DibDrawCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include <QImage>
#include <QPainter>

#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/DibBlit.h"

namespace {
// A destination larger than a big screen is drawn directly, never kept.
constexpr long long kMaxPreparedPixels = 4096LL * 4096LL;
}  // namespace

struct CDibDrawCache::Impl {
    std::uint64_t pictureId = 0;
    platform::qt::DibBlit blit{};
    // What the blit paints, over its destination rectangle (transparent where
    // the source does not reach), and the number of source rows it covered.
    QImage prepared;
    QPoint offset;  // of the prepared image within the destination
    int rows = 0;
    // Device pixels per pixel of the device it was prepared for.
    qreal ratio = 1.0;

    bool Matches(std::uint64_t id, const platform::qt::DibBlit& b, qreal r) const {
        const auto key = [](const platform::qt::DibBlit& k) {
            return std::tie(k.destWidth, k.destHeight, k.xSrc, k.ySrc, k.srcWidth, k.srcHeight, k.bits, k.info, k.usage,
                            k.rop);
        };
        return id != 0 && id == pictureId && key(b) == key(blit) && r == ratio;
    }
};

CDibDrawCache::CDibDrawCache() : m_impl(std::make_unique<Impl>()) {}
CDibDrawCache::~CDibDrawCache() = default;

void CDibDrawCache::Clear() { *m_impl = Impl{}; }

int CDibDrawCache::StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                                 int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                                 DWORD rop, std::uint64_t pictureId) {
    CDC* context = CDC::FromHandle(dc);
    if (!context) return 0;
    const platform::qt::DibBlit blit{xDest,    yDest,     destWidth, destHeight, xSrc,  ySrc,
                                     srcWidth, srcHeight, bits,      info,       usage, rop};
    QPainter* painter = context->Native().Painter();
    if (!painter) return platform::qt::DrawDibBlit(nullptr, blit);

    const long long width = std::llabs(static_cast<long long>(destWidth));
    const long long height = std::llabs(static_cast<long long>(destHeight));
    const long long leftEdge = std::min<long long>(xDest, static_cast<long long>(xDest) + destWidth);
    const long long topEdge = std::min<long long>(yDest, static_cast<long long>(yDest) + destHeight);
    const bool placeable = leftEdge >= INT_MIN && topEdge >= INT_MIN;
    // Prepared in the device's own pixels, so that drawing copies them 1:1.
    const qreal ratio = painter->device() ? std::max<qreal>(painter->device()->devicePixelRatioF(), 1.0) : 1.0;
    if (pictureId == 0 || static_cast<double>(width * height) * ratio * ratio > kMaxPreparedPixels || !placeable) {
        // Nothing worth keeping: the plain blit.
        return platform::qt::DrawDibBlit(painter, blit);
    }

    // The prepared image covers the destination with its top left at the
    // origin; drawing puts it in place.
    const int left = static_cast<int>(leftEdge);
    const int top = static_cast<int>(topEdge);
    if (!m_impl->Matches(pictureId, blit, ratio)) {
        Clear();
        QImage picture;
        QRectF target;
        platform::qt::DibBlit atOrigin = blit;
        atOrigin.xDest -= left;
        atOrigin.yDest -= top;
        const int rows = platform::qt::BuildDibBlit(atOrigin, &picture, &target);
        if (rows <= 0) return 0;
        QPoint offset;
        if (ratio == 1.0 && target.size() == QSizeF(picture.size())) {
            // Shown pixel for pixel: the converted source is the prepared picture.
            offset = target.topLeft().toPoint();
        } else {
            QImage prepared(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                            QImage::Format_ARGB32_Premultiplied);
            if (prepared.isNull()) return 0;
            prepared.setDevicePixelRatio(ratio);
            prepared.fill(Qt::transparent);
            {
                QPainter scaler(&prepared);
                platform::qt::DrawDibPicture(scaler, target, picture);
            }
            picture = std::move(prepared);
        }
        ++m_prepared;
        m_impl->pictureId = pictureId;
        m_impl->blit = blit;
        m_impl->prepared = std::move(picture);
        m_impl->offset = offset;
        m_impl->rows = rows;
        m_impl->ratio = ratio;
    }
    painter->drawImage(QPoint(left, top) + m_impl->offset, m_impl->prepared);
    return m_impl->rows;
}
