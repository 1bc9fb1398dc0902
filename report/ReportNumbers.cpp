/*
 * Formats with a decimal point first and swaps it for a comma before grouping; in the other order
 * the thousands dots would turn into commas too.
 */
#include "report/ReportNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "util/NumberFormat.h"

CString GermanNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "nicht berechenbar";
    // The program's own conversion ("%.2f" for 2 decimals), then the German separators.
    std::string text = FormatNumberText(value, decimals, false, false);
    // With 2 decimals, -0.001 gives "-0.00" and ends as "0,00".
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', ',');
    CString german(std::move(text));
    GroupThousands(german);
    return german;
}
