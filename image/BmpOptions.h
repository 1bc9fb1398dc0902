// The option words of the BMP reader: separated by spaces, tabs or commas,
// compared without regard to case. Strings of any length are searched whole.
#pragma once

// Byte position of the word in the options, or -1 (also for null options).
int HasOption(const char* options, const char* word);
// Byte position of the first word that begins with the prefix, or -1.
int FindOptionPrefix(const char* options, const char* prefix);
// The decimal number right after the first word beginning with the prefix;
// fallback when there is no such word. Saturates at INT_MAX; no digits give 0.
int OptionNumber(const char* options, const char* prefix, int fallback);
