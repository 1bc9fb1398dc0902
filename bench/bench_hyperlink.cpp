// What a mouse move over a link costs: the move event's translation into
// WM_SETCURSOR and WM_MOUSEMOVE, the link's hover handling with its
// notification to the parent, and the immediate redraw of the link.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "controls/CHyperLinkCtrl.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

class CountingParent : public CWnd {
public:
    long notifications = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) ++notifications;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void BM_MouseMoveOverLink(benchmark::State& state) {
    CountingParent parent;
    CHyperLinkCtrl link;
    parent.Create("", "", WS_VISIBLE, CRect(0, 0, 320, 80), nullptr, 0);
    link.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(48, 16, 198, 39), &parent, 1000);
    link.SetLinkText("https://www.wendrabek.example/");
    link.SetLinkUrl("https://www.wendrabek.example/");
    QApplication::processEvents();
    QWidget* widget = platform::qt::WidgetOf(&link);
    int x = 0;
    for (auto _ : state) {
        // Each move first ends the hover, so every iteration notifies the entry again.
        link.m_dwState &= ~CHyperLinkCtrl::kHovering;
        x = (x + 1) % 100;
        const QPointF local(20 + x, 10);
        QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    state.counters["notifications"] =
        benchmark::Counter(static_cast<double>(parent.notifications), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MouseMoveOverLink)->Unit(benchmark::kMicrosecond);

}  // namespace
