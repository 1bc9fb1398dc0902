// The planning figures as a German reader expects them: "1.234,56 €",
// "12,50 %", "34 Stück", "2,67", or the sentence that stands in for a figure.
// Never inf, nan, a negative zero or a raw double.
#pragma once

#include <optional>

#include "analysis/PlanningFigures.h"
#include "platform/core/CString.h"

CString PlanningFigureText(const PlanningFigure& figure);
// The number PlanningFigureText writes, rounded as it rounds, with its
// decimals; none where the text is a sentence. For files that want the
// number apart from its unit (the CSV).
struct ShownNumber {
    double value = 0;
    int decimals = 2;
};
std::optional<ShownNumber> PlanningFigureNumber(const PlanningFigure& figure);
// The unit the text puts after the number: "€", "Stück", "%", or none.
const char* PlanningUnitName(FigureUnit unit);
// A price change of the sensitivity table: "-20 %", "0 %", "+5 %".
CString PercentChangeText(int percent);
// An amount for the tornado's labels, in the form of the figures above.
CString EuroText(double value);

// The result rows in the order the window, the report, the CSV and the
// clipboard show them, each with its name.
struct PlanningResultLine {
    const char* caption;
    PlanningFigure PlanningFigures::*figure;
};

inline constexpr PlanningResultLine kPlanningResultLines[] = {
    {"Mindestmenge (Break-Even)", &PlanningFigures::minimumQuantity},
    {"Umsatz bei der Mindestmenge", &PlanningFigures::minimumRevenue},
    {"Umsatz bei der Planmenge", &PlanningFigures::planRevenue},
    {"Gesamtkosten bei der Planmenge", &PlanningFigures::planTotalCost},
    {"Gewinn/Verlust bei der Planmenge", &PlanningFigures::planProfit},
    {"Deckungsbeitrag gesamt", &PlanningFigures::planContribution},
    {"Sicherheitsabstand in Stück", &PlanningFigures::safetyPieces},
    {"Sicherheitsabstand in Euro", &PlanningFigures::safetyEuro},
    {"Sicherheitsabstand in Prozent", &PlanningFigures::safetyPercent},
    {"Operativer Hebel", &PlanningFigures::operatingLeverage},
    {"Menge für den Zielgewinn", &PlanningFigures::targetQuantity},
    {"Umsatz für den Zielgewinn", &PlanningFigures::targetRevenue},
    {"Preisuntergrenze kurzfristig", &PlanningFigures::shortTermPriceFloor},
    {"Preisuntergrenze langfristig", &PlanningFigures::longTermPriceFloor},
    {"Höchste Kosten/Stück", &PlanningFigures::highestUnitCost},
    {"Höchste Fixkosten", &PlanningFigures::highestFixedCosts},
};

// The sensitivity table's column heads, price change first.
inline constexpr const char* kSensitivityColumns[] = {"Änderung",   "Neuer Preis",  "DB je Stück",
                                                      "Break-Even", "Absatz nötig", "Gewinn (Plan)"};
