// Opening addresses: web and mail addresses reach the desktop's opener;
// anything else is refused before it gets there.
#include <gtest/gtest.h>

#include "Shell.h"
#include "support/RecordingServices.h"

TEST(ShellExecute, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* verb;
        const char* file;
        bool opened;
    };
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
        // Recording starts afresh for each row, so the expected count is 0 or 1.
        ScopedRecordingServices services;
        const auto result = reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, c.verb, c.file, nullptr, nullptr, 1));
        // ShellExecute reports success as a value above 32, hence the cast to an integer.
        EXPECT_EQ(result > 32, c.opened) << (c.file ? c.file : "(null)");
        EXPECT_EQ(services->urls.size(), c.opened ? 1u : 0u) << (c.file ? c.file : "(null)");
        if (c.opened) {
            EXPECT_EQ(services->urls[0], c.file);
        }
    }
}
