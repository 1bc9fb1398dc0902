/*
 * Keeps one pointer to the program's resource table and answers lookups by id from it, each a
 * linear scan in which the first match wins. AfxSetResources has to run first: with no table set,
 * templates and strings come back null. Icons are decoded from XPM on first request and then kept
 * by id for the rest of the run.
 */
#include "platform/user/dialogs/Resources.h"

#include <map>
#include <memory>
#include <utility>

#include <QPixmap>

#include "platform/gdi/qt/IconAccess.h"

namespace {

const ResourceTable*& Table() {
    static const ResourceTable* table = nullptr;
    return table;
}

// Win32 rounds dialog-unit conversions to the nearest pixel (MulDiv).
int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Half the denominator is added to the magnitude, so halves round away from zero: 5 horizontal
    // units give (30 + 2) / 4 = 8 pixels, and -5 give -8.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

struct HICON__ {
    QPixmap pixmap;
};

namespace platform::qt {
QPixmap PixmapOfIcon(HICON icon) { return icon ? icon->pixmap : QPixmap(); }
}  // namespace platform::qt

const ResourceTable* AfxSetResources(const ResourceTable* table) { return std::exchange(Table(), table); }

const DialogTemplate* AfxFindDialogTemplate(int id) {
    if (!Table()) return nullptr;
    for (const DialogTemplate& dialog : Table()->dialogs)
        if (dialog.id == id) return &dialog;
    return nullptr;
}

const char* AfxFindString(int id) {
    if (!Table()) return nullptr;
    for (const StringResource& string : Table()->strings)
        if (string.id == id) return string.text;
    return nullptr;
}

HICON AfxLoadIcon(int id) {
    static std::map<int, std::unique_ptr<HICON__>> loaded;
    // The cache is asked before the table, so an icon once loaded keeps its handle even after
    // another table is set.
    if (auto it = loaded.find(id); it != loaded.end()) return it->second.get();
    if (!Table()) return nullptr;
    for (const IconResource& icon : Table()->icons) {
        if (icon.id != id) continue;
        auto handle = std::make_unique<HICON__>();
        handle->pixmap = QPixmap(icon.xpm.data());
        if (handle->pixmap.isNull()) return nullptr;
        return (loaded[id] = std::move(handle)).get();
    }
    return nullptr;
}

int DialogUnitsToPixelsX(int x) { return MulDivRounded(x, 6, 4); }
int DialogUnitsToPixelsY(int y) { return MulDivRounded(y, 13, 8); }
