// The names of the calculator's inputs as the main dialog labels them, for
// every place that names them (the dialog, the report, its files).
#pragma once

namespace input_labels {
inline constexpr const char* kPrice = "Verkaufspreis/Stück:";
inline constexpr const char* kCost = "Kosten/Stück:";
inline constexpr const char* kFixedCosts = "Fixkosten:";
inline constexpr const char* kPriceChange = "Preisänderung/Prozent:";
// The planning window's two fields.
inline constexpr const char* kPlanQuantity = "Planmenge (Stück):";
inline constexpr const char* kTargetProfit = "Zielgewinn:";
inline constexpr const char* kDisclaimer = "Alle Angaben ohne Gewährleistung.";
}  // namespace input_labels
