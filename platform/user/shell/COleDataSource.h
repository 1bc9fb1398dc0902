// A data source for drag and drop: global memory blocks under clipboard
// formats, offered to whichever program the pointer drops them on.
#pragma once

#include <vector>

#include "platform/core/GlobalMemory.h"
#include "platform/core/win_types.h"
#include "platform/user/shell/Clipboard.h"

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

class COleDataSource {
public:
    COleDataSource() = default;
    ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns the block from now on and frees it when it goes; a
    // second block under the same format replaces (and frees) the first.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL global, void* formatEtc = nullptr);
    void Empty();

    // Runs the drag until the drop or its cancellation (Escape) and returns
    // what the receiver did: one of the allowed effects, or DROPEFFECT_NONE.
    // The receiver is offered the link effect first where it is allowed, else
    // copy, else move. A source without data starts no drag. The start
    // rectangle and drop source are the framework's defaults here.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          const RECT* startRect = nullptr, void* dropSource = nullptr);

private:
    struct Entry {
        CLIPFORMAT format;
        HGLOBAL global;
    };
    std::vector<Entry> m_entries;
};
