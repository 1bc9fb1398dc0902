// The runtime's fixed-point conversion ("%.Nf") as the described platform
// rounds it: the double is first written with 17 significant digits, rounded
// up when the first dropped digit of its exact value is 5 or more, and that
// digit string is then cut to N decimals the same way. Halves therefore go
// away from zero (0.125 gives 0.13), and a value whose 17-digit form ends in
// 5 rounds up even when the double lies just below the half (1.115 gives
// 1.12). glibc rounds the exact value, ties to even, and is not used for it.
#pragma once

#include <string>

namespace platform {

// '.' as decimal point whatever the locale; "-" for every negative value,
// negative zero included; "inf" and "nan" for what is not finite. Decimals
// below 0 count as 0.
std::string FixedPointText(double value, int decimals);
// The same text from the full decimal expansion of the value every time;
// FixedPointText falls back to it where a short print cannot decide.
std::string ExactFixedPointText(double value, int decimals);

}  // namespace platform
