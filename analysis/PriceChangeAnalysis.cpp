/*
 * Works out how much more must be sold after a price cut, or how much less may be sold after an
 * increase, for the same gross profit. PriceChangeFiguresFor checks price, change and margin in
 * that order and stops at the first that rules out an answer; AnalysePriceChange turns its outcome
 * into one German text. Neither keeps state between calls.
 */
#include "analysis/PriceChangeAnalysis.h"

#include <cmath>

PriceChangeFigures PriceChangeFiguresFor(PriceDirection direction, double price, double cost, double priceChange) {
    PriceChangeFigures figures;
    figures.change = std::fabs(priceChange);
    const double p = figures.change;
    // The outcome still has its default, NoPrice, so this return reports it. It also keeps the
    // division by price below away from zero.
    if (price <= 0) return figures;
    if (p <= 0) {
        figures.outcome = PriceChangeOutcome::NoChange;
        return figures;
    }
    if (price - cost <= 0) {
        figures.outcome = PriceChangeOutcome::NoMargin;
        return figures;
    }
    // A price of 100 with a cost of 60 gives a margin of 40 percent.
    figures.margin = (price - cost) * 100 / price;
    const double margin = figures.margin;
    if (direction == PriceDirection::Decrease) {
        // A cut that eats the whole margin leaves nothing a larger volume could make up for.
        if (p >= margin) {
            figures.outcome = PriceChangeOutcome::NotRecoverable;
            return figures;
        }
        // The check above keeps the divisor positive. With a margin of 40 and a cut of 10: 10 / 30
        // * 100, so 33.33 percent more.
        figures.volume = p / (margin - p) * 100;
    } else {
        // With a margin of 40 and an increase of 10: 10 / 50 * 100, so 20 percent less.
        figures.volume = p / (margin + p) * 100;
    }
    figures.outcome = PriceChangeOutcome::Volume;
    return figures;
}

CString AnalysePriceChange(PriceDirection direction, double price, double cost, double priceChange) {
    const PriceChangeFigures figures = PriceChangeFiguresFor(direction, price, cost, priceChange);
    CString text;
    switch (figures.outcome) {
    case PriceChangeOutcome::NoPrice: return "Bitte geben Sie einen gültigen Preis ein!";
    case PriceChangeOutcome::NoChange: return "Bitte geben Sie eine gültige Preisänderung ein!";
    case PriceChangeOutcome::NoMargin: return "Die Kosten/Stück müssen kleiner als der Verkaufspreis/Stück sein.";
    case PriceChangeOutcome::NotRecoverable:
        text.Format(
            "Eine Preissenkung um %.2f Prozent ist nicht auszugleichen: Sie erreicht oder übersteigt "
            "die Handelsspanne von %.2f Prozent. Keine Steigerung der Verkaufsmenge hält den "
            "Roh-Gewinn.",
            figures.change, figures.margin);
        return text;
    case PriceChangeOutcome::Volume: break;
    }
    if (direction == PriceDirection::Decrease)
        text.Format("Um den Roh-Gewinn zu halten, muß die Verkaufsmenge um %.2f Prozent erhöht werden.",
                    figures.volume);
    else
        text.Format("Die Verkaufsmenge darf bis zu %.2f Prozent zurückgehen. Der Rohgewinn ist größer.",
                    figures.volume);
    return text;
}
