// The planning window's texts and place survive a restart: section "PLANUNG"
// of the program's profile, written when the program closes. A damaged value
// (not UTF-8, control characters; a place that is no number or off every
// screen) counts as none: the field starts empty, the window at its default place.
#pragma once

#include <optional>

#include "platform/core/CString.h"
#include "platform/core/GdiTypes.h"

struct PlanningTexts {
    CString planQuantity;
    CString targetProfit;
    // What the calculation is called, as the field "Bezeichnung" holds it.
    CString name{};
};

PlanningTexts RestorePlanningTexts();
// The window's top left corner on the screen, when one was stored and lies on a screen.
std::optional<CPoint> RestorePlanningPlace();
void SavePlanning(const PlanningTexts& texts, CPoint place);
// The texts alone, the stored place left as it is.
void SavePlanningTexts(const PlanningTexts& texts);
