#include "analysis/PriceChangeAnalysis.h"

#include <cmath>

CString AnalysePriceChange(PriceDirection direction, double price, double cost, double priceChange) {
    const double p = std::fabs(priceChange);
    if (price <= 0) return "Bitte geben Sie einen gültigen Preis ein!";
    if (p <= 0) return "Bitte geben Sie eine gültige Preisänderung ein!";
    if (price - cost <= 0) return "Die Kosten/Stück müssen kleiner als der Verkaufspreis/Stück sein.";

    const double margin = (price - cost) * 100 / price;
    CString text;
    if (direction == PriceDirection::Decrease) {
        // A cut that eats the whole margin leaves nothing a larger volume could make up for.
        if (p >= margin) {
            text.Format(
                "Eine Preissenkung um %.2f Prozent ist nicht auszugleichen: Sie erreicht oder übersteigt "
                "die Handelsspanne von %.2f Prozent. Keine Steigerung der Verkaufsmenge hält den "
                "Roh-Gewinn.",
                p, margin);
            return text;
        }
        text.Format("Um den Roh-Gewinn zu halten, muß die Verkaufsmenge um %.2f Prozent erhöht werden.",
                    p / (margin - p) * 100);
    } else {
        text.Format("Die Verkaufsmenge darf bis zu %.2f Prozent zurückgehen. Der Rohgewinn ist größer.",
                    p / (margin + p) * 100);
    }
    return text;
}
