// The module behind PageDevices.h: Qt's SVG generator, printer and print dialog.
#include <memory>

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#ifdef QUORVEX_HAS_SVG
#include <QSvgGenerator>
#endif

#include "platform/gdi/qt/PageDevices.h"

namespace {

// Holds its QPrinter by value, so the reference from Device() is good only as long as this handle
// lives.
class Printer : public platform::qt::PrinterHandle {
public:
    Printer() : m_printer(QPrinter::HighResolution) { m_printer.setPageSize(QPageSize(QPageSize::A4)); }
    QPagedPaintDevice& Device() override { return m_printer; }
    void SetDocName(const QString& name) override { m_printer.setDocName(name); }
    void PrintToPdfFile(const QString& path) override {
        // Naming the format outright makes the output PDF even when the path has no .pdf suffix.
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(path);
    }
    bool CanPrint() const override {
        // A PDF needs no working printer, just a file name to write to.
        if (m_printer.outputFormat() == QPrinter::PdfFormat) return !m_printer.outputFileName().isEmpty();
        return m_printer.isValid();
    }
    void Abort() override { m_printer.abort(); }
    // Blocks until the dialog closes; the choices land in m_printer, which later painting uses.
    bool RunDialog(QWidget* owner) override {
        QPrintDialog dialog(&m_printer, owner);
        // One page: no range to choose.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    QPrinter m_printer;
};

#ifdef QUORVEX_HAS_SVG
// The caller owns the returned device, while `out` stays the caller's own and must outlive the
// painting.
QPaintDevice* NewSvg(QIODevice* out, QSize size, const QString& title) {
    auto generator = std::make_unique<QSvgGenerator>();
    generator->setOutputDevice(out);
    generator->setSize(size);
    // A view box equal to the size makes one drawing unit one pixel; at 96 per inch, 96 units come
    // out one inch wide.
    generator->setViewBox(QRect(QPoint(0, 0), size));
    generator->setResolution(96);
    generator->setTitle(title);
    return generator.release();
}
#else
// Without Qt's SVG there is no SVG device: the save dialog does not offer the type.
QPaintDevice* (*const NewSvg)(QIODevice*, QSize, const QString&) = nullptr;
#endif

platform::qt::PrinterHandle* NewPrinter() { return new Printer; }

// NewSvg is null in builds without SVG, so test it before calling.
const platform::qt::PageDevicesApi kApi{platform::qt::kPageDevicesVersion, NewSvg, &NewPrinter};

}  // namespace

#ifdef _WIN32
#define QUORVEX_MODULE_ENTRY __declspec(dllexport)
#else
#define QUORVEX_MODULE_ENTRY __attribute__((visibility("default")))
#endif

// C linkage keeps the symbol name plain for lookup at run time. The table is static: callers must
// not free it.
extern "C" QUORVEX_MODULE_ENTRY const platform::qt::PageDevicesApi* quorvex_page_devices() { return &kApi; }
