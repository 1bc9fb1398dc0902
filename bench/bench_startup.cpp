// Start-up to the first painted window, and the peak memory, of the real main
// dialog against the floor: a bare Qt dialog holding the same controls.
// Usage: bench_startup quorvex|floor   (one process per measurement; see startup.sh)
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/QuorvexDlg.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"

namespace {

// Ends the measurement at the window's first paint. (QCoreApplication::quit
// would close the windows first, which ends Quorvex the way a user's close does.)
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
    QEventLoop loop;
};

// The same controls as the main dialog, laid out by hand, with nothing behind them.
std::unique_ptr<QWidget> FloorDialog() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle("Quorvex");
    window->setFixedSize(557, 619);
    for (int i = 0; i < 4; ++i) new QLineEdit(window.get());
    for (const char* text : {"Preissenkung...", "Preiserhöhung..", "Beenden", "", "Button1", "Beenden", ""})
        new QPushButton(QString::fromUtf8(text), window.get());
    for (const char* text : {"Einfach weniger zahlen", "Verkaufspreis/Stück:", "Kosten/Stück:", "",
                             "Fixkosten:", "Preisänderung/Prozent:", "Programmierung", "Valdrin Gmbh",
                             "Alle Angaben ohne Gewährleistung.", "Static"})
        new QLabel(QString::fromUtf8(text), window.get());
    new QGroupBox("Berechnung:", window.get());
    new QGroupBox(window.get());
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    FirstPaint firstPaint;

    std::unique_ptr<QWidget> floorWindow;
    std::unique_ptr<CWinApp> winApp;
    std::unique_ptr<CQuorvexDlg> dialog;
    if (floor) {
        floorWindow = FloorDialog();
        floorWindow->installEventFilter(&firstPaint);
        floorWindow->show();
    } else {
        winApp = std::make_unique<CWinApp>();
        dialog = std::make_unique<CQuorvexDlg>();
        dialog->Create(IDD_QUORVEX_DIALOG);
        if (QWidget* window = platform::qt::WidgetOf(dialog.get())) window->installEventFilter(&firstPaint);
    }
    firstPaint.loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Also the wall clock at the first paint, so the caller can count from the process's start.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%s first_paint_ms=%.2f peak_rss_kb=%ld first_paint_epoch_ns=%lld\n", floor ? "floor" : "quorvex", ms,
                usage.ru_maxrss, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}
