/*
 * Draws into an SVG held in memory and returns it as a string, provided the page devices can make
 * an SVG generator. Without one the context has no painter, and EndDrawing gives an empty string.
 */
#include "platform/gdi/CSvgDC.h"

#include <algorithm>

#include <QBuffer>

#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/PageDevices.h"

struct CSvgDC::Picture {
    QBuffer buffer;
    // Declared after the buffer it writes to, so it is destroyed first.
    std::unique_ptr<QPaintDevice> generator;
};

CSvgDC::CSvgDC(int width, int height, const char* title) : m_picture(std::make_unique<Picture>()) {
    // A width or height of zero or less becomes 1.
    const QSize size(std::max(width, 1), std::max(height, 1));
    Impl& dc = Native();
    dc.screen = false;
    dc.deviceSize = size;
    dc.deviceDepth = 24;
    const platform::qt::PageDevicesApi* devices = platform::qt::PageDevices();
    if (!devices || !devices->newSvg) return;
    m_picture->buffer.open(QIODevice::WriteOnly);
    m_picture->generator.reset(devices->newSvg(&m_picture->buffer, size, QString::fromUtf8(title ? title : "")));
    if (m_picture->generator) dc.Begin(std::make_unique<QPainter>(m_picture->generator.get()));
}

CSvgDC::~CSvgDC() { Native().End(); }

bool CSvgDC::IsAvailable() {
    const platform::qt::PageDevicesApi* devices = platform::qt::PageDevices();
    return devices && devices->newSvg;
}

std::string CSvgDC::EndDrawing() {
    Impl& dc = Native();
    if (!dc.Painter()) return {};
    // The painter finishes before the buffer is read, so the string holds the whole picture.
    dc.End();
    const QByteArray& bytes = m_picture->buffer.data();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
