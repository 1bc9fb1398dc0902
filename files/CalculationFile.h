// Calculations on disk: read whole and bounded, written beside the target and
// renamed into place.
#pragma once

#include <string>

#include "files/Calculation.h"
#include "files/CalculationFormat.h"

// Opens only regular files (a FIFO, a device or a folder is refused before a
// byte is read, so nothing blocks), refuses files over kMaxCalculationBytes
// by their size before reading them, then parses. `calculation` is changed
// only on success.
CalculationStatus ReadCalculationFile(const std::string& path, Calculation& calculation);

enum class SaveError { None, ReadOnlyFile, NotRegularFile, System };

struct SaveStatus {
    SaveError error = SaveError::None;
    int systemError = 0;     // errno for SaveError::System
    bool olderFile = false;  // a file of that name was there, and is still as it was
    bool ok() const { return error == SaveError::None; }
};

// A file protected against writing is not replaced, nor a folder, FIFO or
// device; a symbolic link is followed and its target replaced. On any
// failure an older file is untouched.
SaveStatus WriteCalculationFile(const std::string& path, const Calculation& calculation);
