// The devices that need Qt's SVG and print support live in a module of their
// own, loaded on first use: a program start never pays for those libraries
// (the print support brings CUPS with it). Both sides see only this header.
#pragma once

#include <QPagedPaintDevice>
#include <QSize>
#include <QString>

class QIODevice;
class QWidget;

namespace platform::qt {

class PrinterHandle {
public:
    virtual ~PrinterHandle() = default;
    virtual QPagedPaintDevice& Device() = 0;
    virtual void SetDocName(const QString& name) = 0;
    virtual void PrintToPdfFile(const QString& path) = 0;
    // A printer that can take pages: a valid device, or a file to print into.
    virtual bool CanPrint() const = 0;
    virtual void Abort() = 0;
    // Qt's print dialog for this printer; true when the user prints.
    virtual bool RunDialog(QWidget* owner) = 0;
};

struct PageDevicesApi {
    int version;
    // An SVG generator writing to `out` (not owned); delete it to release it.
    QPaintDevice* (*newSvg)(QIODevice* out, QSize size, const QString& title);
    // The default printer on A4 paper.
    PrinterHandle* (*newPrinter)();
};

constexpr int kPageDevicesVersion = 1;

// The module's functions, loaded at the first call; null when it cannot be loaded.
const PageDevicesApi* PageDevices();

}  // namespace platform::qt
