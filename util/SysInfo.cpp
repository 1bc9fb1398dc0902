/*
 * Gathers separators, instance handle, program folder, screen data and system folders in one run
 * of the constructor. A folder query that returns 0 leaves its CString empty.
 */
#include "util/SysInfo.h"

#include "platform/core/Profile.h"
#include "platform/core/SystemDirectories.h"
#include "platform/user/window/CClientDC.h"
#include "util/PathHelpers.h"

CSysInfo::CSysInfo() {
    GetProfileStringA("intl", "sDate", ".", m_szDateSep, sizeof m_szDateSep);
    GetProfileStringA("intl", "sDecimal", ",", m_szDecimalSep, sizeof m_szDecimalSep);
    GetProfileStringA("intl", "sTime", ",", m_szTimeSep, sizeof m_szTimeSep);
    m_szDateSep[1] = m_szDecimalSep[1] = m_szTimeSep[1] = '\0';

    // An exception here costs only the handle, not the whole object.
    try {
        m_hInstance = AfxGetInstanceHandle();
    } catch (...) {
        m_hInstance = nullptr;
    }

    GetModuleDirectory(m_szModuleDir);
    m_strModuleDir = m_szModuleDir;

    {
        // A null window means the whole screen; the block's end releases the device context.
        CClientDC screen(nullptr);
        m_nScreenWidth = screen.GetDeviceCaps(HORZRES);
        m_nScreenHeight = screen.GetDeviceCaps(VERTRES);
        // One plane of 32 bits gives 32, four planes of 1 bit give 4.
        m_nColorDepth = screen.GetDeviceCaps(BITSPIXEL) * screen.GetDeviceCaps(PLANES);
    }

    char buffer[MAX_PATH] = "";
    m_bSystemDirFound = GetSystemDirectoryA(buffer, MAX_PATH) != 0 ? TRUE : FALSE;
    // Stored as delivered, while the Windows folder below gets its ending separator.
    if (m_bSystemDirFound) m_strSystemDir = buffer;

    buffer[0] = '\0';
    if (GetWindowsDirectoryA(buffer, MAX_PATH) != 0) {
        m_strWindowsDir = buffer;
        AddTrailingBackslash(m_strWindowsDir);
    }
}
