// Calculations as files from the main window: the German file dialogs, the
// fields set as if typed, saving beside the target, the list of the last
// files in the profile. Every failure is one German box naming the file.
#pragma once

#include <string>
#include <vector>

#include "files/Calculation.h"
#include "files/CalculationFormat.h"
#include "platform/user/window/CWnd.h"

extern const char* const kCalculationFilter;
constexpr const char* kCalculationDefaultName = "Berechnung.quorvex";
constexpr int kRecentFileCount = 5;

struct CalculationFields {
    CWnd* price;
    CWnd* cost;
    CWnd* fixedCosts;
    CWnd* priceChange;
};

// What the fields hold, on top of `base`, whose name, note, planning inputs
// and unknown keys stay.
Calculation CalculationFromFields(const CalculationFields& fields, Calculation base);
// Sets each field's text, so every window that follows a field follows it.
void SetFieldsFrom(const CalculationFields& fields, const Calculation& calculation);

// The last files opened or saved, newest first, from the profile.
std::vector<std::string> RecentFiles();
void RememberRecentFile(const std::string& path);
void ForgetRecentFile(const std::string& path);
// "&1 /home/anna/Angebot.quorvex", with any "&" of the path doubled.
std::string RecentFileMenuText(int index, const std::string& path);

// The file chosen in the dialog, or empty when it was cancelled.
std::string AskCalculationToOpen(CWnd* dialog);
// The same dialog, titled for a file to compare with.
std::string AskCalculationToCompare(CWnd* dialog);
std::string AskCalculationToSave(CWnd* dialog, const std::string& proposed);

// Reads `path` into `calculation`; on failure says why and changes nothing.
bool LoadCalculation(CWnd* dialog, const std::string& path, Calculation& calculation);
// On failure says why; an older file stays as it was.
bool StoreCalculation(CWnd* dialog, const std::string& path, const Calculation& calculation);

// An absolute path for a name given on the command line or by a drop.
std::string AbsoluteCalculationPath(const std::string& path);
