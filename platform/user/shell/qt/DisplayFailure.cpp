/*
 * Holds back Qt's non-fatal messages while a guard lives and replays them when it goes. A fatal
 * message instead prints the help text, the held messages and itself, then ends the process. Guard
 * and handler share the globals below, so only one guard may live at a time: a second would
 * overwrite the list and the saved handler.
 */
#include "platform/user/shell/qt/DisplayFailure.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform::qt {

namespace {

QtMessageHandler g_previous = nullptr;
std::string g_program;
struct Held {
    QtMsgType type;
    QString text;
};
// Non-null only while a guard lives; Handle drops non-fatal messages when it is null.
QList<Held>* g_held = nullptr;

const char* EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give the fallback.
    return value && *value ? value : fallback;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // The context is not kept, so the replay passes an empty one.
        if (g_held) g_held->append(Held{type, text});
        return;
    }
    std::fprintf(stderr,
                 "Quorvex kann kein Fenster öffnen: keine Verbindung zum Bildschirm "
                 "(WAYLAND_DISPLAY=%s, DISPLAY=%s, QT_QPA_PLATFORM=%s).\n"
                 "Starten Sie das Programm in einer grafischen Sitzung (X11 oder Wayland) "
                 "oder unter Xvfb, zum Beispiel mit  xvfb-run -a %s\n",
                 EnvOr("WAYLAND_DISPLAY", "(leer)"), EnvOr("DISPLAY", "(leer)"), EnvOr("QT_QPA_PLATFORM", "(leer)"),
                 g_program.c_str());
    std::fprintf(stderr, "Einzelheiten:\n");
    if (g_held)
        for (const Held& held : *g_held) std::fprintf(stderr, "  %s\n", held.text.toLocal8Bit().constData());
    std::fprintf(stderr, "  %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    (void)context;
    // Nothing of the program has started: there is nothing to keep.
    ::_exit(1);
}

}  // namespace

DisplayFailureGuard::DisplayFailureGuard(const char* programName) {
    g_program = programName && *programName ? programName : "quorvex";
    // The list exists before the handler is installed, so the very first message already has a
    // place.
    g_held = new QList<Held>;
    g_previous = qInstallMessageHandler(Handle);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    // The previous handler returns first, so messages logged during the replay go straight to it
    // and cannot grow the list being walked.
    qInstallMessageHandler(g_previous);
    QList<Held>* held = g_held;
    g_held = nullptr;
    for (const Held& message : *held) {
        const QMessageLogContext context;
        if (g_previous) g_previous(message.type, context, message.text);
        else std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
    delete held;
}

}  // namespace platform::qt
