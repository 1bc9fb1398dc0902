// The four input texts survive a restart: stored exactly as typed in section
// "MAIN" of the application's profile when the program closes, put back at
// start-up before the first recalculation.
#pragma once

#include "platform/user/window/CWnd.h"

struct InputFields {
    CWnd* cost;         // key "kosten"
    CWnd* price;        // key "preis"
    CWnd* fixedCosts;   // key "fixkosten"
    CWnd* priceChange;  // key "preisaenderung"
};

void RestoreInputs(const InputFields& fields);
void SaveInputs(const InputFields& fields);
