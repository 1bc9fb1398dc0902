// The layer's formatted printing: "%f" rounds as the described runtime does
// (17 significant digits first, then halves away from zero), every other
// conversion is the C library's, and the decimal point is always '.'.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/CString.h"
#include "tests/support/TemporaryLocale.h"

namespace {

// The table's formats are data, as a caller's would be; some take no arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
template <class... Args>
std::string Formatted(const char* format, Args... args) {
    CString text;
    text.Format(format, args...);
    return text.str();
}
#pragma GCC diagnostic pop

TEST(FormatText, FixedPointRoundsHalvesAwayFromZeroAfterSeventeenDigits) {
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        // Exact halves, which glibc rounds to even.
        {"%.2f", 0.125, "0.13"},
        {"%.2f", -0.125, "-0.13"},
        {"%.2f", 53.125, "53.13"},
        {"%.2f", 290.625, "290.63"},
        {"%.0f", 0.5, "1"},
        {"%.0f", 2.5, "3"},
        {"%.1f", 0.25, "0.3"},
        // 1.115 is 1.1149999999999999911... whose 17 digits 1.1150000000000000 end in 5.
        {"%.2f", 1.115, "1.12"},
        // 2.675 is 2.67499999999999982236431605997495353221893310546875: 17 digits 2.6749999999999998.
        {"%.2f", 2.675, "2.67"},
        {"%.2f", 99.995, "100.00"},
        {"%.2f", 0.0049, "0.00"},
        {"%.2f", 33.333333333333336, "33.33"},
        {"%f", 1.5, "1.500000"},
        {"%.3f", 1e-300, "0.000"},
        {"%.2f", -0.0, "-0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.text);
        EXPECT_EQ(Formatted(c.format, c.value), c.text);
    }
}

TEST(FormatText, FixedPointFlagsWidthAndStarArguments) {
    EXPECT_EQ(Formatted("[%8.2f]", 0.125), "[    0.13]");
    EXPECT_EQ(Formatted("[%-8.2f]", 0.125), "[0.13    ]");
    EXPECT_EQ(Formatted("[%08.2f]", -1.5), "[-0001.50]");
    EXPECT_EQ(Formatted("[%+.1f]", 0.25), "[+0.3]");
    EXPECT_EQ(Formatted("[% .0f]", 2.5), "[ 3]");
    EXPECT_EQ(Formatted("[%#.0f]", 2.5), "[3.]");
    EXPECT_EQ(Formatted("[%*.*f]", 7, 2, 0.125), "[   0.13]");
    EXPECT_EQ(Formatted("[%*.*f]", -7, 2, 0.125), "[0.13   ]");
    EXPECT_EQ(Formatted("[%.*f]", -1, 0.5), "[0.500000]");  // a negative precision counts as none
    EXPECT_EQ(Formatted("[%Lf]", 0.5L), "[0.500000]");
    EXPECT_EQ(Formatted("[%5.1f]", -INFINITY), "[ -inf]");
    EXPECT_EQ(Formatted("[%F]", INFINITY), "[INF]");
    EXPECT_EQ(Formatted("[%08.2f]", NAN), "[     nan]");
}

TEST(FormatText, OtherConversionsAreTheCLibrarys) {
    EXPECT_EQ(Formatted("Data Series %d", 7), "Data Series 7");
    EXPECT_EQ(Formatted("%ds'", -3), "-3s'");
    EXPECT_EQ(Formatted("%lld|%u|%x|%05d|%c|%%|%s|%-4s|", -5LL, 42u, 255u, 12, 'Q', "ä", "ab"),
              "-5|42|ff|00012|Q|%|ä|ab  |");
    EXPECT_EQ(Formatted("%zu %ld %hd", static_cast<size_t>(9), -7L, static_cast<short>(3)), "9 -7 3");
    EXPECT_EQ(Formatted("%g %g %g %g", 0.0, 836.66666666666663, 1673.3333333333333, 2510.0), "0 836.667 1673.33 2510");
    EXPECT_EQ(Formatted("%g", 12345678.0), "1.23457e+07");
    EXPECT_EQ(Formatted("%.3e", 0.125), "1.250e-01");
    // Arguments after a fixed-point conversion are still taken in order.
    EXPECT_EQ(Formatted("%s %.2f %d %.1f %s", "a", 0.125, 3, 0.25, "z"), "a 0.13 3 0.3 z");
    EXPECT_EQ(Formatted("%d%n|", 5, static_cast<int*>(nullptr)), "5|");
    EXPECT_EQ(Formatted("no conversion"), "no conversion");
    EXPECT_EQ(Formatted("trailing %"), "trailing ");
}

TEST(FormatText, LongFixedPointTexts) {
    // 1e200 is 99999999999999996973...: 17 digits 99999999999999997, then zeros.
    EXPECT_EQ(Formatted("%.2f", 1e200), "99999999999999997" + std::string(183, '0') + ".00");
    const std::string many = Formatted("%.400f", 0.5);
    EXPECT_EQ(many.size(), 402u);
    EXPECT_EQ(many.substr(0, 6), "0.5000");
}

TEST(FormatText, TheDecimalPointIsAlwaysADot) {
    const fixtures::TemporaryLocale german("de_DE");
    if (!german.Loaded()) GTEST_SKIP() << "no German locale can be built here";
    EXPECT_EQ(Formatted("%.2f %g %.1e", 0.125, 836.66666666666663, 2.5), "0.13 836.667 2.5e+00");
}

}  // namespace
