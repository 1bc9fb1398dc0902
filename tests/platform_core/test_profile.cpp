// The private profile files: reading, writing, never half-written, bad files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Profile.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/TinyDisk.h"

namespace fs = std::filesystem;

namespace {

// Runs the profile functions on real files and compares both the values read back and the bytes
// left on disk. The fixture points XDG_CONFIG_HOME at a temporary folder, so a bare file name
// resolves inside it; tests plant a file there, read or write through the API, then list the
// folder to catch leftovers. AtomicFileWriter is also driven directly, and its injected fault
// outlives a single call, so it is cleared after each test. Disk, permission and memory limits are
// real ones where the machine allows them.
constexpr const char* kProfile = "test_profile.INI";

using fixtures::ReadFile;
using fixtures::WriteFile;

// Sorted because directory_iterator promises no order; a test can then compare the whole listing
// and notice a temporary file left behind.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test works in its own configuration folder, never in the real ~/.config.
class Profile : public testing::Test {
protected:
    // Runs even when an ASSERT ended the test early, so an injected fault cannot make the next
    // test fail.
    void TearDown() override {
        platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::None);
    }

    std::string PathOf(const char* name = kProfile) const { return m_config + "/" + name; }

    // The configuration folder does not exist until this or a profile write creates it.
    void Put(const std::string& text) {
        fs::create_directories(m_config);
        WriteFile(PathOf(), text);
    }

    // The '#' filling keeps a missing terminator from passing as one. The returned length must
    // equal strlen, so it does not count the terminator.
    std::string Get(const char* section, const char* key, const char* fallback = "<none>", DWORD size = 4096) {
        std::vector<char> buffer(size + 1, '#');
        const DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, kProfile);
        EXPECT_EQ(length, std::strlen(buffer.data()));
        return buffer.data();
    }

    // The order of these members matters: each is built from the one above it, and m_xdg needs the
    // finished m_config. Destruction runs in reverse, so the folder goes last.
    fixtures::TempDir m_folder{"profile"};
    const std::string m_root = m_folder.str();
    const std::string m_config = m_root + "/config";
    fixtures::ScopedEnv m_xdg{"XDG_CONFIG_HOME", m_config.c_str()};
};

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(Get("MAIN", "kosten"), "<none>");
    // A null default reads as an empty text.
    EXPECT_EQ(Get("MAIN", "kosten", nullptr), "");
    Put("[MAIN]\nkosten=12\n[OTHER]\npreis=3\n");
    EXPECT_EQ(Get("MISSING", "kosten"), "<none>");
    EXPECT_EQ(Get("MAIN", "preis"), "<none>");
    EXPECT_EQ(Get("MAIN", "kosten"), "12");
    // Section and key names match without regard to case.
    EXPECT_EQ(Get("main", "KOSTEN"), "12");
}

TEST_F(Profile, FirstWriteCreatesTheFolderAndTheFile) {
    EXPECT_FALSE(fs::exists(m_config));
    // An empty value is still an entry: the file gets "kosten=" and reading gives "" instead of
    // the default.
    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", "", kProfile));
    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "preis", "19,99", kProfile));
    EXPECT_EQ(ReadFile(PathOf()), "[MAIN]\nkosten=\npreis=19,99\n");
    EXPECT_EQ(Get("MAIN", "kosten"), "");
    EXPECT_EQ(Get("MAIN", "preis"), "19,99");
}

TEST_F(Profile, ValuesComeBackExactlyAsWritten) {
    // Blanks around a value survive, and text that looks like syntax is harmless after the first
    // '=': "a=b" is stored as "preis=a=b" and comes back as "a=b".
    const char* values[] = {"19,99", "12", "1.000", "-5", " 12 ", "a=b", "[x]", ";x", "\xC3\xA4\xE2\x82\xAC"};
    for (const char* value : values) {
        ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "preis", value, kProfile));
        EXPECT_EQ(Get("MAIN", "preis"), value);
    }
}

TEST_F(Profile, LongValuesAreCutToTheBufferWithoutSplittingACharacter) {
    ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", std::string(5000, '7').c_str(), kProfile));
    // Get passes a size of 4096, of which one byte is the terminator.
    EXPECT_EQ(Get("MAIN", "kosten"), std::string(4095, '7'));

    std::string umlauts;
    for (int i = 0; i < 3000; ++i) umlauts += "\xC3\xA4";
    ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", umlauts.c_str(), kProfile));
    // 4095 usable bytes hold 2047 whole two-byte characters, 4094 bytes; the odd byte stays unused
    // rather than taking half a character.
    EXPECT_EQ(Get("MAIN", "kosten"), umlauts.substr(0, 4094));
    // A size of 2 leaves one byte beside the terminator, too few for the character; a size of 3
    // leaves just enough.
    EXPECT_EQ(Get("MAIN", "kosten", "", 2), "");
    EXPECT_EQ(Get("MAIN", "kosten", "", 3), "\xC3\xA4");
}

TEST_F(Profile, TheApplicationsReadCountsCharactersNotBytes) {
    std::string umlauts;
    for (int i = 0; i < 5000; ++i) umlauts += "\xC3\xA4";
    ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", umlauts.c_str(), kProfile));
    const struct {
        size_t maxChars;
        size_t bytes;  // two per "ä"
    } cases[] = {{4095, 8190}, {1, 2}, {0, 0}, {5000, 10000}, {6000, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxChars);
        // The limit leaves out any terminator: 4095 characters give 8190 bytes, and a limit above
        // the 5000 stored returns the whole text.
        const std::string text = platform::ReadPrivateProfileText("MAIN", "kosten", "", c.maxChars, kProfile);
        // Compared inside EXPECT_TRUE so that a failure prints the size and not thousands of
        // characters.
        EXPECT_TRUE(text == umlauts.substr(0, c.bytes)) << text.size();
    }
    // The default is cut the same way when the key is missing.
    EXPECT_EQ(platform::ReadPrivateProfileText("MAIN", "preis", "\xC3\xA4\xC3\xB6\xC3\xBC", 2, kProfile),
              "\xC3\xA4\xC3\xB6");
}

TEST_F(Profile, WriteKeepsOtherSectionsAndKeys) {
    Put("; written by hand\n\n[Other]\nx=1\n\n[MAIN]\nkosten=1\nPreis=2\n[Last]\ny = 3\n");
    // The entry is found as "Preis" and keeps that spelling; its value alone changes.
    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "preis", "5", kProfile));
    // A new key goes to the end of its section, here before [Last]; a new section goes to the end
    // of the file.
    EXPECT_TRUE(WritePrivateProfileStringA("main", "fixkosten", "7", kProfile));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "z", "9", kProfile));
    // The rewrite also tidies: a blank line is put before [Last] and [New], and "y = 3" loses the
    // blank before '=' but keeps the one after it, which belongs to the value.
    EXPECT_EQ(ReadFile(PathOf()),
              "; written by hand\n\n[Other]\nx=1\n\n[MAIN]\nkosten=1\nPreis=5\nfixkosten=7\n\n[Last]\ny= 3\n\n"
              "[New]\nz=9\n");
    EXPECT_EQ(Get("Other", "x"), "1");
    EXPECT_EQ(Get("Last", "y"), " 3");
}

TEST_F(Profile, NullValueRemovesTheKeyNullKeyTheSection) {
    Put("[A]\nx=1\ny=2\n[B]\nz=3\n");
    EXPECT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, kProfile));
    EXPECT_EQ(Get("A", "x"), "<none>");
    // With a null key the whole section goes, the remaining "y=2" included.
    EXPECT_TRUE(WritePrivateProfileStringA("a", nullptr, nullptr, kProfile));
    EXPECT_EQ(ReadFile(PathOf()), "[B]\nz=3\n");
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "x", "1", kProfile));
}

TEST_F(Profile, WindowsLineEndsReadTheSame) {
    // The three leading bytes are the UTF-8 byte order mark; unless they are skipped the first
    // line is no header and its keys are lost. The write below drops the mark and turns the line
    // ends into plain "\n".
    Put("\xEF\xBB\xBF[MAIN]\r\nkosten=19,99\r\npreis=\r\nfixkosten=1.000\r\n");
    EXPECT_EQ(Get("MAIN", "kosten"), "19,99");
    EXPECT_EQ(Get("MAIN", "preis"), "");
    EXPECT_EQ(Get("MAIN", "fixkosten"), "1.000");
    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "preis", "2", kProfile));
    EXPECT_EQ(ReadFile(PathOf()), "[MAIN]\nkosten=19,99\npreis=2\nfixkosten=1.000\n");
}

TEST_F(Profile, FileNamesWithAFolderAreUsedAsTheyStand) {
    // A name with a folder in it bypasses the configuration folder, which the last check confirms.
    const std::string elsewhere = m_root + "/elsewhere.ini";
    EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", elsewhere.c_str()));
    EXPECT_EQ(ReadFile(elsewhere), "[S]\nk=v\n");
    char buffer[8];
    GetPrivateProfileStringA("S", "k", "", buffer, sizeof buffer, elsewhere.c_str());
    EXPECT_STREQ(buffer, "v");
    EXPECT_FALSE(fs::exists(m_config + "/elsewhere.ini"));
}

TEST_F(Profile, WriteReplacesTheFileThroughARenameKeepingItsMode) {
    Put("[MAIN]\nkosten=1\n");
    // A freshly created replacement need not have this mode, so the writer has to carry it over
    // from the old file.
    ASSERT_EQ(chmod(PathOf().c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(stat(PathOf().c_str(), &before), 0);

    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", "2", kProfile));
    struct stat after {};
    ASSERT_EQ(stat(PathOf().c_str(), &after), 0);
    // A different inode number shows that a new file took the name, instead of the old one being
    // overwritten in place.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(m_config), std::vector<std::string>{kProfile});
}

TEST_F(Profile, TemporaryFileLivesBesideTheTargetAndGoesWithoutCommit) {
    fs::create_directories(m_config);
    std::string temporary;
    {
        platform::AtomicFileWriter writer(PathOf());
        ASSERT_TRUE(writer.Open());
        temporary = writer.TemporaryPath();
        // A rename replaces its target atomically only within one file system, so the temporary
        // file has to share the target's folder.
        EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(m_config));
        EXPECT_TRUE(fs::exists(temporary));
        EXPECT_TRUE(writer.Write("half"));
    }
    // Leaving the scope without Commit removes the temporary file and never creates the target.
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(PathOf()));
}

TEST_F(Profile, SymbolicLinkIsFollowed) {
    const std::string target = m_root + "/real.ini";
    WriteFile(target, "[MAIN]\nkosten=1\n");
    fs::create_directories(m_config);
    // Renaming onto the link's own path would replace the link with a plain file, so the writer
    // must resolve it first.
    fs::create_symlink(target, PathOf());
    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", "2", kProfile));
    EXPECT_TRUE(fs::is_symlink(PathOf()));
    EXPECT_EQ(ReadFile(target), "[MAIN]\nkosten=2\n");
}

// The temporary name does not grow with the target's: a name of 250 bytes,
// which the file system takes, is written as any other, and so is one of 255.
TEST_F(Profile, LongFileNamesTheFileSystemTakesAreWritten) {
    fs::create_directories(m_config);
    for (const size_t length : {size_t{250}, size_t{255}}) {
        // ".ini" takes four bytes, so the whole name is exactly as long as the case says. At 255
        // bytes, the usual limit on Linux, a suffix added to it would no longer fit.
        const std::string name = std::string(length - 4, 'a') + ".ini";
        const std::string path = m_config + "/" + name;
        {
            // The file system takes the name itself.
            std::ofstream probe(path);
            ASSERT_TRUE(probe.good()) << length;
        }
        // Removed again so that the profile write has to create the file itself.
        fs::remove(path);
        EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", "2", path.c_str())) << length;
        EXPECT_EQ(ReadFile(path), "[MAIN]\nkosten=2\n");
        platform::AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open()) << length;
        EXPECT_LE(fs::path(writer.TemporaryPath()).filename().string().size(), 32u);
        EXPECT_TRUE(writer.Write("x"));
        EXPECT_TRUE(writer.Commit());
        EXPECT_EQ(ReadFile(path), "x");
        EXPECT_EQ(FolderEntries(m_config), std::vector<std::string>{name});
        fs::remove(path);
    }
}

// A link to a file that does not exist yet is written through, as a live
// link is: the file appears where the link points, the link stays.
TEST_F(Profile, ADanglingLinkCreatesTheFileItPointsTo) {
    fs::create_directories(m_config);
    fs::create_directories(m_root + "/elsewhere");
    const struct {
        std::string link, target, file;
    } cases[] = {
        {PathOf(), m_root + "/elsewhere/real.ini", m_root + "/elsewhere/real.ini"},
        {PathOf("relative.ini"), "../elsewhere/relative-real.ini", m_root + "/elsewhere/relative-real.ini"},
        // A chain of two links, the last one dangling.
        {PathOf("chain.ini"), m_config + "/chain-middle.ini", m_root + "/elsewhere/chain-end.ini"},
    };
    // The middle link exists before the loop, which then adds the first link of the chain; the
    // file at its end is still missing.
    fs::create_symlink(m_root + "/elsewhere/chain-end.ini", m_config + "/chain-middle.ini");
    for (const auto& c : cases) {
        // The relative target counts from the folder of the link, not from the working directory.
        fs::create_symlink(c.target, c.link);
        EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "kosten", "3", c.link.c_str())) << c.link;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.link;
        EXPECT_EQ(ReadFile(c.file), "[MAIN]\nkosten=3\n") << c.link;
    }
}

TEST_F(Profile, FailedWriteLeavesTheOldFileByteForByte) {
    using Fault = platform::AtomicFileWriter::Fault;
    // A successful write would change the line ends and drop the garbage line, so identical bytes
    // prove that the file was not touched.
    const std::string old = "[MAIN]\r\nkosten=1\r\ngarbage line\r\n";
    for (const Fault fault : {Fault::Write, Fault::Sync, Fault::Rename}) {
        Put(old);
        platform::AtomicFileWriter::InjectFaultForTesting(fault);
        EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "kosten", "2", kProfile));
        EXPECT_EQ(ReadFile(PathOf()), old);
        // The failed attempt must have removed its temporary file too.
        EXPECT_EQ(FolderEntries(m_config), std::vector<std::string>{kProfile});
    }
    // Switched off so that the refusals below come from the checks on names and values and not
    // from the fault.
    platform::AtomicFileWriter::InjectFaultForTesting(Fault::None);

    // Values that would break the file's lines are refused.
    Put(old);
    // The line break would start a new section; '=' in a key, ']' in a section name or an empty
    // key could not be read back as written.
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "kosten", "1\n[EVIL]\nx=1", kProfile));
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "a=b", "1", kProfile));
    EXPECT_FALSE(WritePrivateProfileStringA("MA]IN", "kosten", "1", kProfile));
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "", "1", kProfile));
    EXPECT_EQ(ReadFile(PathOf()), old);
}

using fixtures::TinyDisk;

TEST_F(Profile, FullDiskLeavesTheOldFile) {
    // Mounted over the configuration folder before Put, so the old file and the writer's temporary
    // file share the small disk.
    TinyDisk disk(m_config);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (the injected faults cover this)";
    const std::string old = "[MAIN]\nkosten=1\n";
    Put(old);
    {
        // Fill the disk.
        std::ofstream filler(m_config + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The stream turns false once the disk takes no more, which ends the loop.
        while (filler.write(block.data(), block.size())) {}
    }
    // 128 KiB is far more than one filler block, so the value cannot fit into a small remaining
    // gap.
    const std::string big(128 * 1024, '9');
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "kosten", big.c_str(), kProfile));
    EXPECT_EQ(ReadFile(PathOf()), old);
    EXPECT_EQ(FolderEntries(m_config), (std::vector<std::string>{"filler", kProfile}));
}

TEST_F(Profile, ReadOnlyFolderLeavesTheOldFile) {
    const std::string old = "[MAIN]\nkosten=1\n";
    std::optional<TinyDisk> disk;
    // Root needs a read-only mount. For other users mode 0555 is enough: the file itself stays
    // writable, but no temporary file can be created beside it.
    if (geteuid() == 0) {
        disk.emplace(m_config);
        if (!disk->Mounted()) GTEST_SKIP() << "root ignores folder permissions and no tmpfs can be mounted";
        Put(old);
        ASSERT_TRUE(disk->MakeReadOnly());
    } else {
        Put(old);
        ASSERT_EQ(chmod(m_config.c_str(), 0555), 0);
    }
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "kosten", "2", kProfile));
    EXPECT_EQ(ReadFile(PathOf()), old);
    EXPECT_EQ(Get("MAIN", "kosten"), "1");
    // Write permission has to return before the temporary folder can be emptied.
    if (!disk) chmod(m_config.c_str(), 0755);
}

TEST_F(Profile, SomethingOtherThanAFileIsNeitherReadNorReplaced) {
    fs::create_directories(PathOf());
    EXPECT_EQ(Get("MAIN", "kosten"), "<none>");
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "kosten", "1", kProfile));
    fs::remove(PathOf());
    ASSERT_EQ(mkfifo(PathOf().c_str(), 0600), 0);
    EXPECT_EQ(Get("MAIN", "kosten"), "<none>");  // a pipe would block a reader
    EXPECT_FALSE(WritePrivateProfileStringA("MAIN", "kosten", "1", kProfile));
}

// Random bytes that can never form a header, an entry or a comment.
std::string Binary(size_t size, unsigned seed) {
    // A fixed seed gives the same bytes on each run. Line feeds are left in, so the data falls
    // into many lines.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random() & 0xFF);
        if (b == '[' || b == '=' || b == ';') b = '~';
    }
    return bytes;
}

// A line that is no header, entry or comment is skipped in reading and missing after the next
// write. The first of two equal keys wins: "kosten=7" before "kosten=8" reads as 7, and both stay.
// Writing "preis" merges its duplicates into one line. A NUL byte spoils just its own line; the
// "preis=0" after it is still found and replaced.
TEST_F(Profile, BadFilesAreReadAsFarAsPossibleAndCleanedByTheNextWrite) {
    const struct {
        const char* name;
        std::string content;
        const char* kosten;  // what reading MAIN/kosten gives
        std::string after;   // the file after writing MAIN/preis=1
    } cases[] = {
        {"empty", "", "<none>", "[MAIN]\npreis=1\n"},
        {"binary", Binary(64 * 1024, 7), "<none>", "[MAIN]\npreis=1\n"},
        {"binary around MAIN", Binary(3000, 8) + "\n[MAIN]\nkosten=4\n" + Binary(3000, 9), "4",
         "[MAIN]\nkosten=4\npreis=1\n"},
        {"no MAIN", "[Other]\nx=1\n", "<none>", "[Other]\nx=1\n\n[MAIN]\npreis=1\n"},
        {"lines without =", "[MAIN]\nkosten\njunk line\nkosten=2\n", "2", "[MAIN]\nkosten=2\npreis=1\n"},
        {"entries outside a section", "kosten=9\n[MAIN]\n", "<none>", "[MAIN]\npreis=1\n"},
        {"unclosed header", "[MAIN\nkosten=3\n", "<none>", "[MAIN]\npreis=1\n"},
        {"NUL in a line", std::string("[MAIN]\nkosten=5\0x\n", 18) + "preis=0\n", "<none>", "[MAIN]\npreis=1\n"},
        {"empty key", "[MAIN]\n=5\nkosten=6\n", "6", "[MAIN]\nkosten=6\npreis=1\n"},
        {"duplicate keys", "[MAIN]\nkosten=7\nkosten=8\npreis=0\npreis=9\n", "7",
         "[MAIN]\nkosten=7\nkosten=8\npreis=1\n"},
        {"no final line end", "[MAIN]\nkosten=10", "10", "[MAIN]\nkosten=10\npreis=1\n"},
        {"only line ends", "\n\r\n\n", "<none>", "[MAIN]\npreis=1\n"},
        {"stray CRs", "[MAIN]\nkosten=x\r\r\n", "x", "[MAIN]\nkosten=x\npreis=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.content);
        // Read before the write, because the write replaces the damaged content.
        EXPECT_EQ(Get("MAIN", "kosten"), c.kosten);
        EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "preis", "1", kProfile));
        EXPECT_EQ(ReadFile(PathOf()), c.after);
    }
}

TEST_F(Profile, ALineOfOneMebibytePlusOneByteIsSkippedAndOneOfOneMebibyteRead) {
    // The reader keeps at most 1 MiB (1,048,576 bytes) of a line; "kosten=" takes 7 of them.
    const std::string fits(1048576 - 7, '4');
    // One digit more than the line above it: 7 + 1,048,569 bytes meet the limit exactly, 7 +
    // 1,048,570 exceed it. The line end does not count.
    const std::string tooLong(1048576 - 7 + 1, '5');
    Put("[MAIN]\nkosten=" + fits + "\npreis=1\n");
    // The larger size is needed because the default of 4096 would cut the value.
    EXPECT_TRUE(Get("MAIN", "kosten", "<none>", 2 * 1048576) == fits);
    EXPECT_EQ(Get("MAIN", "preis"), "1");

    Put("[MAIN]\nkosten=" + tooLong + "\npreis=1\n");
    EXPECT_EQ(Get("MAIN", "kosten"), "<none>");
    EXPECT_EQ(Get("MAIN", "preis"), "1");  // the line after it is read as usual
    EXPECT_TRUE(WritePrivateProfileStringA("MAIN", "fixkosten", "2", kProfile));
    // The skipped line is not carried over, so any write to the file removes it for good.
    EXPECT_EQ(ReadFile(PathOf()), "[MAIN]\npreis=1\nfixkosten=2\n");
}

// AddressSanitizer reserves terabytes of address space: no address-space bound can hold there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROFILE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Clang answers through __has_feature, GCC through this macro. Should both apply, the second
// definition is identical and therefore allowed.
#define PROFILE_TEST_ASAN 1
#endif
#ifndef PROFILE_TEST_ASAN
// Skipping an overlong line must not mean loading it first. Both reading and rewriting pass over
// the gibibyte here, so each has to work in bounded pieces.
TEST_F(Profile, ReadingAndRewritingAGibibyteLineFitsIn64MegabytesOfAddressSpace) {
    // A sparse file: the section, a 1 GiB line of zeros without a line end, then the key.
    fs::create_directories(m_config);
    {
        const int fd = open(PathOf().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string head = "[MAIN]\nkosten=7\n";
        const std::string tail = "\npreis=10\n";
        ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
        // Seeking past the end and writing there leaves a hole that reads as zeros and needs
        // almost no disk space. The tail starts with "\n", which ends the long line.
        ASSERT_EQ(lseek(fd, 1 << 30, SEEK_CUR), static_cast<off_t>(head.size() + (1 << 30)));
        ASSERT_EQ(write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        close(fd);
    }
    // In a child whose address space may grow by 64 MB at most: a reader that
    // holds the line, or the file, fails there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first number in statm is the size of the process's address space in pages.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        // What the process already occupies plus 64 << 20, that is 67,108,864 bytes; a fixed bound
        // could lie below the size it has at the start.
        const rlim_t bound = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64 << 20);
        const rlimit limit{bound, bound};
        // _exit leaves without running exit handlers or going on with the parent's tests. The code
        // names the failed step: 1 a wrong value, 2 a refused write, 3 no limit set, 4 an
        // exception.
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        try {
            char value[16] = "";
            GetPrivateProfileStringA("MAIN", "preis", "", value, sizeof value, kProfile);
            if (std::strcmp(value, "10") != 0) _exit(1);
            if (!WritePrivateProfileStringA("MAIN", "fixkosten", "1", kProfile)) _exit(2);
        } catch (...) {
            _exit(4);  // out of memory
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so a child killed by a signal must
    // stop the test here.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The rewrite drops the line of zeros and keeps the entries on both sides of it.
    EXPECT_EQ(ReadFile(PathOf()), "[MAIN]\nkosten=7\npreis=10\nfixkosten=1\n");
}
#endif

}  // namespace
