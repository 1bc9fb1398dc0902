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
    if (!platform::qt::IsPainting(widget)) {
        widget->update();
        return;
    }
    auto painter = std::make_unique<QPainter>(widget);
    if (painter->isActive()) {
        painter->translate(platform::qt::ClientOrigin(widget));
        painter->setClipRect(QRect(client.left, client.top, client.right - client.left, client.bottom - client.top));
    }
    Native().Begin(std::move(painter));
}

CPaintDC::~CPaintDC() { Native().End(); }
