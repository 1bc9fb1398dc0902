// The executable's folder, path tests, the system folders and the "intl" values.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/ModulePath.h"
#include "platform/core/Profile.h"
#include "platform/core/SystemDirectories.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/TemporaryLocale.h"
#include "util/PathHelpers.h"
#include "util/SysInfo.h"

namespace fs = std::filesystem;

namespace {

using fixtures::ScopedEnv;

// An existing folder whose path is exactly `length` bytes long.
std::string MakeFolderOfPathLength(const std::string& base, size_t length) {
    // Each round adds one level, since mkdir makes no parents. With a base of 20 bytes and a
    // length of 222, room is 201 and name first 200; the one byte left over could hold only a bare
    // '/', so name drops to 199 and the path reaches 220. The next round adds "/d" and ends at
    // 222.
    std::string path = base;
    while (path.size() < length) {
        const size_t room = length - path.size() - 1;  // one byte for the '/'
        // 200 bytes keeps each name below the usual limit of 255 for a single path component.
        size_t name = std::min<size_t>(room, 200);
        if (room - name == 1) --name;  // never leave room for an empty name
        path += '/';
        path += std::string(name, 'd');
        // An empty string reports the failure; the caller's size check then stops its test.
        if (mkdir(path.c_str(), 0700) != 0) return {};
    }
    return path;
}

// The longest path that must be found has MAX_PATH - 1 bytes, which together with the closing null
// fills a buffer of MAX_PATH. At MAX_PATH bytes the answer is false even though the folder exists.
TEST(FileExists, LooksUpPathsBelowThePathLimitOnly) {
    fixtures::TempDir temp("exists");
    const std::string longest = MakeFolderOfPathLength(temp.str(), MAX_PATH - 1);
    ASSERT_EQ(longest.size(), static_cast<size_t>(MAX_PATH - 1));
    EXPECT_TRUE(FileExists(longest.c_str()));
    // The same existing folder, spelt with one byte more.
    EXPECT_FALSE(FileExists((longest + "/").c_str()));
    // Such a relative name would not be found anyway; what counts here is that a length far above
    // the limit still gives a plain false.
    EXPECT_FALSE(FileExists(std::string(100000, 'x').c_str()));
}

TEST(FileExists, FilesAndFoldersExistNothingElseDoes) {
    fixtures::TempDir temp("exists");
    const std::string file = temp.str() + "/berechnung1.dat";
    // The unnamed stream is destroyed at the end of this statement, so the file is closed before
    // it is looked up.
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_TRUE(FileExists(temp.str().c_str()));
    EXPECT_TRUE(FileExists((temp.str() + "/").c_str()));
    EXPECT_FALSE(FileExists((temp.str() + "/missing.dat").c_str()));
    // An empty and a null path are valid input and mean "does not exist".
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(nullptr));
}

// Runs of separators at the end shrink to one and a missing one is added, so "/usr///" and "/usr"
// both give "/usr/". The empty text stays empty: with a separator it would become the root folder.
// The separator is '/', whatever the function's name says.
TEST(AddTrailingBackslash, EndsInExactlyOneSeparator) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},           {"/", "/"},           {"///", "/"},    {"/usr", "/usr/"},
        {"/usr/", "/usr/"}, {"/usr///", "/usr/"}, {"rel", "rel/"},
    };
    for (const auto& c : cases) {
        CString text(c.in);
        AddTrailingBackslash(text);
        EXPECT_EQ(text.str(), c.out) << c.in;
    }
}

// The extension starts at the last dot behind the last '/': "archive.tar.gz" splits into
// "archive.tar" and ".gz", the dot in the folder "q.v1" does not count, and ".profile" is all
// extension with an empty name. In every row directory, name and extension joined give the path
// again.
TEST(SplitPath, DriveIsEmptyDirectoryKeepsItsSeparator) {
    const struct {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/usr/bin/quorvex", "/usr/bin/", "quorvex", ""},
        {"/quorvex", "/", "quorvex", ""},
        {"/opt/q.v1/app.bin", "/opt/q.v1/", "app", ".bin"},
        {"/a/archive.tar.gz", "/a/", "archive.tar", ".gz"},
        {"name", "", "name", ""},
        {"/home/.profile", "/home/", "", ".profile"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so that the check below shows that the call itself writes the empty
        // drive.
        char drive[MAX_PATH] = "x";
        char dir[MAX_PATH];
        char name[MAX_PATH];
        char ext[MAX_PATH];
        _splitpath(c.path, drive, dir, name, ext);
        EXPECT_STREQ(drive, "") << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
}

// The expected folder, with symbolic links resolved. realpath leaves no separator at the end, so
// one is added. The check is an EXPECT because the ASSERT macros cannot be used in a function that
// returns a value.
std::string TestExecutableFolder() {
    char resolved[PATH_MAX];
    EXPECT_NE(realpath(QUORVEX_BINARY_DIR "/tests", resolved), nullptr);
    return std::string(resolved) + "/";
}

TEST(GetModuleDirectory, IsTheExecutablesFolderEndingInTheSeparator) {
    char directory[MAX_PATH];
    // The result is the caller's own buffer, which lets the call stand inside an expression.
    EXPECT_EQ(GetModuleDirectory(directory), directory);
    EXPECT_EQ(std::string(directory), TestExecutableFolder());
}

TEST(GetModuleFileName, IsCutLikeTheSystemCall) {
    char full[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, full, MAX_PATH);
    ASSERT_GT(length, 0u);
    // Holds only while the test program is named test_paths and lies in the "tests" folder of the
    // build tree.
    EXPECT_EQ(std::string(full), TestExecutableFolder() + "test_paths");

    // Six bytes take the first five characters and the closing null. The return value is then the
    // buffer size, 6, instead of the text length, which is how a caller notices the cut; a size of
    // 0 returns 0.
    char small[6];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(std::string(small), std::string(full, 5));
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, 0), 0u);
}

TEST(WindowsDirectory, IsTheConfigFolderCreatedWhenMissing) {
    fixtures::TempDir temp("windir");
    {
        // Neither "xdg" nor "config" exists yet, so the call has to create both levels. The '/'
        // added to the variable must not come back in the result.
        const std::string config = temp.str() + "/xdg/config";
        ScopedEnv xdg("XDG_CONFIG_HOME", (config + "/").c_str());
        char buffer[MAX_PATH];
        EXPECT_EQ(GetWindowsDirectoryA(buffer, MAX_PATH), config.size());
        EXPECT_EQ(std::string(buffer), config);
        EXPECT_TRUE(fs::is_directory(config));

        // In a buffer that is too small the old text must be gone. The return value is then the
        // size needed with the closing null, one more than the length returned on success.
        char tiny[4] = "abc";
        EXPECT_EQ(GetWindowsDirectoryA(tiny, sizeof tiny), config.size() + 1);
        EXPECT_STREQ(tiny, "");
    }
    {
        // A relative XDG_CONFIG_HOME is not valid: the home folder's .config is used.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/path");
        // HOME points into the temporary folder, so the .config created here does not land in the
        // user's real home.
        ScopedEnv home("HOME", temp.str().c_str());
        char buffer[MAX_PATH];
        GetWindowsDirectoryA(buffer, MAX_PATH);
        EXPECT_EQ(std::string(buffer), temp.str() + "/.config");
        EXPECT_TRUE(fs::is_directory(temp.str() + "/.config"));
    }
}

// One set of "intl" values and the separators expected from it. std::nullopt stands for a value
// that is absent, which is not the same as one that is present but unusable.
struct IntlCase {
    const char* name;
    std::optional<std::string> decimal, date, time;
    const char* expectDecimal;
    const char* expectDate;
    const char* expectTime;
};

// Three outcomes are told apart: an absent value gives the default, a longer one its first
// character ("-/" becomes "-"), and one starting with a multi-byte character an empty separator,
// neither the default nor half a character.
TEST(CSysInfo, TakesTheIntlValuesOrTheirDefaults) {
    const IntlCase cases[] = {
        {"absent", std::nullopt, std::nullopt, std::nullopt, ",", ".", ","},
        {"german", ",", ".", ":", ",", ".", ":"},
        {"first character only", "..", "-/", "::", ".", "-", ":"},
        {"a multi-byte character does not fit", "\xD9\xAB", "\xE5\xB9\xB4", ":", "", "", ":"},
    };
    for (const IntlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::IntlValues values{c.decimal, c.date, c.time};
        // The override has to be in place before the CSysInfo below is constructed, as its members
        // are read straight after construction.
        platform::OverrideIntlValuesForTesting(&values);
        const CSysInfo info;
        EXPECT_STREQ(info.m_szDecimalSep, c.expectDecimal);
        EXPECT_STREQ(info.m_szDateSep, c.expectDate);
        EXPECT_STREQ(info.m_szTimeSep, c.expectTime);
    }
    platform::OverrideIntlValuesForTesting(nullptr);
}

TEST(CSysInfo, FillsTheFolderAndMachineFacts) {
    fixtures::TempDir temp("sysinfo");
    ScopedEnv xdg("XDG_CONFIG_HOME", temp.str().c_str());
    const CSysInfo info;
    // The program's folder is held twice, as a character array and as a CString; both must agree.
    EXPECT_EQ(std::string(info.m_szModuleDir), TestExecutableFolder());
    EXPECT_EQ(info.m_strModuleDir.str(), TestExecutableFolder());
    // The variable was set without a '/' at the end, yet the member carries one.
    EXPECT_EQ(info.m_strWindowsDir.str(), temp.str() + "/");
    EXPECT_TRUE(info.m_bSystemDirFound);
    EXPECT_TRUE(fs::is_directory(info.m_strSystemDir.str()));
    EXPECT_NE(info.m_hInstance, nullptr);
    EXPECT_GT(info.m_nScreenWidth, 0);
    EXPECT_GT(info.m_nScreenHeight, 0);
    EXPECT_GT(info.m_nColorDepth, 0);
}

// Each default passed for a separator in the "C" part differs from the expected answer, so a pass
// shows that the locale supplied it.
TEST(IntlProfile, ComesFromTheUsersLocale) {
    char value[16];
    {
        ScopedEnv all("LC_ALL", "C");
        GetProfileStringA("intl", "sDecimal", ",", value, sizeof value);
        EXPECT_STREQ(value, ".");
        // Section and key are matched without regard to case.
        GetProfileStringA("INTL", "sdate", ".", value, sizeof value);
        EXPECT_STREQ(value, "/");
        GetProfileStringA("intl", "sTime", ",", value, sizeof value);
        EXPECT_STREQ(value, ":");
        // An unknown key of a known section copies the default and returns its length without the
        // closing null, here 4.
        EXPECT_EQ(GetProfileStringA("intl", "sList", "dflt", value, sizeof value), 4u);
        EXPECT_STREQ(value, "dflt");
        GetProfileStringA("windows", "device", "none", value, sizeof value);
        EXPECT_STREQ(value, "none");
    }
    {
        // A locale that is not installed names nothing: the defaults stand.
        ScopedEnv all("LC_ALL", "xx_XX.NOPE");
        GetProfileStringA("intl", "sDecimal", ",", value, sizeof value);
        EXPECT_STREQ(value, ",");
        GetProfileStringA("intl", "sDate", ".", value, sizeof value);
        EXPECT_STREQ(value, ".");
        GetProfileStringA("intl", "sTime", ",", value, sizeof value);
        EXPECT_STREQ(value, ",");
    }
}

TEST(IntlProfile, GermanLocaleGivesGermanSeparators) {
    // Declared before the LC_ALL override and therefore destroyed after it. The default "?" below
    // is no German separator and cannot pass for one.
    const fixtures::TemporaryLocale german("de_DE", false);
    if (!german.Available()) GTEST_SKIP() << "no German locale can be built here";
    ScopedEnv all("LC_ALL", german.Name());
    char value[16];
    GetProfileStringA("intl", "sDecimal", "?", value, sizeof value);
    EXPECT_STREQ(value, ",");
    GetProfileStringA("intl", "sDate", "?", value, sizeof value);
    EXPECT_STREQ(value, ".");
    GetProfileStringA("intl", "sTime", "?", value, sizeof value);
    EXPECT_STREQ(value, ":");
}

// Flags and the modifiers E and O are skipped, and %T, %D and %F count as the formats they
// abbreviate. Of the text between two fields only the first character is taken: ". " gives ".",
// while a three-byte character comes back whole. %x gives no separator, nor do an empty format and
// a lone '%'.
TEST(IntlProfile, SeparatorOfADateOrTimeFormat) {
    const struct {
        const char* format;
        std::optional<std::string> separator;
    } cases[] = {
        {"%d.%m.%Y", "."},
        {"%m/%d/%y", "/"},
        {"%Y-%m-%d", "-"},
        {"%H:%M:%S", ":"},
        {"%T", ":"},
        {"%D", "/"},
        {"%F", "-"},
        {"%-d. %-m. %Y", "."},
        {"%Od.%Om.%EY", "."},
        {"%d %m %Y", " "},
        {"%Y\xE5\xB9\xB4%m", "\xE5\xB9\xB4"},
        {"%x", std::nullopt},
        {"", std::nullopt},
        {"%", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SeparatorOfTimeFormat(c.format), c.separator) << c.format;
}

}  // namespace
