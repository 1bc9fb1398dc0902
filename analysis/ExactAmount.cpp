#include "analysis/ExactAmount.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <new>
#include <utility>

#include "platform/core/FixedPoint.h"

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

struct ExactAmount::Value {
    cpp_rational number;
};

namespace {

cpp_int PowerOfTenInt(int exponent) {
    cpp_int power = 1;
    // Squaring would be quicker for large exponents; amounts have few digits.
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// floor(numerator / denominator) for a denominator above 0.
cpp_int FloorDivide(const cpp_int& numerator, const cpp_int& denominator) {
    cpp_int quotient, remainder;
    boost::multiprecision::divide_qr(numerator, denominator, quotient, remainder);
    // For -7 / 2 the division gives quotient -3 and remainder -1, and the step down makes it -4. A
    // remainder of 0 means the quotient is already exact.
    if (remainder < 0) --quotient;  // divide_qr truncates toward zero
    return quotient;
}

// The value times 10^decimals, rounded to a whole number.
cpp_int ScaledRounded(const cpp_rational& value, int decimals, ExactRounding rounding) {
    // 12.341 at 2 decimals becomes 1234.1; the cases below choose the whole number next to it, and
    // the caller puts the decimal point back.
    const cpp_rational scaled = value * cpp_rational(PowerOfTenInt(decimals < 0 ? 0 : decimals));
    const cpp_int numerator = boost::multiprecision::numerator(scaled);
    const cpp_int denominator = boost::multiprecision::denominator(scaled);
    switch (rounding) {
    case ExactRounding::Down: return FloorDivide(numerator, denominator);
    // A ceiling is the negated floor of the negated value: -1234.1 goes down to -1235, which gives
    // 1235.
    case ExactRounding::Up: return -FloorDivide(-numerator, denominator);
    case ExactRounding::HalfAwayFromZero: break;
    }
    // floor(|x| + 1/2) with the sign put back.
    const cpp_int magnitude = FloorDivide(2 * abs(numerator) + denominator, 2 * denominator);
    // Working on the magnitude makes halves go away from zero on both sides. For -0.125 at 2
    // decimals the scaled value is -25/2, the magnitude (50 + 2) / 4 = 13 and the result -13.
    return numerator < 0 ? cpp_int(-magnitude) : magnitude;
}

}  // namespace

ExactAmount::ExactAmount() {
    // The header cannot see the size of Value, so its storage is a fixed guess checked here. If
    // the build stops on this line, m_storage has to grow.
    static_assert(sizeof(Value) <= sizeof(m_storage) && alignof(Value) <= 16, "the storage holds the rational");
    new (m_storage) Value();
}

ExactAmount::ExactAmount(long long whole) { new (m_storage) Value{cpp_rational(whole)}; }

ExactAmount::ExactAmount(const ExactAmount& other) { new (m_storage) Value(other.Get()); }

// The source keeps a live Value after the move, which its own destructor still has to end.
ExactAmount::ExactAmount(ExactAmount&& other) noexcept { new (m_storage) Value(std::move(other.Get())); }

ExactAmount& ExactAmount::operator=(const ExactAmount& other) {
    if (this != &other) Get() = other.Get();
    return *this;
}

ExactAmount& ExactAmount::operator=(ExactAmount&& other) noexcept {
    Get() = std::move(other.Get());
    return *this;
}

ExactAmount::~ExactAmount() { Get().~Value(); }

// The bytes were declared as std::byte, so std::launder is needed to get a valid pointer to the
// Value created in them.
ExactAmount::Value& ExactAmount::Get() { return *std::launder(reinterpret_cast<Value*>(m_storage)); }

const ExactAmount::Value& ExactAmount::Get() const { return *std::launder(reinterpret_cast<const Value*>(m_storage)); }

// Collects all digits as one integer and divides by a power of ten for the places after the point:
// "-12.50" becomes -1250/100. Empty text, a lone sign and "5." give none, while ".5" is accepted.
std::optional<ExactAmount> ExactAmount::FromDecimalText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    cpp_int digits = 0;
    for (const std::string_view part : {whole, fraction})
        for (const char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            digits = digits * 10 + (c - '0');
        }
    ExactAmount amount;
    amount.Get().number =
        cpp_rational(negative ? cpp_int(-digits) : digits, PowerOfTenInt(static_cast<int>(fraction.size())));
    return amount;
}

ExactAmount ExactAmount::FromReadNumber(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    // Text that does not parse as a plain decimal also ends as 0.
    return FromDecimalText(platform::FixedPointText(value, decimals)).value_or(ExactAmount());
}

ExactAmount ExactAmount::FromDouble(double value) {
    if (!std::isfinite(value)) return {};
    int exponent = 0;
    // 53 bits of mantissa as a whole number, then the power of two.
    const double mantissa = std::frexp(value, &exponent);
    // The mantissa is below 1 in magnitude and has at most 53 bits, so the product is whole and
    // fits a long long. For 0.5 it is 2^52 with exponent -53 after the next line, and 2^52 / 2^53
    // is 1/2 again.
    const auto whole = static_cast<long long>(std::ldexp(mantissa, 53));
    exponent -= 53;
    ExactAmount amount;
    cpp_int power = 1;
    // Shifting 1 gives the power of two for the exponent's magnitude; its sign decides between
    // dividing and multiplying.
    power <<= (exponent < 0 ? -exponent : exponent);
    amount.Get().number = exponent < 0 ? cpp_rational(cpp_int(whole), power) : cpp_rational(cpp_int(whole) * power);
    return amount;
}

ExactAmount ExactAmount::PowerOfTen(int exponent) {
    ExactAmount amount;
    amount.Get().number =
        exponent < 0 ? cpp_rational(cpp_int(1), PowerOfTenInt(-exponent)) : cpp_rational(PowerOfTenInt(exponent));
    return amount;
}

ExactAmount& ExactAmount::operator+=(const ExactAmount& other) {
    Get().number += other.Get().number;
    return *this;
}

ExactAmount& ExactAmount::operator-=(const ExactAmount& other) {
    Get().number -= other.Get().number;
    return *this;
}

ExactAmount& ExactAmount::operator*=(const ExactAmount& other) {
    Get().number *= other.Get().number;
    return *this;
}

ExactAmount& ExactAmount::operator/=(const ExactAmount& other) {
    Get().number /= other.Get().number;
    return *this;
}

ExactAmount ExactAmount::operator-() const {
    ExactAmount negated;
    negated.Get().number = -Get().number;
    return negated;
}

bool operator==(const ExactAmount& a, const ExactAmount& b) { return a.Get().number == b.Get().number; }

// A strong ordering is possible because, unlike with doubles, no NaN exists and any two amounts
// can be compared.
std::strong_ordering operator<=>(const ExactAmount& a, const ExactAmount& b) {
    const int order = a.Get().number.compare(b.Get().number);
    return order < 0   ? std::strong_ordering::less
           : order > 0 ? std::strong_ordering::greater
                       : std::strong_ordering::equal;
}

int ExactAmount::Sign() const { return Get().number.sign(); }

ExactAmount ExactAmount::Abs() const { return Sign() < 0 ? -*this : *this; }

ExactAmount ExactAmount::Rounded(int decimals, ExactRounding rounding) const {
    // Both ScaledRounded and the divisor must use the same number of places, or the result would
    // be off by a power of ten.
    if (decimals < 0) decimals = 0;
    ExactAmount rounded;
    rounded.Get().number = cpp_rational(ScaledRounded(Get().number, decimals, rounding), PowerOfTenInt(decimals));
    return rounded;
}

std::string ExactAmount::DecimalText(int decimals, ExactRounding rounding) const {
    if (decimals < 0) decimals = 0;
    const cpp_int scaled = ScaledRounded(Get().number, decimals, rounding);
    std::string digits = cpp_int(abs(scaled)).str();
    const auto places = static_cast<size_t>(decimals);
    // Ensures a digit before the point: 0.05 at 2 places is 5, padded to "005" and then split into
    // "0.05".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, 1, '.');
    // Tests the rounded number, so -0.001 at 2 places gives "0.00" without a sign. The sign comes
    // last because the padding above counts digits only.
    if (scaled < 0) digits.insert(0, 1, '-');
    return digits;
}

double ExactAmount::ToDouble() const { return Get().number.convert_to<double>(); }
