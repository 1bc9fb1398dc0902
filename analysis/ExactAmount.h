// An exact rational number for every figure the program computes itself:
// the amounts read from the fields are decimals with at most two places, and
// sums, products and quotients of them are kept without any rounding until a
// figure is shown. Only then is it rounded, once, in the direction its
// meaning asks for: amounts half away from zero to the cent, a floor up and
// a ceiling down so that the shown figure still keeps its promise, pieces up
// to whole pieces.
//
// The arithmetic is Boost.Multiprecision's cpp_rational, header-only and
// without GMP, so every platform the program is built for has it. Its type
// stays inside ExactAmount.cpp: callers see this class only.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class ExactRounding {
    HalfAwayFromZero,  // "kaufmännisch": 0,125 gives 0,13 and -0,125 gives -0,13
    Up,                // toward plus infinity: a floor that must still hold
    Down,              // toward minus infinity: a ceiling that must still hold
};

class ExactAmount {
public:
    ExactAmount();
    ExactAmount(long long whole);  // not explicit: 100 reads as an amount
    ExactAmount(const ExactAmount& other);
    ExactAmount(ExactAmount&& other) noexcept;
    ExactAmount& operator=(const ExactAmount& other);
    ExactAmount& operator=(ExactAmount&& other) noexcept;
    ~ExactAmount();

    // The number a plain decimal text stands for: an optional '-' or '+',
    // digits, optionally '.' and more digits ("1234.50", "-0.125"). None for
    // anything else.
    static std::optional<ExactAmount> FromDecimalText(std::string_view text);
    // The decimal that a number read with `decimals` places stands for: the
    // fixed-point text reading rounds through, taken exactly (3.2 read with 2
    // places is 320/100, not the double nearest to it). Not finite: 0.
    static ExactAmount FromReadNumber(double value, int decimals);
    // The exact binary value of a finite double; 0 for one that is not.
    static ExactAmount FromDouble(double value);
    static ExactAmount PowerOfTen(int exponent);

    ExactAmount& operator+=(const ExactAmount& other);
    ExactAmount& operator-=(const ExactAmount& other);
    ExactAmount& operator*=(const ExactAmount& other);
    // The divisor must not be 0: callers decide what a missing quotient means.
    ExactAmount& operator/=(const ExactAmount& other);
    friend ExactAmount operator+(ExactAmount a, const ExactAmount& b) { return a += b; }
    friend ExactAmount operator-(ExactAmount a, const ExactAmount& b) { return a -= b; }
    friend ExactAmount operator*(ExactAmount a, const ExactAmount& b) { return a *= b; }
    friend ExactAmount operator/(ExactAmount a, const ExactAmount& b) { return a /= b; }
    ExactAmount operator-() const;

    friend bool operator==(const ExactAmount& a, const ExactAmount& b);
    friend std::strong_ordering operator<=>(const ExactAmount& a, const ExactAmount& b);

    int Sign() const;  // -1, 0 or 1
    bool IsZero() const { return Sign() == 0; }
    ExactAmount Abs() const;

    // Rounded to `decimals` places (0 or more) in the given direction.
    ExactAmount Rounded(int decimals, ExactRounding rounding) const;
    // The smallest whole number not below the value.
    ExactAmount WholeUp() const { return Rounded(0, ExactRounding::Up); }
    // Rounded as Rounded does and written with exactly `decimals` places,
    // '.' as decimal point, '-' only where the rounded value is below 0:
    // "-1234.57", "0.00".
    std::string DecimalText(int decimals, ExactRounding rounding) const;
    // The double nearest to the value (infinite beyond the double range), for
    // drawing, never for a figure that is shown as a number.
    double ToDouble() const;

private:
    struct Value;
    Value& Get();
    const Value& Get() const;

    // cpp_rational itself, kept here so that no figure needs the heap for it.
    alignas(16) std::byte m_storage[64];
};
