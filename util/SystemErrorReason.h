// What the system reported, in one German sentence a message box can show:
// the C library's own texts are English, and no user of this program should
// meet them.
#pragma once

#include <string>

// `error` is an errno value; one the program has no words for is named by its number.
std::string SystemErrorReason(int error);
