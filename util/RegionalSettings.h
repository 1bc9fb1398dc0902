// The regional decimal separator: key "sDecimal" of the Windows profile's
// section "intl" (default ","), first character only. It is read at the first
// call that asks for it and kept for the run; while the profile gives an empty
// value it is read again at every call.
#pragma once

// '\0' while the profile gives no separator.
char RegionalDecimalSeparator();

// For tests: the next call reads the profile again.
void ForgetRegionalDecimalSeparator();
