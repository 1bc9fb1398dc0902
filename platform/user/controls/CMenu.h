// A menu as the system menu needs it: items appended or inserted, each a
// command id with a text, or a separator, and deleted again.
#pragma once

#include <string>
#include <vector>

#include "platform/core/win_types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CWnd;

class CMenu {
public:
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    // Before the item at `position` (MF_BYPOSITION; at the end for a position
    // past it) or before the item with that command id (MF_BYCOMMAND).
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    // The item at `position` (MF_BYPOSITION) or with that command id (MF_BYCOMMAND).
    BOOL DeleteMenu(UINT position, UINT flags);
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The command id of an item; 0 for a separator, -1 for no such item.
    UINT GetMenuItemID(int position) const;
    // The text of an item as given ("&" marks the mnemonic).
    std::string GetMenuString(int position) const;
    bool IsSeparator(int position) const;
    bool IsGrayed(int position) const;

    // Shows the menu as a popup at a screen point until an item is chosen or
    // the menu is dismissed. With TPM_RETURNCMD it returns the chosen item's
    // id (0 for none); otherwise it posts WM_COMMAND with the id to `owner`.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

private:
    // The index `position` names under `flags`, or -1 for none.
    int IndexOf(UINT position, UINT flags) const;

    struct Item {
        UINT flags;
        UINT_PTR id;
        std::string text;
    };
    std::vector<Item> m_items;
};
