// The file dialog: one file to open or to save. The filter is the framework's
// "Name (*.ext)|*.ext|...||" list; the index of the filter chosen (from 1) is
// in m_ofn.nFilterIndex afterwards. Saving asks before replacing a file.
#pragma once

#include "platform/core/CString.h"
#include "platform/user/window/CWnd.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;

struct OPENFILENAME {
    DWORD Flags = 0;
    DWORD nFilterIndex = 1;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
};

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a file chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }
    // The chosen file's extension without the dot.
    CString GetFileExt() const;

    OPENFILENAME m_ofn;

private:
    bool m_bOpen;
    CString m_strDefaultExt;
    CString m_strFileName;
    CString m_strFilter;
    CWnd* m_pParent;
    CString m_strPathName;
};

// The user's documents folder (CSIDL_PERSONAL), without a trailing separator;
// the home folder where the desktop names none.
CString GetDocumentsFolder();
