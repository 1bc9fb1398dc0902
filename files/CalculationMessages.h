// The German messages about calculation files, each naming the file and what
// is wrong with it.
#pragma once

#include <string>

#include "files/CalculationFile.h"

// Why a file cannot be opened, as one or two sentences.
std::string OpenFailureReason(const CalculationStatus& status);
std::string OpenFailureMessage(const std::string& path, const CalculationStatus& status);

std::string SaveFailureReasonOf(const SaveStatus& status);
std::string SaveFailureMessage(const std::string& path, const SaveStatus& status);
