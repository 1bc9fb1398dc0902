// Text written on Windows: valid UTF-8 stays, anything else is read whole as
// Windows-1252; a profile value and a banner tooltip show their umlauts.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/AnsiText.h"
#include "platform/core/Profile.h"
#include "tests/support/ScratchFiles.h"

namespace {

TEST(AnsiText, Utf8StaysAndEverythingElseIsWindows1252) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"ASCII", "Preis 10", "Preis 10"},
        {"UTF-8 umlauts", "Preisänderung", "Preisänderung"},
        {"Windows umlauts", "Preis\xE4nderung \xD6l \xDF", "Preisänderung Öl ß"},
        {"euro and quotes",
         "\x80 \x84"
         "Text\x93",
         "€ „Text“"},
        {"unassigned bytes become C1 controls", "\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        // One bad byte makes the whole text Windows-1252, so a valid pair
        // beside it is two characters too, never a mix.
        {"mixed text is read whole", "\xC3\xA4 \xE4", "Ã¤ ä"},
        {"overlong form", "\xC0\xAF", "À¯"},
        {"surrogate", "\xED\xA0\x80", "í\u00A0€"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "ô\u0090€€"},
        {"cut sequence at the end", "ab\xE2\x82", "abâ‚"},
        {"four-byte UTF-8 stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::AnsiToUtf8(c.bytes), c.text) << c.name;
}

TEST(AnsiText, ProfileValuesWrittenOnWindowsShowTheirUmlauts) {
    fixtures::TempDir folder("ansi-profile");
    const std::string file = (folder / "quorvex.INI").string();
    fixtures::WriteFile(file, std::string("[MAIN]\r\nkosten=Preis\xE4nderung\r\npreis=Preisänderung\r\n"));
    char buffer[64];
    GetPrivateProfileStringA("MAIN", "kosten", "", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "Preisänderung");
    GetPrivateProfileStringA("MAIN", "preis", "", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "Preisänderung");
    // A converted value longer than the buffer is still cut on a character boundary.
    char small[7];
    GetPrivateProfileStringA("MAIN", "kosten", "", small, sizeof small, file.c_str());
    EXPECT_STREQ(small, "Preis");
}

}  // namespace
