// The four input texts survive a restart: stored exactly as typed in section
// "MAIN" of the application's profile when the program closes, put back at
// start-up before the first recalculation.
#pragma once

#include "CWnd.h"

struct InputFields {
    CWnd* cost;         // 1003, key "kosten"
    CWnd* price;        // 1002, key "preis"
    CWnd* fixedCosts;   // 1004, key "fixkosten"
    CWnd* priceChange;  // 1011, key "preisaenderung"
};

void RestoreInputs(const InputFields& fields);
void SaveInputs(const InputFields& fields);
