/*
 * Keeps the order StartDoc, StartPage, EndPage, EndDoc with three flags; a call out of turn
 * returns SP_ERROR and changes nothing. One painter serves all pages of a document, from the first
 * StartPage until EndDoc or AbortDoc ends it.
 */
#include "platform/gdi/qt/PageSession.h"

#include <QPageLayout>

namespace platform::qt {

namespace {
constexpr int kUnitsPerInch = 96;
}

PageSession::PageSession(CDC::Impl& dc, QPagedPaintDevice& device) : m_dc(dc), m_device(device) { Measure(); }

void PageSession::Measure() {
    const QPageLayout layout = m_device.pageLayout();
    const QRect sheet = layout.fullRectPixels(kUnitsPerInch);
    const QRect printable = layout.paintRectPixels(kUnitsPerInch);
    m_dc.screen = false;
    m_dc.page = true;
    m_dc.deviceDepth = 24;
    m_dc.deviceSize = printable.size();
    m_dc.physicalSize = sheet.size();
    m_dc.physicalOffset = printable.topLeft() - sheet.topLeft();
}

int PageSession::StartDoc() {
    if (m_inDoc) return SP_ERROR;
    m_inDoc = true;
    Measure();
    return 1;
}

int PageSession::StartPage() {
    if (!m_inDoc || m_inPage) return SP_ERROR;
    if (!m_painting) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(&m_device)) return SP_ERROR;
        // At 1200 dots per inch the factor is 12.5, so 96 units span 1200 dots.
        const double scale = static_cast<double>(m_device.logicalDpiX()) / kUnitsPerInch;
        painter->scale(scale, scale);
        m_dc.Begin(std::move(painter));
        m_painting = true;
    } else {
        // Beginning the painter already opened the first page; only later ones need newPage.
        if (!m_device.newPage()) return SP_ERROR;
        QPainter* painter = m_dc.Painter();
        if (!painter) return SP_ERROR;
        // A transform or origin left from the page before would displace this one's drawing.
        painter->setWorldTransform(m_dc.baseTransform);
        m_dc.viewportOrg = POINT{};
    }
    m_inPage = true;
    return 1;
}

int PageSession::EndPage() {
    if (!m_inPage) return SP_ERROR;
    m_inPage = false;
    return 1;
}

int PageSession::EndDoc() {
    if (!m_inDoc || m_inPage) return SP_ERROR;
    m_dc.End();
    m_inDoc = false;
    m_painting = false;
    return 1;
}

// Accepted in any state, even with a page open, where EndDoc refuses.
int PageSession::AbortDoc() {
    m_dc.End();
    m_inDoc = m_inPage = m_painting = false;
    return 1;
}

}  // namespace platform::qt
