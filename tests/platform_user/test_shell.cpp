// Opening addresses: web and mail addresses reach the desktop's opener;
// anything else is refused before it gets there. The id the desktop knows the
// program by.
#include <string>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>

#include "platform/core/GlobalMemory.h"
#include "platform/user/shell/COleDataSource.h"
#include "platform/user/shell/Shell.h"
#include "tests/support/RecordingServices.h"

// Each row gets its own recorder, so the list of addresses holds only what that row's call passed
// on. Both the return value and the recorder are checked, because a refusal that still reached the
// opener would not show in the return value alone.
TEST(ShellExecute, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* verb;
        const char* file;
        bool opened;
    };
    // The upper-case HTTP row shows that the scheme is matched in any letter case, and the null
    // verb counts as "open". The last row has an acceptable address, so its verb alone is what
    // gets it refused.
    const Case cases[] = {
        {"open", "https://www.wendrabek.example/", true},
        {"open", "HTTP://valdrin.example/a?b=c", true},
        {"open", "mailto:info@valdrin.example", true},
        {nullptr, "https://valdrin.example/", true},
        {"open", "file:///etc/passwd", false},
        {"open", "/usr/bin/xterm", false},
        {"open", "xterm -e rm -rf ~", false},
        {"open", "javascript:alert(1)", false},
        {"open", "", false},
        {"open", nullptr, false},
        {"edit", "https://valdrin.example/", false},
    };
    for (const Case& c : cases) {
        ScopedRecordingServices services;
        const auto result =
            reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, c.verb, c.file, nullptr, nullptr, 1));
        // ShellExecute reports success as a value above 32, hence the cast from a handle to a
        // number.
        EXPECT_EQ(result > 32, c.opened) << (c.file ? c.file : "(null)");
        EXPECT_EQ(services->urls.size(), c.opened ? 1u : 0u) << (c.file ? c.file : "(null)");
        if (c.opened) {
            EXPECT_EQ(services->urls[0], c.file);
        }
    }
}

TEST(ShellExecuteEx, AnswersWithTheRequestAndLeavesTheReasonForGetLastError) {
    struct Case {
        const char* file;
        DWORD size;
        bool desktopOpens;
        BOOL result;
        DWORD error;
    };
    // In the second row the address passes but the desktop fails to open it; in the third the
    // desktop would open it, so the refusal comes from the address. The last row differs from the
    // first only in its size of 0.
    const Case cases[] = {
        {"https://valdrin.example/", sizeof(SHELLEXECUTEINFO), true, TRUE, 0},
        {"https://valdrin.example/", sizeof(SHELLEXECUTEINFO), false, FALSE, ERROR_FILE_NOT_FOUND},
        {"file:///etc/passwd", sizeof(SHELLEXECUTEINFO), true, FALSE, ERROR_ACCESS_DENIED},
        {"https://valdrin.example/", 0, true, FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        ScopedRecordingServices services;
        services->openSucceeds = c.desktopOpens;
        // Clears the code left by the row before, which could otherwise pass for this row's error.
        SetLastError(0);
        SHELLEXECUTEINFO info;
        info.cbSize = c.size;
        info.lpVerb = "open";
        info.lpFile = c.file;
        info.nShow = 1;
        EXPECT_EQ(ShellExecuteExA(&info), c.result) << c.file << " " << c.size;
        if (c.result) EXPECT_GT(reinterpret_cast<std::intptr_t>(info.hInstApp), 32);
        else EXPECT_EQ(GetLastError(), c.error) << c.file << " " << c.size;
    }
    // The last row left ERROR_INVALID_PARAMETER, the very code expected below, so without this
    // reset the null check could pass on a stale value.
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ClipboardFormats, ANameKeepsItsNumberInAnyLetterCase) {
    const UINT url = RegisterClipboardFormatA("UniformResourceLocator");
    // Registered formats are numbered from 0xC000 up, apart from the predefined ones.
    EXPECT_GE(url, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("uniformresourcelocator"), url);
    EXPECT_NE(RegisterClipboardFormatA("FileName"), url);
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
    // The first spelling is kept, although the lower-case one was registered after it.
    EXPECT_EQ(ClipboardFormatName(url), "UniformResourceLocator");
}

TEST(OleDataSource, OwnsItsBlocksAndDragsNothingWithoutData) {
    ScopedRecordingServices services;
    // Move is in neither set of effects allowed before this is changed to copy, so the recorder's
    // answer has to be filtered out.
    services->dropEffect = DROPEFFECT_MOVE;
    // Counts are compared with this starting value, since other blocks may already be live in the
    // process.
    const long before = GlobalLiveBlockCount();
    {
        COleDataSource empty;
        EXPECT_EQ(empty.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
        EXPECT_TRUE(services->drags.empty());

        COleDataSource source;
        const auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("UniformResourceLocator"));
        source.CacheGlobalData(format, GlobalAlloc(GMEM_ZEROINIT, 8));
        source.CacheGlobalData(format, GlobalAlloc(GMEM_ZEROINIT, 8));  // replaces, frees the first
        EXPECT_EQ(GlobalLiveBlockCount(), before + 1);
        // A receiver's effect outside the allowed ones is never reported.
        EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_LINK), DROPEFFECT_NONE);
        // Exactly one entry also shows that the empty source's drag never reached the service.
        ASSERT_EQ(services->drags.size(), 1u);
        // With copy and link both allowed, link is the one preferred.
        EXPECT_EQ(services->drags[0].preferred, DROPEFFECT_LINK);
        services->dropEffect = DROPEFFECT_COPY;
        EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_SCROLL), DROPEFFECT_COPY);
        // The scroll flag is stripped before the service sees the allowed effects: copy with
        // scroll arrives as copy alone.
        EXPECT_EQ(services->drags[1].allowed, DROPEFFECT_COPY);
    }
    // Leaving the scope destroyed the source, which freed the one block it still held.
    EXPECT_EQ(GlobalLiveBlockCount(), before);
}

TEST(AppUserModelId, NamesTheDesktopEntryTheWindowsBelongTo) {
    ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"example.wendrabek.quorvex"), S_OK);
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "example.wendrabek.quorvex");

    // Parts are separated by single dots and none may be empty, though one part is enough. The
    // refused rows also cover a space, a slash and a letter outside ASCII.
    const struct {
        const wchar_t* id;
        bool accepted;
    } cases[] = {
        {L"org.example.Tool_2-b", true},
        {L"quorvex", true},
        {nullptr, false},
        {L"", false},
        {L"example..quorvex", false},
        {L".example.quorvex", false},
        {L"example.quorvex.", false},
        {L"example.wendrabek quorvex", false},
        {L"example/quorvex", false},
        {L"beispiel.rechner.\u00fcbersicht", false},
    };
    for (const auto& c : cases) {
        // Sets a known id before each row, so that a refused id can be seen to leave the former
        // one in place.
        ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"example.wendrabek.quorvex"), S_OK);
        const HRESULT result = SetCurrentProcessExplicitAppUserModelID(c.id);
        const std::string shown = c.id ? QString::fromWCharArray(c.id).toStdString() : "(null)";
        EXPECT_EQ(result, c.accepted ? S_OK : E_INVALIDARG) << shown;
        EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(),
                  c.accepted ? shown : std::string("example.wendrabek.quorvex"))
            << shown;
    }

    // 128 characters are the most an id may have.
    const std::wstring longest(128, L'q');
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(longest.c_str()), S_OK);
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID((longest + L"q").c_str()), E_INVALIDARG);
    // The 129-character id was refused, so the name still has the 128 characters set just before.
    EXPECT_EQ(QGuiApplication::desktopFileName().size(), 128);
}
