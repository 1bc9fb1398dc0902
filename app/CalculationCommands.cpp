/*
 * Moves calculations between the main window's fields and files, and keeps the list of recent
 * files in the application's profile. The Ask functions only return a chosen path, empty on
 * cancel; LoadCalculation and StoreCalculation do the reading and writing and show a box on
 * failure. The recent list has no copy in memory: each change reads it from the profile, alters it
 * and writes all its slots back.
 */
#include "app/CalculationCommands.h"

#include <algorithm>
#include <filesystem>

#include "files/CalculationFile.h"
#include "files/CalculationMessages.h"
#include "platform/user/dialogs/CFileDialog.h"
#include "platform/user/shell/CWinApp.h"

const char* const kCalculationFilter = "Quorvex-Berechnung (*.quorvex)|*.quorvex|Alle Dateien (*)|*||";

namespace {

constexpr const char* kRecentSection = "Zuletzt";

// Keys count from 1: index 0 is "datei1".
std::string RecentKey(int index) { return "datei" + std::to_string(index + 1); }

// A profile value is one line. A path holding a line break (or another
// control character) is kept in quotes with the calculation file's escapes;
// every other path stands as it is, as it always has: a stored path is
// absolute, so it never begins with a quote.
std::string RecentValueOf(const std::string& path) {
    // The cast matters where char is signed: without it the bytes of an umlaut in UTF-8 would be
    // negative, count as control characters and force the quoted form.
    const bool plain = std::none_of(path.begin(), path.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return plain ? path : "\"" + EscapeValue(path) + "\"";
}

// The reverse of RecentValueOf. The size check keeps a value of one single quote out of the
// unescaping, where size() - 2 would wrap around.
std::string RecentPathOf(const std::string& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return UnescapeValue(std::string_view(value).substr(1, value.size() - 2));
    return value;
}

// Writes every slot, with an empty text for those past the end of the list; otherwise a shortened
// list would leave its old last entry in the profile.
void WriteRecentFiles(const std::vector<std::string>& files) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (int i = 0; i < kRecentFileCount; ++i)
        app->WriteProfileString(
            kRecentSection, RecentKey(i).c_str(),
            i < static_cast<int>(files.size()) ? RecentValueOf(files[static_cast<size_t>(i)]).c_str() : "");
}

// The path's folder, or empty when it has none or the folder no longer exists; the dialogs then
// start in the documents folder. With the error_code a failed check counts as no folder instead of
// throwing.
std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

// The open dialog in the folder of the last file, with the calculations' filter.
std::string AskCalculation(CWnd* dialog, const char* title) {
    const std::vector<std::string> recent = RecentFiles();
    const std::string recentFolder = recent.empty() ? std::string() : FolderOf(recent.front());
    const CString folder = recentFolder.empty() ? GetDocumentsFolder() : CString(recentFolder);
    CFileDialog fileDialog(TRUE, kCalculationExtension, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                           kCalculationFilter, dialog);
    // Only the pointer is stored, so `folder` has to live until DoModal returns.
    fileDialog.m_ofn.lpstrInitialDir = folder.GetString();
    fileDialog.m_ofn.lpstrTitle = title;
    if (fileDialog.DoModal() != IDOK) return {};
    return fileDialog.GetPathName().str();
}

}  // namespace

// `base` is a copy, so the caller's calculation stays untouched. A null field yields an empty
// text, which replaces the one in `base`.
Calculation CalculationFromFields(const CalculationFields& fields, Calculation base) {
    auto textOf = [](CWnd* field) {
        CString text;
        if (field) field->GetWindowText(text);
        return text.str();
    };
    base.price = textOf(fields.price);
    base.cost = textOf(fields.cost);
    base.fixedCosts = textOf(fields.fixedCosts);
    base.priceChange = textOf(fields.priceChange);
    return base;
}

void SetFieldsFrom(const CalculationFields& fields, const Calculation& calculation) {
    // The profile's order: cost, price, fixed costs, price change.
    if (fields.cost) fields.cost->SetWindowText(calculation.cost.c_str());
    if (fields.price) fields.price->SetWindowText(calculation.price.c_str());
    if (fields.fixedCosts) fields.fixedCosts->SetWindowText(calculation.fixedCosts.c_str());
    if (fields.priceChange) fields.priceChange->SetWindowText(calculation.priceChange.c_str());
}

std::vector<std::string> RecentFiles() {
    std::vector<std::string> files;
    CWinApp* app = AfxGetApp();
    if (!app) return files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string path = RecentPathOf(app->GetProfileString(kRecentSection, RecentKey(i).c_str(), "").str());
        // Empty slots are skipped, and of equal paths the first, which is the newest, is kept.
        // Menu positions therefore follow this list and not the slot numbers.
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    }
    return files;
}

// Taking the path out before putting it in front moves a known file up instead of listing it
// twice: A, B, C becomes C, A, B when C is opened again. At a sixth file the oldest drops out.
void RememberRecentFile(const std::string& path) {
    std::vector<std::string> files = RecentFiles();
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    if (files.size() > static_cast<size_t>(kRecentFileCount)) files.resize(kRecentFileCount);
    WriteRecentFiles(files);
}

// The files behind the removed one move up a slot. A path that is not in the list changes nothing.
void ForgetRecentFile(const std::string& path) {
    std::vector<std::string> files = RecentFiles();
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    WriteRecentFiles(files);
}

// The single "&" makes the digit the entry's access key, so one in the path is doubled to show as
// itself: index 0 with "/a&b" gives "&1 /a&&b".
std::string RecentFileMenuText(int index, const std::string& path) {
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (const char c : path) {
        if (c == '&') text += '&';
        // A tab would split the text into item and keys, a line break the item in two.
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return text;
}

std::string AskCalculationToOpen(CWnd* dialog) { return AskCalculation(dialog, "Berechnung öffnen"); }

std::string AskCalculationToCompare(CWnd* dialog) { return AskCalculation(dialog, "Berechnung zum Vergleich öffnen"); }

std::string AskCalculationToSave(CWnd* dialog, const std::string& proposed) {
    const std::string proposedFolder = proposed.empty() ? std::string() : FolderOf(proposed);
    const CString folder = proposedFolder.empty() ? GetDocumentsFolder() : CString(proposedFolder);
    // The dialog gets the bare file name here, while the folder part goes into lpstrInitialDir.
    const std::string name =
        proposed.empty() ? std::string(kCalculationDefaultName) : std::filesystem::path(proposed).filename().string();
    CFileDialog fileDialog(FALSE, kCalculationExtension, name.c_str(),
                           OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kCalculationFilter, dialog);
    fileDialog.m_ofn.lpstrInitialDir = folder.GetString();
    fileDialog.m_ofn.lpstrTitle = "Berechnung speichern unter";
    if (fileDialog.DoModal() != IDOK) return {};
    return fileDialog.GetPathName().str();
}

bool LoadCalculation(CWnd* dialog, const std::string& path, Calculation& calculation) {
    const CalculationStatus status = ReadCalculationFile(path, calculation);
    if (status.ok()) return true;
    dialog->MessageBox(OpenFailureMessage(path, status).c_str(), "Fehler", MB_OK | MB_ICONSTOP);
    return false;
}

bool StoreCalculation(CWnd* dialog, const std::string& path, const Calculation& calculation) {
    const SaveStatus status = WriteCalculationFile(path, calculation);
    if (status.ok()) return true;
    dialog->MessageBox(SaveFailureMessage(path, status).c_str(), "Fehler", MB_OK | MB_ICONSTOP);
    return false;
}

// Works on the text alone: "/a/b/../c" becomes "/a/c" whether or not the file exists, and symbolic
// links are not resolved. If no absolute path can be formed, the given one is returned unchanged.
std::string AbsoluteCalculationPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}
