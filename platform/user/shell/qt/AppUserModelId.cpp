#include <cwchar>

#include <QGuiApplication>
#include <QString>

#include "platform/user/shell/Shell.h"

namespace {

constexpr std::size_t kMaxIdChars = 128;

bool IsIdCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_' ||
           c == L'.';
}

bool IsValidId(const wchar_t* id) {
    if (!id) return false;
    const std::size_t length = std::wcslen(id);
    if (length == 0 || length > kMaxIdChars) return false;
    // No empty part: no dot first, last or after another dot.
    if (id[0] == L'.' || id[length - 1] == L'.') return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (!IsIdCharacter(id[i])) return false;
        if (id[i] == L'.' && id[i + 1] == L'.') return false;
    }
    return true;
}

}  // namespace

HRESULT SetCurrentProcessExplicitAppUserModelID(const wchar_t* appId) {
    if (!IsValidId(appId)) return E_INVALIDARG;
    // Wayland compositors take the app_id from here; it names the desktop entry.
    QGuiApplication::setDesktopFileName(QString::fromWCharArray(appId));
    return S_OK;
}
