// Reading German number texts, the fixed rounding, formatting and grouping.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Profile.h"
#include "platform/user/window/CWnd.h"
#include "tests/support/TemporaryLocale.h"
#include "util/NumberFormat.h"
#include "util/RegionalSettings.h"

namespace {

// One text with the values expected when it is read at 0 and at 2 decimals. Dots are dropped
// before parsing, so "1.5" is 15 and "1,234.56" becomes 1,23456, which gives 1 and 1.23. Parsing
// stops at the first character that does not fit: "7 000" is 7.
struct ReadCase {
    const char* text;
    double atZero;
    double atTwo;
};

// Every caller sets the dot switch: '.' groups thousands, ',' is the decimal point.
const ReadCase kDotSwitchCases[] = {
    {"1.234,56", 1235, 1234.56},
    {"12,5", 13, 12.5},
    {"0,125", 0, 0.13},
    {"1,115", 1, 1.12},
    {"2,675", 3, 2.67},
    {"-2,5", -3, -2.5},
    {"-0,4", 0, -0.4},
    {"99,995", 100, 100},
    {"1.000.000", 1000000, 1000000},
    {"1.5", 15, 15},
    {"1,234.56", 1, 1.23},
    {"12abc", 12, 12},
    {"7 000", 7, 7},
    {"abc", 0, 0},
    {"", 0, 0},
    {"1e3", 1000, 1000},
};

// Puts texts through a real window, since ReadNumberFromWindow takes a CWnd. One instance serves a
// whole table because Read replaces the text on every call.
class WindowText {
public:
    WindowText() { m_wnd.Create("STATIC", "", WS_CHILD, CRect(0, 0, 10, 10), nullptr, 1); }
    double Read(const char* text, int decimals, bool dotSwitch) {
        m_wnd.SetWindowText(text);
        return ReadNumberFromWindow(decimals, &m_wnd, dotSwitch);
    }

private:
    CWnd m_wnd;
};

// Sets the regional decimal separator for one scope. The formatter remembers a separator once it
// has one, so both ends of the scope must forget it as well as change the values. Keep the object
// in a named variable: a temporary would be gone before the first check.
class RegionalSeparator {
public:
    explicit RegionalSeparator(const char* decimal) {
        platform::IntlValues values;
        values.decimal = decimal;
        platform::OverrideIntlValuesForTesting(&values);
        // Without this, a separator remembered from an earlier test would still be used.
        ForgetRegionalDecimalSeparator();
    }
    ~RegionalSeparator() {
        platform::OverrideIntlValuesForTesting(nullptr);
        ForgetRegionalDecimalSeparator();
    }
};

TEST(ReadNumberFromWindow, GermanTextsRoundWithTheFixedRounding) {
    WindowText window;
    for (const ReadCase& c : kDotSwitchCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(window.Read(c.text, 0, true), c.atZero);
        EXPECT_EQ(window.Read(c.text, 2, true), c.atTwo);
    }
    // -0.0 compares equal to 0, so the table cannot see the sign that rounding -0,4 leaves behind.
    EXPECT_TRUE(std::signbit(window.Read("-0,4", 0, true)));
}

// Here the comma ends the number: "1.234,56" is read as 1.234, giving 1 and 1.23.
TEST(ReadNumberFromWindow, WithoutTheDotSwitchTheDotIsADecimalPoint) {
    WindowText window;
    EXPECT_EQ(window.Read("1.5", 0, false), 2);
    EXPECT_EQ(window.Read("1.5", 2, false), 1.5);
    EXPECT_EQ(window.Read("1.234,56", 0, false), 1);
    EXPECT_EQ(window.Read("1.234,56", 2, false), 1.23);
}

TEST(ReadNumberFromWindow, ReadsOnlyTheFirst127Bytes) {
    WindowText window;
    // 201 characters, of which the first 127 are a 1 and 126 zeros, hence 1e126.
    const std::string digits = "1" + std::string(200, '0');
    EXPECT_EQ(window.Read(digits.c_str(), 0, true), 1e126);
    // A null window reads as 0.
    EXPECT_EQ(ReadNumberFromWindow(2, nullptr, true), 0);
}

// Values outside the range of a double, hexadecimal, infinity and NaN spellings all read as 0. An
// exponent without digits is ignored instead, so "1e+" is 1.
TEST(ReadNumberFromWindow, HugeAndNonDecimalNumbersAreSafe) {
    WindowText window;
    // 1e200 at 2 decimals is a text of over 200 characters.
    EXPECT_EQ(window.Read("1e200", 2, true), 1e200);
    EXPECT_EQ(window.Read("-1e200", 0, true), -1e200);
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1e400", 0},    {"-1e400", 0}, {"1e-400", 0},   {"0x1A", 0}, {"0X1a", 0}, {"inf", 0},     {"-inf", 0},
        {"infinity", 0}, {"nan", 0},    {"NAN(123)", 0}, {"1e", 1},   {"1e+", 1},  {"2E2", 200},   {",5", 0.5},
        {"5,", 5},       {"+3", 3},     {" \t\n4", 4},   {"--4", 0},  {"+-4", 0},  {"1e1.000", 0},  // the dot switch
                                                                                                    // makes it 1e1000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(window.Read(c.text, 2, true), c.expected);
    }
}

TEST(ReadNumberFromText, AnyTextGivesAFiniteNumber) {
    // The fixed seed gives the same texts on every run. Lengths run from 0 to 399, and the two
    // bytes of the ä are drawn separately, so broken UTF-8 occurs too.
    std::mt19937 random(20261215);
    const std::string alphabet = "0123456789.,eE+- \txa\xC3\xA4";
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 400, ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        for (int decimals : {0, 2}) {
            ASSERT_TRUE(std::isfinite(ReadNumberFromText(text, decimals, true))) << text;
            ASSERT_TRUE(std::isfinite(ReadNumberFromText(text, decimals, false))) << text;
        }
    }
    const std::string nines(1 << 20, '9');
    // ReadNumberFromText has no 127-byte limit: cut there, the nines would be a finite number near
    // 1e127, but the whole text overflows and gives 0.
    EXPECT_EQ(ReadNumberFromText(nines, 2, true), 0);
    EXPECT_EQ(ReadNumberFromText("0," + nines, 0, true), 1);
    EXPECT_EQ(ReadNumberFromText("1e" + nines, 0, true), 0);
    EXPECT_EQ(ReadNumberFromText("1e-" + nines, 0, true), 0);
}

// The value is first taken to 17 significant digits, then halves go away from zero. 1.115 is
// stored slightly too low but becomes 1.1150000000000000 and gives 1.12; 2.675 becomes
// 2.6749999999999998 and gives 2.67.
TEST(FormatNumber, RoundsHalvesAwayFromZeroAfterSeventeenDigits) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5, 2, "1234.50"},
        {1234.5, 0, "1235"},
        {2.675, 2, "2.67"},
        {1.115, 2, "1.12"},
        {0.125, 2, "0.13"},
        {99.995, 2, "100.00"},
        {-2.5, 0, "-3"},
        {-0.4, 0, "-0"},
        {0.005, 2, "0.01"},
        {0.0049, 2, "0.00"},
        {0.0, 2, "0.00"},
        {999999.5, 0, "1000000"},
        // Exactly halfway at the 17th digit: an exact rounding would give ...247.2.
        {2251799813685247.25, 1, "2251799813685247.3"},
        {1e-300, 2, "0.00"},
        {123.456, 5, "123.45600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[64];
        EXPECT_STREQ(FormatNumber(buffer, c.value, c.decimals, false, false), c.text);
    }
}

TEST(FormatNumber, LongResultsAreTheWholeRoundedValue) {
    // 17 significant digits followed by 183 zeros make the 200 digits before the point.
    const std::string expected = "99999999999999997" + std::string(183, '0') + ".00";
    EXPECT_EQ(FormatNumberText(1e200, 2, false, false), expected);
    // FormatNumber writes into the caller's buffer, which must hold the whole text and its
    // terminator; 64 characters would not do here.
    std::vector<char> buffer(expected.size() + 1);
    EXPECT_EQ(std::string(FormatNumber(buffer.data(), 1e200, 2, false, false)), expected);
}

// The first flag selects the regional separator, the second grouping. Grouping has no effect
// without the first: false with true still gives "1234.50".
TEST(FormatNumber, RegionalSeparatorAndGroupingOnACommaLocale) {
    const RegionalSeparator comma(",");
    char buffer[64];
    EXPECT_STREQ(FormatNumber(buffer, 1234.5, 2, false, false), "1234.50");
    EXPECT_STREQ(FormatNumber(buffer, 1234.5, 2, false, true), "1234.50");
    EXPECT_STREQ(FormatNumber(buffer, 1234.5, 2, true, false), "1234,50");
    EXPECT_STREQ(FormatNumber(buffer, 1234.5, 2, true, true), "1.234,50");
    EXPECT_STREQ(FormatNumber(buffer, 1234.5, 0, true, false), "1235");
    EXPECT_STREQ(FormatNumber(buffer, 1234.5, 0, true, true), "1.235");
    EXPECT_STREQ(FormatNumber(buffer, -1234567.891, 2, true, true), "-1.234.567,89");
}

// The grouping character is the counterpart of the decimal one, so a decimal dot groups with
// commas.
TEST(FormatNumber, DotLocaleGroupsWithCommas) {
    const RegionalSeparator dot(".");
    EXPECT_EQ(FormatNumberText(1234567.5, 2, true, true), "1,234,567.50");
    EXPECT_EQ(FormatNumberText(1234.5, 2, true, false), "1234.50");
}

// The three steps depend on their order. An empty separator falls back to the dot and is not
// remembered, so the next call looks again.
TEST(FormatNumber, SeparatorIsKeptForTheRunButReadAgainWhileEmpty) {
    const RegionalSeparator none("");
    EXPECT_EQ(FormatNumberText(1.5, 1, true, false), "1.5");

    // ForgetRegionalDecimalSeparator is left out on purpose, here and below: the comma is picked
    // up because nothing was remembered yet.
    platform::IntlValues values;
    values.decimal = ",";
    platform::OverrideIntlValuesForTesting(&values);
    EXPECT_EQ(FormatNumberText(1.5, 1, true, false), "1,5");

    // The comma is remembered by now, so the semicolon goes unnoticed.
    values.decimal = ";";
    platform::OverrideIntlValuesForTesting(&values);
    EXPECT_EQ(FormatNumberText(1.5, 1, true, false), "1,5");
}

// Only the part before the first comma is regrouped, after outer blanks and old dots are removed:
// "12.34.567" becomes 1234567, then "1.234.567". A leading sign is not counted, so "-123" gets no
// dot. Letters count like digits, and by character: the four umlaut letters take eight bytes but
// get one dot.
TEST(GroupThousands, Examples) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1234", "1.234"},
        {"123456", "123.456"},
        {"1234567,5", "1.234.567,5"},
        {"12,75", "12,75"},
        {"123", "123"},
        {"1", "1"},
        {"", ""},
        {"   1234 \t", "1.234"},
        {"   ", ""},
        {"123,", "123,"},
        {"1234,", "1234,"},
        {"-1234", "-1.234"},
        {"-123", "-123"},
        {"+123456,25", "+123.456,25"},
        {"1.234", "1.234"},
        {"12.34.567", "1.234.567"},
        {",5", ",5"},
        {"-,5", "-,5"},
        {",.234,56", ",.234,56"},
        {"-", "-"},
        {"-0001234,5", "-0.001.234,5"},
        {"1234567890,25", "1.234.567.890,25"},
        {"+1234", "+1.234"},
        {"12a345", "12a.345"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xC3\xA4.\xC3\xB6\xC3\xBC\xC3\x9F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // GroupThousands changes its argument in place, so each row needs its own CString.
        CString text(c.in);
        GroupThousands(text);
        EXPECT_EQ(text.str(), c.out);
    }
}

// With a German process locale, the C library's own conversions would stop "1.5" at the dot and
// write "1234,50".
TEST(ReadNumberFromWindow, IgnoresTheProcessLocale) {
    const fixtures::TemporaryLocale german("de_DE");
    if (!german.Loaded()) GTEST_SKIP() << "no German locale can be built here";
    WindowText window;
    EXPECT_EQ(window.Read("1.234,56", 2, true), 1234.56);
    EXPECT_EQ(window.Read("1.5", 2, false), 1.5);
    EXPECT_EQ(FormatNumberText(1234.5, 2, false, false), "1234.50");
}

}  // namespace

// The report, its files and the clipboard read a field's text as the window
// does: only the first 127 bytes count, and a character is never split.
TEST(ReadNumberFromFieldText, ReadsWhatTheWindowReads) {
    WindowText window;
    // 126 zeros and "12": the window sees the zeros and one "1".
    const std::string zeros = std::string(126, '0') + "12";
    const std::string umlauts = std::string(126, '1') + "\xC3\xA4" + "5";  // the ä takes bytes 127 and 128
    // Shows whether the cut comes before the dots are removed. Cut first, 85 zeros remain after
    // the 2 and the value is 1.2e86; with the dots removed first, all 100 would count and give
    // 1.2e101.
    const std::string grouped = "1" + std::string(40, '.') + "2" + std::string(100, '0');
    for (const std::string& text : {zeros, umlauts, grouped, std::string("8,75"), std::string(300, '9')}) {
        for (const int decimals : {0, 2}) {
            SCOPED_TRACE(text.substr(0, 30) + " at " + std::to_string(decimals));
            EXPECT_EQ(ReadNumberFromFieldText(text, decimals, true), window.Read(text.c_str(), decimals, true));
        }
    }
    EXPECT_EQ(ReadNumberFromFieldText(zeros, 0, true), 1);
    EXPECT_DOUBLE_EQ(ReadNumberFromFieldText(umlauts, 0, true), 1.1111111111111111e125);
}

// A number is exact when the whole text is a plain number and rounding leaves it unchanged: "8,00"
// at 0 decimals is, "8,75" is not. Outer blanks and grouping dots are allowed, but "1e3", ",5" and
// "5," are not exact although they have a value. 127 sevens just fit; one byte more is cut and no
// longer exact.
TEST(ReadFieldNumber, ExactOnlyWhereTheTextIsTheNumberComputedWith) {
    const struct {
        std::string text;
        int decimals;
        double value;
        bool exact;
    } cases[] = {
        {"9", 0, 9, true},
        {" 1.234 ", 0, 1234, true},
        {"-20", 0, -20, true},
        {"8,75", 0, 9, false},
        {"8,75", 2, 8.75, true},
        {"8,00", 0, 8, true},
        {"11.261.834,28", 0, 11261834, false},
        {"12abc", 0, 12, false},
        {"1e3", 0, 1000, false},
        {"", 0, 0, false},
        {"abc", 0, 0, false},
        {",5", 2, 0.5, false},
        {"5,", 0, 5, false},
        {std::string(126, '0') + "12", 0, 1, false},
        {std::string(127, '7'), 0, 7.7777777777777777e126, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        const FieldNumber number = ReadFieldNumber(c.text, c.decimals);
        EXPECT_DOUBLE_EQ(number.value, c.value);
        EXPECT_EQ(number.exact, c.exact);
    }
}
