// The application object: exactly one exists, built before main runs; the
// layer's entry point drives InitInstance and ExitInstance.
#pragma once

#include <string>

#include "platform/core/CString.h"
#include "platform/user/input/Cursor.h"
#include "platform/user/window/CWnd.h"

// The arguments the program was started with, as the C runtime keeps them:
// the bytes given (whatever their encoding), less the window system's own
// options. A "--" and what follows it never reach the window system. On
// Windows they are UTF-8 with '/' between a path's parts; the C runtime's own,
// in the ANSI code page, stay out of sight.
#ifdef _WIN32
#include <stdlib.h>
#undef __argc
#undef __argv
#define __argc QuorvexArgc
#define __argv QuorvexArgv
#endif
extern int __argc;
extern char** __argv;

// What the command line asks for: a file to open (the first argument that is
// not a flag, one starting with "-"), else a new document.
class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen };
    virtual ~CCommandLineInfo() = default;
    // Called for each argument after the program's name; `flag` with the "-"
    // removed. After a "--" (which itself is not passed) nothing is a flag.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    Shell m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp {
public:
    // Without a name the title is the executable's file name without extension,
    // until the program's resources give one (TakeTitleFromResources).
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // The application's profile: "<title>.INI" in the profile folder.
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

    // The arguments the program was started with, less the window system's own.
    void ParseCommandLine(CCommandLineInfo& info);

    // A title the resources hold as string AFX_IDS_APP_TITLE replaces the
    // executable's name: Linux programs are named in lower case, their
    // windows are not. The entry point calls it once the resources are in place.
    void TakeTitleFromResources();

    HICON LoadIcon(UINT id) const;
    HCURSOR LoadStandardCursor(int id) const;

    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;
    const char* m_pszProfileName = nullptr;
    CWnd* m_pMainWnd = nullptr;

private:
    bool m_nameGiven = false;
    std::string m_appName;
    std::string m_exeName;
    std::string m_profileName;
};

CWinApp* AfxGetApp();
// The application's standard box: its title as caption; without an icon in
// `type` it shows the exclamation icon.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
void AfxEnableControlContainer();

// The entry point: sets up the window system, runs the application object.
int AfxWinMain(int argc, char** argv);
