#include "platform/user/shell/qt/SessionEnd.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "platform/user/shell/CWinApp.h"

namespace platform::qt {

namespace {

void CloseMainWindow() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd) {
        app->m_pMainWnd->PostMessage(WM_CLOSE);
    } else {
        QCoreApplication::quit();
    }
}

#ifdef _WIN32
// Windows asks before it ends the session and may end the process right after
// the answer: the window closes (and keeps what it keeps) before that.
void CloseNow() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->SendMessage(WM_CLOSE);
    else CloseMainWindow();
}
#else
// A signal handler may only write to a pipe; the loop reads it.
int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

void CloseNow() {
    char drain[16];
    while (::read(g_pipe[0], drain, sizeof drain) > 0) {}
    CloseMainWindow();
}
#endif

}  // namespace

#ifdef _WIN32
void CloseMainWindowAtSessionEnd() {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) return;
    QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { CloseNow(); });
}
#else
void CloseMainWindowAtSessionEnd() {
    if (g_pipe[0] >= 0 || !QCoreApplication::instance()) return;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { CloseNow(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
#endif

}  // namespace platform::qt
