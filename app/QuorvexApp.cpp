#include "app/QuorvexApp.h"

#include "app/QuorvexDlg.h"
#include "res/QuorvexResources.h"

CQuorvexApp::CQuorvexApp() { UseQuorvexResources(); }

BOOL CQuorvexApp::InitInstance() {
    AfxEnableControlContainer();
    CQuorvexDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The dialog has ended: leave without entering the application's own loop.
    return FALSE;
}

int CQuorvexApp::ExitInstance() { return CWinApp::ExitInstance(); }
