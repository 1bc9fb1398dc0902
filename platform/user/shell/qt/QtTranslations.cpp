/*
 * Loads Qt's German texts at most once and installs them on the application object, which owns the
 * translator. A call before that object exists may be repeated later; a failed load is not
 * retried.
 */
#include "platform/user/shell/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::qt {

void UseGermanQtTranslations() {
    static bool loaded = false;
    if (loaded || !QCoreApplication::instance()) return;
    loaded = true;
    // The program speaks German whatever the desktop's language is.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else delete translator;
}

}  // namespace platform::qt
