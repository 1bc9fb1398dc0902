// The print dialog: printer, copies and paper, or a PDF file to print into
// when there is no printer. After IDOK, CreatePrinterDC gives a context on
// the printer chosen.
#pragma once

#include <memory>

#include "platform/gdi/CPageDC.h"
#include "platform/user/window/CWnd.h"

class CPrintDialog {
public:
    explicit CPrintDialog(CWnd* parent = nullptr);
    virtual ~CPrintDialog();

    virtual INT_PTR DoModal();
    // The chosen printer's context, once after DoModal returned IDOK; null otherwise.
    std::unique_ptr<CPageDC> CreatePrinterDC();

    // A context on the default printer without asking; with DOCINFO's
    // lpszOutput it prints into that file as PDF.
    static std::unique_ptr<CPageDC> CreateDefaultPrinterDC();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    CWnd* m_pParent;
};
