/*
 * Lets the user choose a printer and turns it into a device context for drawing pages. DoModal
 * runs the dialog on a printer handle, and CreatePrinterDC then moves the accepted handle into a
 * CPrinterDC, whose page calls go to a page session. CreateDefaultPrinterDC does the same with a
 * fresh handle and no dialog. If no page devices are available there is no handle: DoModal returns
 * IDCANCEL and CreateDefaultPrinterDC null.
 */
#include "platform/user/dialogs/CPrintDialog.h"

#include <QWidget>

#include "platform/gdi/qt/PageDevices.h"
#include "platform/gdi/qt/PageSession.h"
#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/shell/qt/QtTranslations.h"
#include "platform/user/window/qt/WidgetAccess.h"

using platform::qt::PrinterHandle;

namespace {

std::unique_ptr<PrinterHandle> NewPrinter() {
    const platform::qt::PageDevicesApi* devices = platform::qt::PageDevices();
    return std::unique_ptr<PrinterHandle>(devices ? devices->newPrinter() : nullptr);
}

class CPrinterDC : public CPageDC {
public:
    explicit CPrinterDC(std::unique_ptr<PrinterHandle> printer)
        : m_printer(std::move(printer)), m_session(Native(), m_printer->Device()) {}
    // Runs before the members are destroyed, so drawing ends while the printer still exists.
    ~CPrinterDC() override { Native().End(); }

    int StartDoc(const DOCINFO* info) override {
        // Name and output file are set before the session starts the document. The info and both
        // of its strings may be null; an output name sends the pages to a PDF file.
        if (info && info->lpszDocName) m_printer->SetDocName(QString::fromUtf8(info->lpszDocName));
        if (info && info->lpszOutput) m_printer->PrintToPdfFile(QString::fromUtf8(info->lpszOutput));
        if (!m_printer->CanPrint()) return SP_ERROR;
        return m_session.StartDoc();
    }
    int StartPage() override { return m_session.StartPage(); }
    int EndPage() override { return m_session.EndPage(); }
    int EndDoc() override { return m_session.EndDoc(); }
    int AbortDoc() override {
        m_printer->Abort();
        return m_session.AbortDoc();
    }

private:
    // Must stay declared before m_session: members are initialised in this order, and the
    // session's initialiser already uses m_printer->Device().
    std::unique_ptr<PrinterHandle> m_printer;
    platform::qt::PageSession m_session;
};

}  // namespace

struct CPrintDialog::Impl {
    std::unique_ptr<PrinterHandle> printer;
    bool accepted = false;
};

CPrintDialog::CPrintDialog(CWnd* parent) : m_impl(std::make_unique<Impl>()), m_pParent(parent) {}

// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
    platform::qt::UseGermanQtTranslations();
    // The handle is kept after a cancelled run and used again; a new one is made once
    // CreatePrinterDC has taken it away.
    if (!m_impl->printer) m_impl->printer = NewPrinter();
    if (!m_impl->printer) return IDCANCEL;
    QWidget* owner = platform::qt::WidgetOf(m_pParent);
    ModalOwner modal(m_pParent);
    m_impl->accepted = m_impl->printer->RunDialog(owner);
    modal.HandBack();
    return m_impl->accepted ? IDOK : IDCANCEL;
}

std::unique_ptr<CPageDC> CPrintDialog::CreatePrinterDC() {
    if (!m_impl->accepted || !m_impl->printer) return nullptr;
    // One acceptance yields one device context: the handle moves out below, and a second call
    // returns null until DoModal is accepted again.
    m_impl->accepted = false;
    return std::make_unique<CPrinterDC>(std::move(m_impl->printer));
}

std::unique_ptr<CPageDC> CPrintDialog::CreateDefaultPrinterDC() {
    std::unique_ptr<PrinterHandle> printer = NewPrinter();
    if (!printer) return nullptr;
    return std::make_unique<CPrinterDC>(std::move(printer));
}
