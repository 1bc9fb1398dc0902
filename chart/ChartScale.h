// Steps of the line chart's scale that the window's and the paper's labels share.
#pragma once

#include <algorithm>
#include <cmath>

namespace chart_scale {

// a × pixels / range, multiplying first; if that overflows, dividing first.
inline double Scale(double a, double pixels, double range) {
    const double scaled = a * pixels / range;
    return std::isfinite(scaled) ? scaled : pixels * (a / range);
}

inline bool HasExtent(double range) { return range > 0 && std::isfinite(range); }

// With more intervals than pixels, labels and grid lines would merge into a
// solid band and the loop could run for billions of steps: draw at most one
// per pixel.
inline long long StrideFor(long long intervals, long long pixels) {
    const long long room = std::max(1LL, pixels);
    return intervals > room ? (intervals + room - 1) / room : 1;
}

}  // namespace chart_scale
