#include "platform/user/controls/CMenu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) {
    m_items.push_back(Item{flags, (flags & MF_SEPARATOR) ? 0 : id, text ? text : ""});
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
