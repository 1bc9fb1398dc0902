// A menu as the system menu needs it: items appended in order, each a
// command id with a text, or a separator.
#pragma once

#include <string>
#include <vector>

#include "win_types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

class CMenu {
public:
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The command id of an item; 0 for a separator, -1 for no such item.
    UINT GetMenuItemID(int position) const;
    // The text of an item as given ("&" marks the mnemonic).
    std::string GetMenuString(int position) const;
    bool IsSeparator(int position) const;

private:
    struct Item {
        UINT flags;
        UINT_PTR id;
        std::string text;
    };
    std::vector<Item> m_items;
};
