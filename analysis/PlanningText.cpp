#include "analysis/PlanningText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "util/NumberFormat.h"

namespace {

// Beyond this a double no longer holds every cent; the figure would only
// pretend to be exact.
constexpr double kLargestShown = 1e15;
constexpr const char* kTooLargeToShow = "zu groß für eine genaue Angabe";

int DecimalsOf(FigureUnit unit) { return unit == FigureUnit::WholePieces ? 0 : 2; }

// Moves the value to the next step of 10^-decimals in the figure's direction.
// A value that lies on a step but missed it by the double's last bits stays
// there (1.1 * 100 is not quite 110).
double Directed(double value, int decimals, FigureRounding rounding) {
    if (rounding == FigureRounding::Nearest) return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) <= 1e-7 * std::max(1.0, std::fabs(scaled))) return nearest / scale;
    return (rounding == FigureRounding::Up ? std::ceil(scaled) : std::floor(scaled)) / scale;
}

const char* SuffixOf(FigureUnit unit) {
    switch (unit) {
    case FigureUnit::Euro: return " €";
    case FigureUnit::Pieces:
    case FigureUnit::WholePieces: return " Stück";
    case FigureUnit::Percent: return " %";
    case FigureUnit::Factor: return "";
    }
    return "";
}

}  // namespace

std::optional<ShownNumber> PlanningFigureNumber(const PlanningFigure& figure) {
    if (!figure.Known() || !std::isfinite(figure.value) || std::fabs(figure.value) >= kLargestShown)
        return std::nullopt;
    const int decimals = DecimalsOf(figure.unit);
    return ShownNumber{Directed(figure.value, decimals, figure.rounding), decimals};
}

const char* PlanningUnitName(FigureUnit unit) {
    const char* suffix = SuffixOf(unit);
    return *suffix ? suffix + 1 : suffix;
}

CString PlanningFigureText(const PlanningFigure& figure) {
    if (!figure.Known()) return figure.reason;
    if (!std::isfinite(figure.value)) return planning_reasons::kTooLarge;
    const std::optional<ShownNumber> number = PlanningFigureNumber(figure);
    if (!number) return kTooLargeToShow;
    return GermanNumber(number->value, number->decimals) + SuffixOf(figure.unit);
}

CString PercentChangeText(int percent) {
    // Nine of these on every keystroke: no format string to parse.
    return CString((percent > 0 ? "+" : "") + std::to_string(percent) + " %");
}

CString EuroText(double value) { return PlanningFigureText(PlanningFigure{value, nullptr, FigureUnit::Euro}); }
