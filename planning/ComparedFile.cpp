#include "planning/ComparedFile.h"

#include <filesystem>

#include "files/CalculationFile.h"

namespace {

// A name mended by hand may hold line breaks or tabs, or go on for pages; a
// column head is one line, and its name is said on every row to a screen reader.
std::string OneLine(const std::string& text) {
    constexpr size_t kMostCharacters = 100;
    std::string line;
    size_t characters = 0;
    for (const char c : text) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && ++characters > kMostCharacters) {
            line += "…";
            break;
        }
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<ComparedFile> ReadComparedFile(const std::string& path, CalculationStatus& status) {
    Calculation calculation;
    status = ReadCalculationFile(path, calculation);
    if (!status.ok()) return std::nullopt;
    ComparedFile file;
    file.path = path;
    file.name = OneLine(calculation.name);
    if (file.name.empty()) file.name = std::filesystem::path(path).stem().string();
    file.texts = {calculation.price,       calculation.cost,         calculation.fixedCosts,
                  calculation.priceChange, calculation.planQuantity, calculation.targetProfit};
    file.inputs = ReadCalculationTexts(file.texts);
    file.inputs.breakdown = calculation.breakdown;
    return file;
}

bool IsSameFile(const std::string& first, const std::string& second) {
    // Both were read, so both exist; a file gone since counts as another.
    std::error_code error;
    return std::filesystem::equivalent(first, second, error);
}

std::string CurrentCalculationTitle(const std::string& name) {
    const std::string line = OneLine(name);
    return line.empty() ? std::string(kCurrentCalculationTitle) : std::string(kCurrentCalculationTitle) + ": " + line;
}

std::string ComparedFileTitle(size_t index, const ComparedFile& file) {
    return "Datei " + std::to_string(index + 1) + ": " + file.name;
}
