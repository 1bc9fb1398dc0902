// The pages of a CPageDC on one of Qt's paged devices (a PDF writer, a
// printer): the painter is made with the first page and scaled so that a unit
// is a 96th of an inch.
#pragma once

#include <QPagedPaintDevice>

#include "platform/gdi/CPageDC.h"
#include "platform/gdi/qt/DCImpl.h"

namespace platform::qt {

class PageSession {
public:
    PageSession(CDC::Impl& dc, QPagedPaintDevice& device);

    int StartDoc();
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    // Takes the device's page layout into GetDeviceCaps.
    void Measure();

private:
    CDC::Impl& m_dc;
    QPagedPaintDevice& m_device;
    bool m_inDoc = false;
    bool m_inPage = false;
    bool m_painting = false;
};

}  // namespace platform::qt
