/*
 * Takes a finished report out of the window to the clipboard, a file or a printer. Saving goes
 * from the last folder and type through the file dialog to a format, and the whole output is built
 * in memory before WriteReportFile gets it. LastChoice and RememberChoice share one session-wide
 * choice, with the profile behind it. That choice keeps the type as the ReportFormat value plus
 * one, so 0 is free to mean none.
 */
#include "app/ReportCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/GlobalMemory.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/CFileDialog.h"
#include "platform/user/dialogs/CPrintDialog.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/shell/Clipboard.h"
#include "platform/user/shell/ClipboardAccess.h"
#include "platform/user/window/WindowDpi.h"
#include "report/ReportDocument.h"
#include "res/resource.h"
#include "util/PathHelpers.h"

namespace {

// 96 DPI counts as 1.0, so 144 DPI gives 1.5.
double ScaleOf(CWnd* dialog) { return dialog ? GetDpiForWindow(dialog->m_hWnd) / 96.0 : 1.0; }

// Pictures leave the program in print quality: at least twice the window's
// resolution and about 1200 pixels wide, in whole device pixels per pixel so
// one-pixel lines stay crisp.
double ExportScaleOf(CWnd* dialog, CSize chartSize) {
    constexpr double kWidth = 1200;
    // A chart 300 wide gets 4 and comes out 1200 wide; one 500 wide gets round(2.4) = 2, so 1000
    // at 96 DPI. A width of zero would make the quotient infinite and win the maximum below, hence
    // the 1.0.
    const double wanted = chartSize.cx > 0 ? std::round(kWidth / chartSize.cx) : 1.0;
    return std::max({2.0 * ScaleOf(dialog), wanted, 2.0});
}

// What a save remembers for the session and in the profile: the folder and the file type last chosen.
constexpr const char* kSaveSection = "AUSWERTUNG";
constexpr const char* kFolderKey = "ordner";
constexpr const char* kTypeKey = "dateityp";

// An empty folder and index 0 mean nothing was chosen yet this session.
struct SaveChoice {
    CString folder;
    int filterIndex = 0;
};

SaveChoice& SessionChoice() {
    static SaveChoice choice;
    return choice;
}

// Fills each field on its own: session first, then profile, then a default. It works on a copy, so
// a fallback is not remembered, and a folder that is missing now is tried again next time.
SaveChoice LastChoice() {
    SaveChoice choice = SessionChoice();
    CWinApp* app = AfxGetApp();
    if (choice.folder.IsEmpty() && app) choice.folder = app->GetProfileString(kSaveSection, kFolderKey, "");
    if (choice.filterIndex == 0 && app)
        choice.filterIndex = std::atoi(app->GetProfileString(kSaveSection, kTypeKey, "0"));
    std::error_code missing;
    // The overload with an error code returns false instead of throwing when the folder cannot be
    // examined.
    if (choice.folder.IsEmpty() || !std::filesystem::is_directory(choice.folder.str(), missing))
        choice.folder = GetDocumentsFolder();
    // Also catches profile text that is no number, which atoi turns into 0. SaveReportAs casts the
    // index minus one to ReportFormat and relies on this range.
    if (choice.filterIndex < 1 || choice.filterIndex > 4) choice.filterIndex = 1;
    return choice;
}

void RememberChoice(const CString& path, int filterIndex) {
    const std::string& full = path.str();
    const size_t slash = full.rfind('/');
    SaveChoice& choice = SessionChoice();
    // "/a/b.pdf" gives "/a"; "/b.pdf" has its slash at 0 and keeps "/", since an empty folder
    // would read as no choice.
    choice.folder = slash == std::string::npos ? CString() : CString(full.substr(0, slash == 0 ? 1 : slash));
    choice.filterIndex = filterIndex;
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kSaveSection, kFolderKey, choice.folder);
        CString type;
        type.Format("%d", filterIndex);
        app->WriteProfileString(kSaveSection, kTypeKey, type);
    }
}

const char* ExtensionOf(int filterIndex) {
    switch (filterIndex) {
    case 2: return "svg";
    case 3: return "png";
    case 4: return "csv";
    default: return "pdf";
    }
}

// The bytes in a movable block for the clipboard, with a NUL after them.
HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!block) return nullptr;
    GlobalLockGuard lock(block);
    if (!lock) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(lock.get(), bytes.data(), bytes.size());
    static_cast<char*>(lock.get())[bytes.size()] = '\0';
    return block;
}

// The caller must find out about olderFile before writing, and dialog must not be null here.
void ShowSaveFailure(CWnd* dialog, const CString& path, const CString& reason, bool olderFile) {
    CString text;
    text.Format("Die Datei\n\n'%s'\n\nkonnte nicht gespeichert werden. %s", path.GetString(), reason.GetString());
    if (olderFile) text += "\n\nEine ältere Datei dieses Namens ist unverändert.";
    dialog->MessageBox(text, "Fehler", MB_OK | MB_ICONSTOP);
}

}  // namespace

void ShowChartMenu(CWnd* dialog, POINT screenPoint, bool chartShown) {
    CMenu menu;
    menu.AppendMenu(chartShown ? MF_STRING : MF_STRING | MF_GRAYED, ID_CHART_COPY, "Diagramm &kopieren\tStrg+C");
    menu.AppendMenu(MF_STRING, ID_REPORT_SAVE_AS, "Auswertung &speichern unter...\tStrg+S");
    menu.AppendMenu(MF_STRING, ID_REPORT_PRINT, "&Drucken...\tStrg+P");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_PLANNING_OPEN, kPlanningMenuText);
    menu.AppendMenu(MF_STRING, ID_FIXED_COSTS_OPEN, kFixedCostsMenuText);
    menu.AppendMenu(MF_STRING, ID_CALCULATION_OPEN, "Berechnung &öffnen...\tStrg+O");
    menu.AppendMenu(MF_STRING, ID_CALCULATION_SAVE_AS, "Berechnung speichern &unter...\tStrg+Umschalt+S");
    menu.AppendMenu(MF_STRING, ID_CALCULATION_SAVE, "Speic&hern");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, dialog);
}

bool CopyReport(CWnd* dialog, const BreakEvenReport& report, CSize chartSize) {
    const std::string png = ChartPng(report, chartSize, ExportScaleOf(dialog, chartSize));
    const std::string text = ReportText(report);
    // Both forms are built before this, so the clipboard is not held open while drawing, and if it
    // cannot be opened its old content stays.
    if (!OpenClipboard(dialog ? dialog->m_hWnd : nullptr)) return false;
    // Clears the formats of the previous owner, which would otherwise remain beside the new ones.
    EmptyClipboard();
    if (!png.empty()) {
        static const UINT pngFormat = RegisterClipboardFormatA("PNG");
        HGLOBAL block = BlockOf(png);
        // Once SetClipboardData succeeds the system owns the block; only a refused one is still
        // ours to free.
        if (block && !SetClipboardData(pngFormat, block)) GlobalFree(block);
    }
    if (HGLOBAL block = BlockOf(text); block && !SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    CloseClipboard();
    // True says the clipboard was opened, even if the picture was empty or a block was refused.
    return true;
}

bool SaveReport(CWnd* dialog, const BreakEvenReport& report, CSize chartSize, const CString& path,
                ReportFormat format) {
    // Whether a file of that name is there to be kept, asked before anything is written.
    const bool olderFile = FileExists(path);
    std::string bytes;
    switch (format) {
    case ReportFormat::Pdf: bytes = ReportPdf(report); break;
    case ReportFormat::Svg: bytes = ChartSvg(report, chartSize); break;
    case ReportFormat::Png: bytes = ChartPng(report, chartSize, ExportScaleOf(dialog, chartSize)); break;
    case ReportFormat::Csv: bytes = ReportCsv(report); break;
    }
    // Empty bytes are how a failed build shows; stopping here keeps an existing file from being
    // replaced by an empty one.
    if (bytes.empty()) {
        const bool chartOnly = format == ReportFormat::Svg || format == ReportFormat::Png;
        ShowSaveFailure(dialog, path,
                        chartOnly && !report.pageChart.chartDue
                            ? "Für diese Eingaben gibt es kein Diagramm; als PDF oder CSV lässt sich die Auswertung "
                              "speichern."
                            : "Die Auswertung konnte nicht erstellt werden.",
                        olderFile);
        return false;
    }
    CString reason;
    if (!WriteReportFile(path, bytes, reason)) {
        ShowSaveFailure(dialog, path, reason, olderFile);
        return false;
    }
    return true;
}

void SaveReportAs(CWnd* dialog, const BreakEvenReport& report, CSize chartSize) {
    const SaveChoice last = LastChoice();
    const char* extension = ExtensionOf(last.filterIndex);
    const CString name = CString(kReportBaseName) + "." + extension;
    CFileDialog fileDialog(FALSE, extension, name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                           ReportSaveFilter().c_str(), dialog);
    // The dialog gets a bare pointer into last.folder, so last must live until DoModal returns.
    fileDialog.m_ofn.lpstrInitialDir = last.folder.GetString();
    // The filter list has its own numbering: a remembered 3 becomes ReportFormat value 2, which
    // ReportFilterIndexOf translates.
    fileDialog.m_ofn.nFilterIndex =
        static_cast<DWORD>(ReportFilterIndexOf(static_cast<ReportFormat>(last.filterIndex - 1)));
    fileDialog.m_ofn.lpstrTitle = "Auswertung speichern unter";
    if (fileDialog.DoModal() != IDOK) return;
    const ReportFormat format =
        ReportFormatFor(fileDialog.GetFileExt(), static_cast<int>(fileDialog.m_ofn.nFilterIndex));
    // Stored before saving, so folder and type are kept even when the save fails. The type is the
    // format settled on, not the dialog's filter index.
    RememberChoice(fileDialog.GetPathName(), static_cast<int>(format) + 1);
    SaveReport(dialog, report, chartSize, fileDialog.GetPathName(), format);
}

void PrintReportPage(CWnd* dialog, const BreakEvenReport& report) {
    CPrintDialog printDialog(dialog);
    if (printDialog.DoModal() != IDOK) return;
    std::unique_ptr<CPageDC> printer = printDialog.CreatePrinterDC();
    // A missing printer context and a failed print share one message; cancelling the dialog above
    // shows none.
    if (!printer || !PrintReport(*printer, report))
        dialog->MessageBox("Die Auswertung konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker.", "Fehler",
                           MB_OK | MB_ICONSTOP);
}
