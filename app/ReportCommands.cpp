#include "app/ReportCommands.h"

#include <cstring>

#include "platform/core/GlobalMemory.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/CFileDialog.h"
#include "platform/user/dialogs/CPrintDialog.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/shell/Clipboard.h"
#include "platform/user/shell/ClipboardAccess.h"
#include "platform/user/window/WindowDpi.h"
#include "report/ReportPage.h"
#include "res/resource.h"

namespace {

double ScaleOf(CWnd* dialog) { return dialog ? GetDpiForWindow(dialog->m_hWnd) / 96.0 : 1.0; }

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

void ShowSaveFailure(CWnd* dialog, const CString& path, const CString& reason) {
    CString text;
    text.Format(
        "Die Datei\n\n'%s'\n\nkonnte nicht gespeichert werden. %s\n\nEine ältere Datei dieses Namens ist "
        "unverändert.",
        path.GetString(), reason.GetString());
    dialog->MessageBox(text, "Fehler", MB_OK | MB_ICONSTOP);
}

}  // namespace

void ShowChartMenu(CWnd* dialog, POINT screenPoint, bool chartShown) {
    CMenu menu;
    menu.AppendMenu(chartShown ? MF_STRING : MF_STRING | MF_GRAYED, ID_CHART_COPY, "Diagramm &kopieren\tStrg+C");
    menu.AppendMenu(MF_STRING, ID_REPORT_SAVE_AS, "Auswertung &speichern unter...\tStrg+S");
    menu.AppendMenu(MF_STRING, ID_REPORT_PRINT, "&Drucken...\tStrg+P");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, dialog);
}

bool CopyReport(CWnd* dialog, const BreakEvenReport& report, CSize chartSize) {
    const std::string png = ChartPng(report, chartSize, ScaleOf(dialog));
    const std::string text = ReportText(report);
    if (!OpenClipboard(dialog ? dialog->m_hWnd : nullptr)) return false;
    EmptyClipboard();
    if (!png.empty()) {
        static const UINT pngFormat = RegisterClipboardFormatA("PNG");
        HGLOBAL block = BlockOf(png);
        if (block && !SetClipboardData(pngFormat, block)) GlobalFree(block);
    }
    if (HGLOBAL block = BlockOf(text); block && !SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    CloseClipboard();
    return true;
}

bool SaveReport(CWnd* dialog, const BreakEvenReport& report, CSize chartSize, const CString& path,
                ReportFormat format) {
    std::string bytes;
    switch (format) {
    case ReportFormat::Pdf: bytes = ReportPdf(report); break;
    case ReportFormat::Svg: bytes = ChartSvg(report, chartSize); break;
    case ReportFormat::Png: bytes = ChartPng(report, chartSize, ScaleOf(dialog)); break;
    case ReportFormat::Csv: bytes = ReportCsv(report); break;
    }
    if (bytes.empty()) {
        const bool chartOnly = format == ReportFormat::Svg || format == ReportFormat::Png;
        ShowSaveFailure(dialog, path,
                        chartOnly && !report.chart.chartDue
                            ? "Für diese Eingaben gibt es kein Diagramm; als PDF oder CSV lässt sich die Auswertung "
                              "speichern."
                            : "Die Auswertung konnte nicht erstellt werden.");
        return false;
    }
    CString reason;
    if (!WriteReportFile(path, bytes, reason)) {
        ShowSaveFailure(dialog, path, reason);
        return false;
    }
    return true;
}

void SaveReportAs(CWnd* dialog, const BreakEvenReport& report, CSize chartSize) {
    const CString folder = GetDocumentsFolder();
    CFileDialog fileDialog(FALSE, "pdf", kReportDefaultName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                           kReportSaveFilter, dialog);
    fileDialog.m_ofn.lpstrInitialDir = folder.GetString();
    fileDialog.m_ofn.lpstrTitle = "Auswertung speichern unter";
    if (fileDialog.DoModal() != IDOK) return;
    const ReportFormat format =
        ReportFormatFor(fileDialog.GetFileExt(), static_cast<int>(fileDialog.m_ofn.nFilterIndex));
    SaveReport(dialog, report, chartSize, fileDialog.GetPathName(), format);
}

void PrintReportPage(CWnd* dialog, const BreakEvenReport& report) {
    CPrintDialog printDialog(dialog);
    if (printDialog.DoModal() != IDOK) return;
    std::unique_ptr<CPageDC> printer = printDialog.CreatePrinterDC();
    if (!printer || !PrintReport(*printer, report))
        dialog->MessageBox("Die Auswertung konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker.", "Fehler",
                           MB_OK | MB_ICONSTOP);
}
