#include "platform/user/shell/COleDataSource.h"

#include <algorithm>
#include <string>

#include "platform/user/input/Input.h"
#include "platform/user/shell/Services.h"

namespace {

constexpr const char* kUrlFormatName = "UniformResourceLocator";

// Qt's name for a Windows clipboard format on the way through its drag and drop.
std::string MimeTypeOf(const std::string& formatName) {
    return "application/x-qt-windows-mime;value=\"" + formatName + "\"";
}

bool HasScheme(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

// Linux receivers read an address as a URI list or as plain text.
void AddLinuxForms(const std::string& block, std::vector<DragFormat>& formats) {
    const std::string address = block.substr(0, block.find('\0'));
    if (address.empty()) return;
    // A line break would make a second entry of the list: such an address is text only.
    const bool oneUri = std::none_of(address.begin(), address.end(),
                                     [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
    if (oneUri && HasScheme(address)) formats.push_back({"text/uri-list", address + "\r\n"});
    formats.push_back({"text/plain", address});
}

}  // namespace

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::Empty() {
    for (const Entry& entry : m_entries) GlobalFree(entry.global);
    m_entries.clear();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL global, void*) {
    if (!global) return;
    for (Entry& entry : m_entries) {
        if (entry.format != format) continue;
        if (entry.global != global) GlobalFree(entry.global);
        entry.global = global;
        return;
    }
    m_entries.push_back(Entry{format, global});
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, const RECT*, void*) {
    std::vector<DragFormat> formats;
    for (const Entry& entry : m_entries) {
        const std::string name = ClipboardFormatName(entry.format);
        if (name.empty()) continue;
        GlobalLockGuard lock(entry.global);
        if (!lock) continue;
        const std::string block(static_cast<const char*>(lock.get()), GlobalSize(entry.global));
        formats.push_back({MimeTypeOf(name), block});
        if (name == kUrlFormatName) AddLinuxForms(block, formats);
    }
    const DWORD allowed = effects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    if (formats.empty() || !allowed) return DROPEFFECT_NONE;
    const DWORD preferred = (allowed & DROPEFFECT_LINK)   ? DROPEFFECT_LINK
                            : (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY
                                                          : DROPEFFECT_MOVE;
    // The drag loop holds the mouse itself, as OLE's does: a window's capture ends here.
    ReleaseCapture();
    // Whatever the receiver claims, only an allowed effect is reported.
    return Services().RunDrag(formats, allowed, preferred) & allowed;
}
