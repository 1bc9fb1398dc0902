// The exact amounts against values worked out by hand: the bakery's
// break-even, ties at exactly half a cent either side of zero, floors and
// ceilings at 50.000 € and 10^14 €, and amounts far beyond a double's cents.
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/ExactAmount.h"

// Failures show the number, not the bytes that hold it.
void PrintTo(const ExactAmount& amount, std::ostream* out) {
    *out << amount.DecimalText(6, ExactRounding::HalfAwayFromZero);
}

namespace {

ExactAmount Decimal(const char* text) {
    const std::optional<ExactAmount> amount = ExactAmount::FromDecimalText(text);
    EXPECT_TRUE(amount.has_value()) << text;
    return amount.value_or(ExactAmount());
}

constexpr ExactRounding kNearest = ExactRounding::HalfAwayFromZero;
constexpr ExactRounding kUp = ExactRounding::Up;
constexpr ExactRounding kDown = ExactRounding::Down;

struct RoundingCase {
    const char* name;
    ExactAmount value;
    int decimals;
    ExactRounding rounding;
    const char* expected;
};

TEST(ExactAmount, RoundsOnceInTheDirectionAsked) {
    const ExactAmount third = ExactAmount(1) / 3;
    const std::vector<RoundingCase> cases = {
        // 48.000 / (3,20 - 1,10) = 22.857,142857...
        {"bakery break-even", Decimal("48000") / (Decimal("3.20") - Decimal("1.10")), 2, kNearest, "22857.14"},
        {"bakery whole pieces", Decimal("48000") / (Decimal("3.20") - Decimal("1.10")), 0, kUp, "22858"},
        // (48.000 + 10.000) / 2,10 = 27.619,047...: 27.620 whole pieces.
        {"bakery target pieces", Decimal("58000") / Decimal("2.10"), 0, kUp, "27620"},
        {"half a cent up", Decimal("0.125"), 2, kNearest, "0.13"},
        {"half a cent below zero", Decimal("-0.125"), 2, kNearest, "-0.13"},
        {"-0,135 away from zero", Decimal("-0.135"), 2, kNearest, "-0.14"},
        // As a double 2,675 lies below the half; as a decimal it is the half.
        {"2,675 exactly", Decimal("2.675"), 2, kNearest, "2.68"},
        {"just below the half", Decimal("0.0049999"), 2, kNearest, "0.00"},
        {"small negative has no sign", Decimal("-0.004"), 2, kNearest, "0.00"},
        {"a third up", third, 2, kUp, "0.34"},
        {"a third down", third, 2, kDown, "0.33"},
        {"minus a third up", -third, 2, kUp, "-0.33"},
        {"minus a third down", -third, 2, kDown, "-0.34"},
        // 50.000 + 1/3: the floor that still holds is 50.000,34, the ceiling 49.999,66 below 50.000.
        {"floor at 50.000", Decimal("50000") + third, 2, kUp, "50000.34"},
        {"ceiling at 60.000", Decimal("60000") - third, 2, kDown, "59999.66"},
        {"a cent stays up", Decimal("50000.34"), 2, kUp, "50000.34"},
        {"a cent stays down", Decimal("59999.66"), 2, kDown, "59999.66"},
        {"floor at 10^14", ExactAmount::PowerOfTen(14) + third, 2, kUp, "100000000000000.34"},
        {"ceiling at 10^14", ExactAmount::PowerOfTen(14) - third, 2, kDown, "99999999999999.66"},
        // 90.000.000.000.000 plus 10 %: a double misses the cents here.
        {"+10 % at 9 * 10^13", Decimal("90000000000000") * Decimal("1.1"), 2, kNearest, "99000000000000.00"},
        {"carry into a new digit", Decimal("99.995"), 2, kNearest, "100.00"},
        {"whole up of a whole number", Decimal("27620"), 0, kUp, "27620"},
        {"whole up below zero", Decimal("-3.5"), 0, kUp, "-3"},
        {"no decimals", Decimal("12.5"), 0, kNearest, "13"},
        {"zero", ExactAmount(), 2, kNearest, "0.00"},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.DecimalText(c.decimals, c.rounding), c.expected);
        EXPECT_EQ(c.value.Rounded(c.decimals, c.rounding), Decimal(c.expected));
    }
}

TEST(ExactAmount, ReadsPlainDecimalsOnly) {
    EXPECT_EQ(Decimal("3.20"), ExactAmount(16) / 5);
    EXPECT_EQ(Decimal("+1.5"), ExactAmount(3) / 2);
    EXPECT_EQ(Decimal("-0.125"), ExactAmount(-1) / 8);
    EXPECT_EQ(Decimal(".5"), ExactAmount(1) / 2);
    EXPECT_EQ(Decimal("007"), ExactAmount(7));
    for (const char* text : {"", "-", ".", "1.", "1e3", "1,5", "--1", "abc", "1.2.3", " 1", "1 "})
        EXPECT_FALSE(ExactAmount::FromDecimalText(text).has_value()) << text;
}

TEST(ExactAmount, ReadNumbersAreTheDecimalsReadingRoundsTo) {
    // What a field read with 2 places gives, taken as the decimal, not as the double.
    EXPECT_EQ(ExactAmount::FromReadNumber(3.2, 2), ExactAmount(16) / 5);
    EXPECT_NE(ExactAmount::FromDouble(3.2), ExactAmount(16) / 5);
    EXPECT_EQ(ExactAmount::FromReadNumber(1250.6, 2), Decimal("1250.60"));
    EXPECT_EQ(ExactAmount::FromReadNumber(12.5, 0), ExactAmount(13));
    EXPECT_EQ(ExactAmount::FromReadNumber(-0.0, 0), ExactAmount());
    EXPECT_EQ(ExactAmount::FromReadNumber(1e15, 2), ExactAmount::PowerOfTen(15));
    EXPECT_EQ(ExactAmount::FromReadNumber(std::numeric_limits<double>::infinity(), 2), ExactAmount());
}

TEST(ExactAmount, DoublesAreTakenAtTheirBinaryValue) {
    EXPECT_EQ(ExactAmount::FromDouble(0.5), ExactAmount(1) / 2);
    EXPECT_EQ(ExactAmount::FromDouble(-48000), ExactAmount(-48000));
    // 0,1 as a double is 0,1000000000000000055511151231257827...
    EXPECT_EQ(ExactAmount::FromDouble(0.1).DecimalText(20, kNearest), "0.10000000000000000555");
    // The smallest subnormal: 2^-1074 = 1 / (2^1023 * 2^51).
    EXPECT_EQ(ExactAmount::FromDouble(0x1p-1074) * ExactAmount::FromDouble(0x1p1023) * ExactAmount::FromDouble(0x1p51),
              ExactAmount(1));
    EXPECT_EQ(ExactAmount::FromDouble(1e300).ToDouble(), 1e300);
}

TEST(ExactAmount, KeepsHugeAndTinyValuesWhole) {
    const ExactAmount huge = ExactAmount::PowerOfTen(306);
    // Beyond the double range on the way, and back.
    EXPECT_EQ(huge * huge / huge, huge);
    EXPECT_EQ((huge * huge).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((huge + Decimal("0.01")).DecimalText(2, kNearest), "1" + std::string(306, '0') + ".01");
    const ExactAmount tiny = ExactAmount::PowerOfTen(-30);
    EXPECT_EQ(tiny.DecimalText(2, kUp), "0.01");
    EXPECT_EQ(tiny.DecimalText(2, kDown), "0.00");
    EXPECT_EQ((-tiny).DecimalText(2, kDown), "-0.01");
    EXPECT_GT(tiny, ExactAmount());
}

TEST(ExactAmount, ComparesAndKeepsSigns) {
    const ExactAmount third = ExactAmount(1) / 3;
    EXPECT_LT(third, Decimal("0.34"));
    EXPECT_GT(third, Decimal("0.33"));
    EXPECT_EQ(third * 3, ExactAmount(1));
    EXPECT_EQ((-third).Sign(), -1);
    EXPECT_EQ(ExactAmount().Sign(), 0);
    EXPECT_TRUE((third - third).IsZero());
    EXPECT_EQ((-third).Abs(), third);
    EXPECT_EQ(Decimal("-7.25").Abs(), Decimal("7.25"));
    // 160.000 / 7 as the nearest double, as IEEE division of the two gives it.
    EXPECT_EQ((ExactAmount(160000) / 7).ToDouble(), 160000.0 / 7.0);
}

}  // namespace
