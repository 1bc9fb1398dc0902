// Numbers typed the German way (a comma before the decimals, dots between
// thousands) and numbers as text. All conversions use '.' as their decimal
// point whatever the process locale says.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/CString.h"

class CWnd;

// The window's text read as a number rounded to `decimals` places (0 or more).
// With the dot switch, '.' separates thousands and is dropped. A text without
// a number, or whose number does not fit a double, reads as 0.
double ReadNumberFromWindow(int decimals, CWnd* wnd, bool dotSwitch);
// A field's text read as ReadNumberFromWindow reads it: only the first 127
// bytes count (never part of a character). Whatever shows or stores a field's
// number (the window, the report, its files, the clipboard) reads it here.
double ReadNumberFromFieldText(std::string_view text, int decimals, bool dotSwitch);
// The part of a field's text that ReadNumberFromFieldText reads.
std::string_view FieldTextRead(std::string_view text);
// The text as it stands, of any length.
double ReadNumberFromText(std::string_view text, int decimals, bool dotSwitch);
// What a field's text gives the calculator with the dot switch set: the typed
// number and whether the text says exactly that number and nothing else.
struct FieldNumber {
    double value = 0;  // as ReadNumberFromFieldText gives it
    // The whole text (blanks around it aside) is one German number, within
    // the bytes the field reads, and rounding did not change it.
    bool exact = false;
};
FieldNumber ReadFieldNumber(std::string_view text, int decimals);
// A value rounded as reading with `decimals` places rounds it.
double RoundAsRead(double value, int decimals);

// Writes the value with `decimals` places into the buffer and returns it. The
// regional switch uses the regional decimal separator; the grouping switch
// (only together with it) groups the thousands. The buffer must hold the whole
// text; FormatNumberText has no such limit.
char* FormatNumber(char* buffer, double value, int decimals, bool regional, bool grouping);
std::string FormatNumberText(double value, int decimals, bool regional, bool grouping);

// Numbers as a German reader expects them on paper: a comma before the
// decimals, dots between thousands (1.234,56), rounded as the program rounds
// ("%.2f" for 2 decimals), whatever the regional settings say. From 10^15 on
// the digits a double does not hold are zeros. A value that rounds to zero
// has no sign; one that is not a finite number reads "nicht berechenbar".
CString GermanNumber(double value, int decimals);

// Groups the thousands of a number text: 1234567,5 becomes 1.234.567,5. A sign
// stays in front of the digits; dots already there are regrouped.
void GroupThousands(CString& text);

// The runtime's text-to-number conversion: leading white space, an optional
// sign, digits with an optional '.' and decimals, an optional exponent; it
// stops at the first character that does not fit. Hexadecimal numbers, "inf"
// and "nan" are not numbers. No number, or one beyond the double range, gives 0.
double ParseNumber(std::string_view text);
