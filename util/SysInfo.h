// Facts about the machine, filled once when the object is made. Callers make
// one where they need the program's folder and read m_szModuleDir.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/ModulePath.h"
#include "platform/core/PathLimits.h"
#include "platform/core/win_types.h"

class CSysInfo {
public:
    CSysInfo();

    char m_szModuleDir[MAX_PATH];  // the executable's folder, ending in '/'
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    int m_nColorDepth = 0;  // bits per pixel times planes
    HINSTANCE m_hInstance = nullptr;
    CString m_strSystemDir;
    CString m_strWindowsDir;  // ending in exactly one '/'
    CString m_strModuleDir;
    BOOL m_bSystemDirFound = FALSE;
    char m_szDateSep[2];
    char m_szDecimalSep[2];
    char m_szTimeSep[2];
};
