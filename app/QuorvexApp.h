// The application object: it runs the main dialog modally and ends with it.
#pragma once

#include "platform/user/shell/CWinApp.h"

class CQuorvexApp : public CWinApp {
public:
    CQuorvexApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
};
