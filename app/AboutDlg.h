// The About box: product name, version, rights notice and credit line.
#pragma once

#include "platform/user/dialogs/CDialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
