#include "platform/user/shell/CWinApp.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>

#include "platform/core/ModulePath.h"
#include "platform/core/Profile.h"
#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/shell/Services.h"
#include "platform/user/shell/qt/DisplayFailure.h"
#include "platform/user/shell/qt/SessionEnd.h"

namespace {

CWinApp*& TheApp() {
    static CWinApp* app = nullptr;
    return app;
}

// What __argv points to while the program runs.
std::vector<char*>& ProgramArguments() {
    static std::vector<char*> arguments;
    return arguments;
}

// The profile read's buffer, in characters: at most 4,095 come back.
constexpr size_t kProfileBufferChars = 4096;

std::string ExecutableBaseName() {
    std::vector<char> path(MAX_PATH, '\0');
    if (GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size())) == 0) return "Quorvex";
    std::vector<char> name(MAX_PATH, '\0');
    _splitpath(path.data(), nullptr, nullptr, name.data(), nullptr);
    return name[0] ? std::string(name.data()) : std::string("Quorvex");
}

}  // namespace

CWinApp::CWinApp(const char* appName) {
    TheApp() = this;
    m_exeName = ExecutableBaseName();
    m_nameGiven = appName != nullptr;
    m_appName = appName ? appName : m_exeName;
    m_profileName = m_exeName + ".INI";
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszProfileName = m_profileName.c_str();
}

CWinApp::~CWinApp() {
    if (TheApp() == this) TheApp() = nullptr;
}

void CWinApp::TakeTitleFromResources() {
    const char* title = AfxFindString(AFX_IDS_APP_TITLE);
    if (m_nameGiven || !title || !*title) return;
    m_appName = title;
    m_pszAppName = m_appName.c_str();
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    return CString(platform::ReadPrivateProfileText(section, entry, defaultValue ? defaultValue : "",
                                                    kProfileBufferChars - 1, m_pszProfileName));
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    return WritePrivateProfileStringA(section, entry, value, m_pszProfileName);
}

HICON CWinApp::LoadIcon(UINT id) const { return AfxLoadIcon(static_cast<int>(id)); }
HCURSOR CWinApp::LoadStandardCursor(int id) const { return ::LoadCursor(nullptr, id); }

CWinApp* AfxGetApp() { return TheApp(); }

int AfxMessageBox(const char* text, UINT type, UINT) {
    if (!(type & MB_ICONMASK)) type |= MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    CWnd* owner = ModalOwner::SafeOwner(app ? app->m_pMainWnd : nullptr);
    ModalOwner modal(owner);
    return Services().ShowMessageBox(owner, text ? text : "", app ? app->m_pszAppName : "", type);
}

void AfxEnableControlContainer() {}

int AfxWinMain(int argc, char** argv) {
#ifndef _WIN32
    // Windows always has its desktop; a Linux program may have been started without one.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "Kein Bildschirm gefunden (DISPLAY ist leer): starten Sie das Programm unter Xvfb, "
                     "zum Beispiel mit  xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "quorvex");
        return 1;
    }
#endif
    std::optional<platform::qt::DisplayFailureGuard> displayGuard(std::in_place, argc > 0 ? argv[0] : "quorvex");
    // Qt takes its options out of the array in place; after "--" every argument
    // is the program's, even one that looks like an option of Qt's.
    int qtArgc = 0;
    while (qtArgc < argc && std::strcmp(argv[qtArgc], "--") != 0) ++qtArgc;
    std::vector<char*>& arguments = ProgramArguments();
    arguments.assign(argv + qtArgc, argv + argc);
    QApplication application(qtArgc, argv);
    arguments.insert(arguments.begin(), argv, argv + qtArgc);
#ifdef _WIN32
    // main() gets the ANSI code page's bytes there; Qt reads the wide command line.
    static std::vector<std::string> utf8;
    utf8.clear();
    for (const QString& argument : QCoreApplication::arguments())
        utf8.push_back(QDir::fromNativeSeparators(argument).toStdString());
    arguments.clear();
    for (std::string& argument : utf8) arguments.push_back(argument.data());
#endif
    arguments.push_back(nullptr);
    __argc = static_cast<int>(arguments.size()) - 1;
    __argv = arguments.data();
    displayGuard.reset();
    platform::qt::CloseMainWindowAtSessionEnd();
    // Qt adopts the user's locale; the program's own number texts always use '.'.
    std::setlocale(LC_NUMERIC, "C");
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    // X11 names the window class after this; Qt would otherwise take the name the
    // program was started by, another one when started through a link.
    QCoreApplication::setApplicationName(QString::fromUtf8(app->m_pszExeName));
    app->TakeTitleFromResources();
    if (!app->InitInstance()) return app->ExitInstance();
    const int code = QApplication::exec();
    app->ExitInstance();
    return code;
}
