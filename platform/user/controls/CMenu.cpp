/*
 * Keeps the menu as an ordered vector whose indices are the positions callers pass. Inserting and
 * deleting first turn a position or command id into an index through IndexOf; the getters check
 * the range themselves and answer an unknown position with -1, an empty text or false.
 */
#include "platform/user/controls/CMenu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) {
    m_items.push_back(Item{flags, (flags & MF_SEPARATOR) ? 0 : id, text ? text : ""});
    return TRUE;
}

int CMenu::IndexOf(UINT position, UINT flags) const {
    // A position of -1 arrives as the largest UINT, so it fails the range test like any other
    // position past the end.
    if (flags & MF_BYPOSITION) return position < m_items.size() ? static_cast<int>(position) : -1;
    // Separators are stored with id 0 and must not match a search for 0; among duplicate ids the
    // first wins.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!(m_items[i].flags & MF_SEPARATOR) && m_items[i].id == position) return static_cast<int>(i);
    return -1;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const char* text) {
    int index = IndexOf(position, flags);
    // As on Windows, a position past the end (-1 among them) appends.
    if (index < 0 && (flags & MF_BYPOSITION)) index = static_cast<int>(m_items.size());
    // Only an unknown command id is left here.
    if (index < 0) return FALSE;
    // MF_BYPOSITION tells how to read the position and is no property of the item, so it is not
    // stored.
    const UINT itemFlags = flags & ~MF_BYPOSITION;
    m_items.insert(m_items.begin() + index, Item{itemFlags, (itemFlags & MF_SEPARATOR) ? 0 : id, text ? text : ""});
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    const int index = IndexOf(position, flags);
    if (index < 0) return FALSE;
    m_items.erase(m_items.begin() + index);
    return TRUE;
}

UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return static_cast<UINT>(-1);
    return static_cast<UINT>(m_items[static_cast<size_t>(position)].id);
}

std::string CMenu::GetMenuString(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return {};
    return m_items[static_cast<size_t>(position)].text;
}

bool CMenu::IsGrayed(int position) const {
    return position >= 0 && position < GetMenuItemCount() && (m_items[static_cast<size_t>(position)].flags & MF_GRAYED);
}

bool CMenu::IsSeparator(int position) const {
    return position >= 0 && position < GetMenuItemCount() &&
           (m_items[static_cast<size_t>(position)].flags & MF_SEPARATOR);
}
