// Numbers as a German reader expects them on paper: a comma before the
// decimals, dots between thousands (1.234,56), rounded as the program rounds.
#pragma once

#include "platform/core/CString.h"

// The value with `decimals` places in German form. A value that rounds to
// zero has no sign; one that is not a finite number reads "nicht berechenbar".
CString GermanNumber(double value, int decimals);
