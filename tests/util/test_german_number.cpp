// Numbers written for a German reader: the program's rounding, a comma before
// the decimals and dots between thousands.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "util/NumberFormat.h"

namespace {

TEST(GermanNumber, RoundsAndGroupsAsAGermanReaderExpects) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5, 2, "1.234,50"},
        {12.0, 1, "12,0"},
        {100.0, 0, "100"},
        {1000.0, 0, "1.000"},
        {123456.0, 0, "123.456"},
        {-1234567.891, 2, "-1.234.567,89"},
        // Halves away from zero, also where the double lies just below the half.
        {0.125, 2, "0,13"},
        {1.115, 2, "1,12"},
        {0.005, 2, "0,01"},
        // 999.99500000000000454...
        {999.995, 2, "1.000,00"},
        {1234.5, 0, "1.235"},
        {1234.5, -1, "1.235"},
        // What rounds to zero has no sign.
        {-0.004, 2, "0,00"},
        {-0.0, 2, "0,00"},
        {-0.4, 0, "0"},
        {-0.005, 2, "-0,01"},
        // From 10^15 on, 15 digits and zeros.
        {1e15, 2, "1.000.000.000.000.000,00"},
        {98765429999999991808.0, 0, "98.765.430.000.000.000.000"},
        {-2.5e20, 1, "-250.000.000.000.000.000.000,0"},
        {999999999999999.875, 2, "999.999.999.999.999,88"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(GermanNumber(c.value, c.decimals).str(), c.text);
    }
}

TEST(GermanNumber, WhatIsNotAFiniteNumberIsNamed) {
    EXPECT_EQ(GermanNumber(std::numeric_limits<double>::quiet_NaN(), 2).str(), "nicht berechenbar");
    EXPECT_EQ(GermanNumber(std::numeric_limits<double>::infinity(), 0).str(), "nicht berechenbar");
    EXPECT_EQ(GermanNumber(-std::numeric_limits<double>::infinity(), 2).str(), "nicht berechenbar");
}

}  // namespace
