/*
 * Turns the banner file into the shared list the rotation draws from. The loader checks the path,
 * reads the file whole, and passes the bytes on to be cut into lines and filtered by field count.
 * A missing, oversized or unreadable file ends the load quietly, before the timer is started.
 */
#include "banner/BannerList.h"

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "banner/BannerFiles.h"
#include "banner/StringTokenizer.h"
#include "platform/core/AnsiText.h"
#include "platform/core/CFile.h"
#include "util/PathHelpers.h"
#include "util/SysInfo.h"

CArray<CString, CString> g_arrBanners;
int g_nBannerIndex = 0;

namespace {
constexpr const char* kBannerListName = "banner1.txt";
constexpr int kMinFields = 7;
}  // namespace

void AppendBannerLines(const char* bytes, std::size_t size, CArray<CString, CString>& list) {
    if (!bytes) return;
    if (const void* nul = std::memchr(bytes, '\0', size))
        size = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
    CString text(platform::AnsiToUtf8(std::string_view(bytes, size)));
    text.Remove('\r');
    c_StringTokenizer lines(text, '\n', TRUE, FALSE);
    for (int i = 0; i < lines.m_arrTokens.GetSize(); ++i) {
        CString& line = lines.m_arrTokens[i];
        // Trimming works on the list element through the reference, so the line stored below has
        // already lost its outer white space. Empty fields count: "a;b;c;d;e;f;" has seven and is
        // kept, "a;b;c;d;e;f" has six and is dropped.
        c_StringTokenizer fields(line, ';', TRUE, FALSE);
        if (fields.m_arrTokens.GetSize() >= kMinFields) list.Add(line);
    }
}

void LoadBannerList(CWnd* dialog) {
    CSysInfo sysInfo;
    const CString path = CString(sysInfo.m_szModuleDir) + kBannerListName;
    if (!FileExists(path)) return;
    // A pipe or device would block the start, a huge file would only cost memory.
    if (!IsRegularFileOfAtMost(path, kMaxBannerListBytes)) return;
    try {
        CFile file(path, CFile::modeRead | CFile::typeBinary);
        const ULONGLONG length = file.GetLength();
        // Asked again on the open file, which may have changed since the path was checked. The
        // limit also keeps the cast to UINT exact.
        if (length > kMaxBannerListBytes) return;
        const auto bytes = static_cast<UINT>(length);
        std::unique_ptr<char[]> buffer(new char[bytes + 1]);
        const UINT got = file.Read(buffer.get(), bytes);
        buffer[got] = '\0';
        AppendBannerLines(buffer.get(), got, g_arrBanners);
        file.Close();
    } catch (const CFileException&) {
        return;
    } catch (const std::bad_alloc&) {
        return;
    }
    if (g_arrBanners.GetSize() > 0 && dialog) dialog->SetTimer(kBannerTimerId, kFirstBannerDelayMs, nullptr);
}
