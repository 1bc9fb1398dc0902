/*
 * Opens a painter on a window's widget during its Qt paint event, reports the marked area in
 * client coordinates and lets the window erase its background first.
 */
#include "platform/user/window/CPaintDC.h"

#include <QWidget>

#include "platform/gdi/qt/DCImpl.h"
#include "platform/user/window/qt/WidgetAccess.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    m_ps.hdc = m_hDC;
    m_ps.fErase = TRUE;
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return;
    RECT client{};
    wnd->GetClientRect(&client);
    m_ps.rcPaint = client;
    // Qt draws on a widget only inside its paint event, so elsewhere this schedules one and leaves
    // the DC without a painter.
    if (!platform::qt::IsPainting(widget)) {
        widget->update();
        return;
    }
    const QRect clientArea(client.left, client.top, client.right - client.left, client.bottom - client.top);
    // With a client origin of (2, 2), a mark at widget point (10, 10) becomes client point (8, 8).
    const QRegion marked =
        platform::qt::PaintRegion(widget).translated(-platform::qt::ClientOrigin(widget)) & clientArea;
    auto painter = std::make_unique<QPainter>(widget);
    if (painter->isActive()) {
        painter->translate(platform::qt::ClientOrigin(widget));
        painter->setClipRect(clientArea);
    }
    Native().Begin(std::move(painter));
    Native().paintRegion = marked;
    const QRect bounds = marked.boundingRect();
    // A RECT's right and bottom are exclusive, while QRect::right() is left + width - 1, hence the
    // sums.
    m_ps.rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    // As BeginPaint does; a window that erases its own background tells Qt
    // so, which then leaves the parent's background out from under it.
    const bool erased = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0) != 0;
    m_ps.fErase = erased ? FALSE : TRUE;
    if (erased) platform::qt::SetPaintsAllOfItself(widget);
}

CPaintDC::~CPaintDC() { Native().End(); }
