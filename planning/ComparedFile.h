// A calculation file in the planning window's comparison: read once when it
// is added, with the inputs read as the windows read their fields.
#pragma once

#include <optional>
#include <string>

#include "analysis/Comparison.h"
#include "files/CalculationFormat.h"

struct ComparedFile {
    std::string path;
    std::string name;  // the file's name entry, else the file's name without extension
    ComparisonInputs inputs;
    CalculationTexts texts;  // the inputs as the file has them
};

// The file, or nothing with `status` saying why.
std::optional<ComparedFile> ReadComparedFile(const std::string& path, CalculationStatus& status);
// Both name one existing file (through links and ".." alike).
bool IsSameFile(const std::string& first, const std::string& second);
// The column's head: "Datei 1: Angebot Müller"; `index` counts from 0.
std::string ComparedFileTitle(size_t index, const ComparedFile& file);
// The current calculation's head: "Aktuell", with its name "Aktuell: Angebot Müller".
std::string CurrentCalculationTitle(const std::string& name);
