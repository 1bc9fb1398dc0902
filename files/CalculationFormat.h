// The calculation file: UTF-8 text in the profile's INI style, so that a
// person can read and mend it.
//
//   ; Quorvex-Berechnung
//   [Quorvex]
//   format=quorvex-berechnung
//   version=1
//
//   [Berechnung]
//   name=Angebot Müller
//   notiz=Erste Zeile\nZweite Zeile
//   preis=1.234,50
//   kosten=...            fixkosten, preisaenderung, planmenge, zielgewinn
//
//   [Fixkosten]           optional: the breakdown (files/FixedCostSection.h)
//   arbeitstage=20
//   betrieb1.name=Miete und Nebenkosten
//
// Values stand exactly as typed after "="; a backslash is written "\\", a line
// break "\n", a carriage return "\r" and any other control character "\xHH".
// Reading is strict: the [Quorvex] section comes first and names the format,
// a newer version is refused, every key of the version must be there exactly
// once and the last line must be complete, so a file cut short is never taken
// for a whole one. The values of the six inputs go into one-line fields: one
// with a line break or longer than a field holds is refused rather than cut. Keys and sections this version does not
// know are kept (and written again when the calculation is saved) but otherwise ignored. A file that is not valid UTF-8
// is read as Windows-1252, as Windows editors save it (a byte order mark before it says nothing about that, and is
// dropped first).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/Calculation.h"

constexpr const char* kCalculationExtension = "quorvex";
constexpr const char* kCalculationMimeType = "application/x-quorvex-calculation";
constexpr int kCalculationVersion = 1;
// Far above any calculation typed by hand; checked before a byte is read.
constexpr size_t kMaxCalculationBytes = 1024 * 1024;
// What an input field holds, in UTF-16 units as the field counts; a longer
// value would be cut when it is put there.
constexpr size_t kMaxFieldValueUnits = 32767;
// How long a text is as a field counts it (UTF-16 units).
size_t Utf16Units(std::string_view utf8);

enum class CalculationError {
    None,
    NotFound,
    NoPermission,
    Folder,
    NotRegularFile,
    TooLarge,
    ReadFailed,
    Empty,
    Binary,
    NotCalculation,
    NoVersion,
    BadVersion,
    NewerVersion,
    BadLine,
    DuplicateKey,
    MissingKey,
    CutOff,
    LineBreakInValue,
    ValueTooLong,
    BadFixedCost,  // a damaged line of the fixed-cost breakdown; `detail` says which and why
};

struct CalculationStatus {
    CalculationError error = CalculationError::None;
    int line = 0;         // the line of a BadLine or the second line of a DuplicateKey
    std::string detail;   // the key, or the version as written
    int systemError = 0;  // errno of a ReadFailed
    bool ok() const { return error == CalculationError::None; }
};

// The whole file for a calculation, ending in a line break.
std::string CalculationText(const Calculation& calculation);

// Reads a whole file's bytes; `calculation` is changed only when it succeeds.
CalculationStatus ParseCalculation(std::string_view bytes, Calculation& calculation);

// The name as a one-line field can show it: line breaks and other control
// characters become blanks, and it ends where a field ends.
std::string NameAsField(std::string_view name);

// The value escapes described above.
std::string EscapeValue(std::string_view text);
std::string UnescapeValue(std::string_view raw);
