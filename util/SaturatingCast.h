// Double-to-int conversions for pixel and axis arithmetic. A plain cast of a
// double outside the int range is undefined; these saturate instead, so a
// chart fed with 1e300 still gets coordinates, only clamped ones.
#pragma once

#include <cmath>
#include <limits>

// Truncates toward zero like a cast, but clamps to the int range; NaN gives 0.
inline int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    if (value >= kMax) return std::numeric_limits<int>::max();
    if (value <= kMin) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Narrows a 64-bit intermediate (products of coordinates) to the int range.
inline int ClampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Saturating int arithmetic for sums and products of coordinates that may sit
// at the ends of the int range after TruncateToInt.
inline int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }
inline int SaturatingSub(int a, int b) { return ClampToInt(static_cast<long long>(a) - b); }
inline int SaturatingMul(int a, int b) { return ClampToInt(static_cast<long long>(a) * b); }
