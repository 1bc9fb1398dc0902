// The banner list: the tokenizer's cutting rules, and which lines of a list
// file become banners (and whether the first banner's timer is armed).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>

#include "banner/BannerList.h"
#include "banner/StringTokenizer.h"
#include "platform/core/AnsiText.h"
#include "platform/core/ModulePath.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/NativeState.h"
#include "tests/support/ScratchFiles.h"

namespace {

// Copies the tokens into standard strings, which GoogleTest can compare as one list and print when
// they differ.
std::vector<std::string> Tokens(const c_StringTokenizer& tokenizer) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(tokenizer.m_arrTokens.GetSize()));
    for (int i = 0; i < tokenizer.m_arrTokens.GetSize(); ++i) out.push_back(tokenizer.m_arrTokens[i].str());
    return out;
}

using Strings = std::vector<std::string>;

// One call of the constructor and its two results: the tokens, and what is left of the source. The
// latter has its own field because the constructor trims the caller's string in place.
struct TokenCase {
    const char* name;
    std::string source;
    char delimiter;
    bool trim;
    bool collapse;
    Strings tokens;
    std::string sourceAfter;  // the caller's string after construction
};

TEST(StringTokenizer, CutsAsDescribed) {
    // Trimming works on two levels. White space of every kind is cut from the ends of the source,
    // but around the single fields only spaces go, so a tab beside a separator stays. Example: "
    // a ;  b c  ; d" first becomes "a ;  b c  ; d" in the caller's string, then gives "a", "b c"
    // and "d". With a line feed as delimiter the last one counts as white space, so "x\n\ny\n"
    // gives three tokens, not four.
    const TokenCase cases[] = {
        {"empty text", "", ';', true, false, {}, ""},
        {"no delimiter", "abc", ';', true, false, {"abc"}, "abc"},
        {"three fields", "a;b;c", ';', true, false, {"a", "b", "c"}, "a;b;c"},
        {"trailing delimiter", "a;b;", ';', true, false, {"a", "b", ""}, "a;b;"},
        {"leading delimiter", ";a", ';', true, false, {"", "a"}, ";a"},
        {"two in a row", "a;;b", ';', true, false, {"a", "", "b"}, "a;;b"},
        {"delimiter only", ";", ';', true, false, {"", ""}, ";"},
        {"spaces only, trimmed", "   ", ';', true, false, {}, ""},
        {"spaces only, not trimmed", "   ", ';', false, false, {"   "}, "   "},
        {"spaces around fields go", "  a ;  b c  ; d", ';', true, false, {"a", "b c", "d"}, "a ;  b c  ; d"},
        {"tabs next to a separator stay", "a\t;\tb", ';', true, false, {"a\t", "\tb"}, "a\t;\tb"},
        {"tabs at the ends of the source go", "\ta;b\t", ';', true, false, {"a", "b"}, "a;b"},
        {"white space of every kind at the ends", "\r\n\v\f a;b \n", ';', true, false, {"a", "b"}, "a;b"},
        {"untrimmed keeps spaces", " a ; b ", ';', false, false, {" a ", " b "}, " a ; b "},
        {"collapse runs and leading", ";;a;;b;", ';', true, true, {"a", "b", ""}, ";;a;;b;"},
        {"collapse all delimiters", ";;;", ';', true, true, {}, ";;;"},
        {"collapse keeps single ones", "a;b", ';', true, true, {"a", "b"}, "a;b"},
        {"line feed delimiter", "x\n\ny\n", '\n', true, false, {"x", "", "y"}, "x\n\ny"},
        {"umlauts pass", "Preisänderung;Gewinn", ';', true, false, {"Preisänderung", "Gewinn"}, "Preisänderung;Gewinn"},
    };
    for (const TokenCase& c : cases) {
        CString source(c.source);
        // Collapsing joins neighbouring delimiters and drops leading ones, but a closing delimiter
        // still opens an empty last field: ";;a;;b;" gives "a", "b" and "", while ";;;" gives
        // nothing at all.
        c_StringTokenizer tokenizer(source, c.delimiter, c.trim ? TRUE : FALSE, c.collapse ? TRUE : FALSE);
        EXPECT_EQ(Tokens(tokenizer), c.tokens) << c.name;
        // Without trimming the caller's string must come back untouched; with it, only its ends
        // may be shorter.
        EXPECT_EQ(source.str(), c.sourceAfter) << c.name;
    }
}

TEST(StringTokenizer, SplitAppendsAndStopsAtTheFirstNul) {
    CString source("a;b");
    c_StringTokenizer tokenizer(source, ';', TRUE, FALSE);
    // The length 7 is given because the literal holds a NUL, at which the constructor for plain C
    // strings would stop. Of the seven bytes only "c;d" counts, and its tokens follow the "a" and
    // "b" already there.
    tokenizer.Split(CString(std::string("c;d\0e;f", 7)), ';', TRUE);
    EXPECT_EQ(Tokens(tokenizer), (Strings{"a", "b", "c", "d"}));
}

// Lines that AppendBannerLines keeps from the given bytes.
Strings Accepted(const std::string& bytes) {
    CArray<CString, CString> list;
    // Pointer and length are passed separately, so a NUL inside the bytes and a last line without
    // a line feed reach the function as they are.
    AppendBannerLines(bytes.data(), bytes.size(), list);
    Strings out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i].str());
    return out;
}

// Seven fields and thus six separators, the smallest number that makes a line a banner. It has no
// line end, so a case can choose its own.
const std::string kSeven = "Tipp;bild.jpg;https://a.example/;9000;01.02.2026;Ein Tipp;1";

TEST(BannerLines, AcceptedLinesFollowTheFieldCount) {
    struct Case {
        const char* name;
        std::string bytes;
        Strings lines;
    };
    // What counts is the number of separators, at least six, not whether the fields have content.
    // "a;b;c;d;e;f" has five and is dropped; one more at the end opens an empty seventh field and
    // the line stays. Carriage returns vanish wherever they stand. The length 28 in the NUL case
    // covers thirteen characters, the NUL, thirteen more and the line feed: the part before the
    // NUL is still judged as a line, everything after it is lost, the good banner included.
    const Case cases[] = {
        {"seven fields", kSeven + "\n", {kSeven}},
        {"six fields without a closing separator", "a;b;c;d;e;f\n", {}},
        {"six fields with a closing separator", "a;b;c;d;e;f;\n", {"a;b;c;d;e;f;"}},
        {"nine fields", kSeven + ";x;y", {kSeven + ";x;y"}},
        {"CR LF", kSeven + "\r\n" + kSeven + "\r\n", {kSeven, kSeven}},
        {"lone CR does not end a line", "a;b;c\rd;e;f;g;h\n", {"a;b;cd;e;f;g;h"}},
        {"empty line between banners", kSeven + "\n\n\n" + kSeven, {kSeven, kSeven}},
        {"white space around a line goes", " \t" + kSeven + " \t\n", {kSeven}},
        {"empty file", "", {}},
        {"only malformed lines", "kein Banner\n;;;\nx;y\n", {}},
        {"NUL ends the text",
         kSeven + "\n" + std::string("a;b;c;d;e;f;g\0h;i;j;k;l;m;n\n", 28) + kSeven,
         {kSeven, "a;b;c;d;e;f;g"}},
        {"NUL at the start", std::string("\0", 1) + kSeven, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Accepted(c.bytes), c.lines) << c.name;
}

TEST(BannerLines, WindowsAndLinuxListsGiveTheSameBanners) {
    // The same line twice, once as UTF-8 with a line feed and once with one-byte umlauts and CR
    // LF. The second literal is split before "fen" because f and e are hex digits and would be
    // read as part of the escape.
    const std::string linux = "Tipp;b.jpg;https://a.example/;9000;1.1.2026;Preisänderung prüfen;1\n";
    const std::string windows =
        "Tipp;b.jpg;https://a.example/;9000;1.1.2026;Preis\xE4nderung pr\xFC"
        "fen;1\r\n";
    EXPECT_EQ(Accepted(windows), Accepted(linux));
    // Two empty lists would be equal as well, so the count makes sure that a banner was really
    // compared.
    ASSERT_EQ(Accepted(linux).size(), 1u);
}

// LoadBannerList works on the global g_arrBanners and looks beside the program file. The fixture
// therefore empties the list before and after each test and moves the program's path into a
// temporary folder.
class LoadBannerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_arrBanners.RemoveAll();
        platform::OverrideModuleFileForTesting((folder / "quorvex").c_str());
        // The window exists only to carry the timer, so a size of ten by ten without a title will
        // do.
        ASSERT_TRUE(window.Create("", "", 0, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override {
        platform::OverrideModuleFileForTesting(nullptr);
        g_arrBanners.RemoveAll();
    }
    // Looks into the window's own timer table, so no test has to wait for a timer to fire. A timer
    // that is listed but no longer active counts as not armed. The interval is written only when
    // the result is true.
    bool TimerArmed(UINT_PTR id, int* interval = nullptr) {
        auto& timers = PlatformAccess::State(&window)->timers;
        const auto it = timers.find(id);
        if (it == timers.end() || !it->second->IsActive()) return false;
        if (interval) *interval = static_cast<int>(it->second->Delay());
        return true;
    }
    Strings Banners() {
        Strings out;
        for (int i = 0; i < g_arrBanners.GetSize(); ++i) out.push_back(g_arrBanners[i].str());
        return out;
    }

    fixtures::TempDir folder{"banner-list"};
    CWnd window;
};

TEST_F(LoadBannerListTest, ReadsTheListBesideTheProgramAndArmsTheFirstBanner) {
    // The malformed first line must not keep the good one behind it from being read, and CR LF at
    // the end must not end up in the banner.
    fixtures::WriteFile(folder / "banner1.txt", "kaputt\n" + kSeven + "\r\n");
    LoadBannerList(&window);
    EXPECT_EQ(Banners(), Strings{kSeven});
    int interval = 0;
    ASSERT_TRUE(TimerArmed(2, &interval));
    // The wait before the first banner is 3,000 ms, not the 9,000 from the banner's own line; that
    // time applies only once the banner is shown.
    EXPECT_EQ(interval, 3000);
}

TEST_F(LoadBannerListTest, NoTimerWithoutABanner) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Opening a pipe without a writer blocks, so that case would hang the test if the loader did
    // not check the kind of file first. The oversized file begins with a good banner, so nothing
    // but its size can be the reason for an empty result.
    const Case cases[] = {
        {"missing file", [](const std::filesystem::path&) {}},
        {"empty file", [](const std::filesystem::path& p) { fixtures::WriteFile(p, std::string()); }},
        {"malformed lines", [](const std::filesystem::path& p) { fixtures::WriteFile(p, "a;b\n\n;;;;;\n"); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"too large",
         [](const std::filesystem::path& p) {
             // Sparse: the bound is judged by the size, without reading.
             fixtures::WriteFile(p, kSeven + "\n");
             // One byte over the bound; the next test covers the bound itself.
             std::filesystem::resize_file(p, kMaxBannerListBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        // remove_all and not remove, because an earlier case may have left a folder or a pipe
        // under this name.
        std::filesystem::remove_all(folder / "banner1.txt");
        c.make(folder / "banner1.txt");
        LoadBannerList(&window);
        EXPECT_TRUE(Banners().empty()) << c.name;
        EXPECT_FALSE(TimerArmed(2)) << c.name;
    }
}

TEST_F(LoadBannerListTest, AListOfExactlyTheBoundIsRead) {
    std::string bytes = kSeven + "\n";
    // Filled with blanks to exactly the allowed size. The blanks form a last line without
    // separators, which is dropped, so one banner remains.
    bytes.resize(kMaxBannerListBytes, ' ');
    fixtures::WriteFile(folder / "banner1.txt", bytes);
    LoadBannerList(&window);
    EXPECT_EQ(Banners(), Strings{kSeven});
    EXPECT_TRUE(TimerArmed(2));
}

}  // namespace

namespace {

TEST(BannerLines, LargeAndBinaryListsAreReadWithoutTrouble) {
    // One 10 MB line of fields.
    std::string longLine;
    // The loop ends with the first field that reaches ten million bytes. Fields beyond the seventh
    // do not disqualify a line, so all of it is one banner.
    for (int i = 0; longLine.size() < 10'000'000; ++i) longLine += "feld" + std::to_string(i) + ";";
    EXPECT_EQ(Accepted(longLine).size(), 1u);
    // 100,000 short lines, every other one a banner.
    std::string many;
    // Odd numbers give the line with six separators, so half of the 100,000 lines are kept.
    for (int i = 0; i < 100'000; ++i) many += i % 2 ? "a;b;c;d;e;f;g\n" : "a;b\n";
    EXPECT_EQ(Accepted(many).size(), 50'000u);
    // Bytes of every value, no line feeds before the first NUL: nothing to keep.
    std::string binary;
    // The value 10 is replaced by 11 and 0 by 1, so the text has neither a line feed nor a NUL and
    // forms one long line. The semicolon comes up once in each round of 256 values.
    for (int i = 1; i < 256 * 64; ++i) binary += static_cast<char>(i % 256 == 10 ? 11 : i % 256 ? i % 256 : 1);
    // The check does not fix how many lines are kept, only that each one kept has the six
    // separators of a banner.
    for (const std::string& line : Accepted(binary)) EXPECT_GE(std::count(line.begin(), line.end(), ';'), 6);
    // Windows-1252 reading never gives invalid UTF-8.
    for (const std::string& line : Accepted(binary + "\n\xFF;\x80;\x81;;;;\n"))
        EXPECT_TRUE(platform::IsValidUtf8(line));
}

}  // namespace
