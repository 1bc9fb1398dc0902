#include "app/QuorvexApp.h"

#include "app/CommandLineInfo.h"
#include "app/QuorvexDlg.h"
#include "platform/user/shell/Shell.h"
#include "res/QuorvexResources.h"
#include "res/Settings.h"

CQuorvexApp::CQuorvexApp() { UseQuorvexResources(); }

BOOL CQuorvexApp::InitInstance() {
    // Before the first window, which carries the id to the desktop.
    SetCurrentProcessExplicitAppUserModelID(settings::kApplicationId);
    AfxEnableControlContainer();
    CQuorvexDlg dlg;
    CQuorvexCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen) dlg.m_strStartFile = commandLine.m_strFileName.str();
    dlg.m_unusedArguments = commandLine.m_unusedArguments;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The dialog has ended: leave without entering the application's own loop.
    return FALSE;
}

int CQuorvexApp::ExitInstance() { return CWinApp::ExitInstance(); }
