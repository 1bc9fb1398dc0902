// The fixed-point conversion: 17 significant digits rounded half up from the
// exact value, then cut to the decimals the same way.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/FixedPoint.h"

namespace {

using platform::ExactFixedPointText;
using platform::FixedPointText;

struct Case {
    double value;
    int decimals;
    std::string text;
};

const Case kHandWorked[] = {
    // An exact half goes away from zero.
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {0.5, 0, "1"},
    // 1.1149999999999999911...: the 17 digits 1.1150000000000000 end in 5.
    {1.115, 2, "1.12"},
    // 9.9949999999999992184...: 17 digits 9.9949999999999992.
    {9.995, 2, "9.99"},
    // 2^-25 is exactly 2.98023223876953125e-8: the 18th digit is a 5 with
    // nothing after it, so the 17 digits end in ...313 (glibc: ...312).
    {0x1p-25, 24, "0.000000029802322387695313"},
    {0x1p-25, 23, "0.00000002980232238769531"},
    // Just below and just above 0.125: 0.12499999999999998612... and
    // 0.12500000000000002775...
    {0.125 - 0x1p-56, 2, "0.12"},
    {0.125 + 0x1p-55, 2, "0.13"},
    // 1.2284223076219491499472...: its 19 digits read ...9150, and the exact
    // value lies below the half.
    {1.2284223076219491, 16, "1.2284223076219491"},
    // 5.6029613358395220501506...: 19 digits ...2050, the exact value above the half.
    {5.602961335839522, 16, "5.6029613358395221"},
    // 1e15 - 0.005 is the double 1e15.
    {1e15 - 0.005, 2, "1000000000000000.00"},
    // 1e300 is 1.00000000000000005250476...e300: the 17 digits round up.
    {1e300, 0, "10000000000000001" + std::string(284, '0')},
    {1e300, 1, "10000000000000001" + std::string(284, '0') + ".0"},
    // The smallest double, 4.9406564584124654417...e-324.
    {5e-324, 330, "0." + std::string(323, '0') + "4940656"},
    {5e-324, 2, "0.00"},
    {-5e-324, 2, "-0.00"},
    {-0.0, 2, "-0.00"},
    {0.0, 0, "0"},
    {99.995, 2, "100.00"},
    {0.96, 0, "1"},
    {1234567.891, -3, "1234568"},
    {std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
    {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    {std::numeric_limits<double>::infinity(), 0, "inf"},
};

TEST(FixedPointText, HandWorkedRoundings) {
    for (const Case& c : kHandWorked) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(FixedPointText(c.value, c.decimals), c.text);
        EXPECT_EQ(ExactFixedPointText(c.value, c.decimals), c.text);
    }
}

// Random bit patterns reach every exponent, subnormals included.
TEST(FixedPointText, AgreesWithTheExactExpansionOnRandomBitPatterns) {
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> decimals(0, 20);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        const int places = decimals(random);
        ASSERT_EQ(FixedPointText(value, places), ExactFixedPointText(value, places))
            << std::hexfloat << value << " with " << places << " decimals";
    }
}

// Short decimals and binary fractions lie on or next to halves far more often
// than random bits do.
TEST(FixedPointText, AgreesWithTheExactExpansionOnShortDecimalsAndBinaryFractions) {
    std::mt19937_64 random(125);
    std::uniform_int_distribution<std::int64_t> mantissa(0, 99999999999999999);
    std::uniform_int_distribution<int> power(-30, 30);
    std::uniform_int_distribution<int> binaryPower(-80, 80);
    std::uniform_int_distribution<int> decimals(0, 20);
    for (int i = 0; i < 100000; ++i) {
        const auto digits = static_cast<double>(mantissa(random) >> (i % 40));
        const double decimal = digits * std::pow(10.0, power(random));
        const double binary = std::ldexp(digits, binaryPower(random));
        const double half = std::ldexp(static_cast<double>(mantissa(random) % 100000) + 0.5, -(i % 12));
        for (const double value : {decimal, -decimal, binary, half}) {
            const int places = decimals(random);
            ASSERT_EQ(FixedPointText(value, places), ExactFixedPointText(value, places))
                << std::hexfloat << value << " with " << places << " decimals";
        }
    }
}

}  // namespace
