// The application's title, the caption of its standard message box: the
// resources' title string where the program has one (its executables are
// named in lower case on Linux, its windows are not), else the executable's
// name; a name given to the application object stays. The profile keeps the
// executable's name whatever the title.
#include <string>

#include <gtest/gtest.h>

#include "platform/user/dialogs/Resources.h"
#include "platform/user/shell/CWinApp.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScopedResources.h"

namespace {

// This test program's file name, without a folder.
constexpr const char* kExecutable = "test_app_title";

const StringResource kTitle[] = {{AFX_IDS_APP_TITLE, "Quorvex"}};
const StringResource kEmptyTitle[] = {{AFX_IDS_APP_TITLE, ""}};
const ResourceTable kWithTitle{{}, kTitle, {}};
const ResourceTable kWithEmptyTitle{{}, kEmptyTitle, {}};
const ResourceTable kWithoutTitle{{}, {}, {}};

}  // namespace

TEST(AppTitle, TheResourcesTitleCaptionsTheBoxesUnlessANameWasGiven) {
    struct Case {
        const ResourceTable* resources;
        const char* givenName;
        const char* caption;
    };
    const Case cases[] = {
        {&kWithTitle, nullptr, "Quorvex"},
        {&kWithTitle, "Eigener Name", "Eigener Name"},
        {&kWithEmptyTitle, nullptr, kExecutable},
        {&kWithoutTitle, nullptr, kExecutable},
    };
    for (const Case& c : cases) {
        ScopedResources resources{c.resources};
        ScopedRecordingServices services;
        CWinApp app(c.givenName);
        app.TakeTitleFromResources();
        AfxMessageBox("Text");
        ASSERT_EQ(services->boxes.size(), 1u);
        EXPECT_EQ(services->boxes[0].caption, c.caption);
        EXPECT_EQ(std::string(app.m_pszAppName), c.caption);
        EXPECT_EQ(std::string(app.m_pszProfileName), std::string(kExecutable) + ".INI");
    }
}
