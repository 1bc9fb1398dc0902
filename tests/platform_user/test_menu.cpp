// Menus built item by item: appended, inserted before a position or a
// command, deleted by position or command.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/user/controls/CMenu.h"

namespace {

// Flattens the menu into one string per position so a single comparison checks order, text and
// command together. A separator becomes "-"; another item becomes text#id with the id in decimal,
// so 0xF020 reads as #61472.
std::vector<std::string> Items(const CMenu& menu) {
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(menu.GetMenuItemCount()));
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        items.push_back(menu.IsSeparator(i) ? "-"
                                            : menu.GetMenuString(i) + "#" + std::to_string(menu.GetMenuItemID(i)));
    return items;
}

TEST(Menu, ItemsAreInsertedAndDeletedWhereTheyAreNamed) {
    CMenu menu;
    menu.AppendMenu(MF_STRING, 0xF020, "Minimieren");
    menu.AppendMenu(MF_STRING, 0xF060, "Schließen");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 0x10, "Info");

    EXPECT_TRUE(menu.InsertMenu(2, MF_BYPOSITION | MF_SEPARATOR));
    // The separator just inserted at 2 pushed the appended one to 3, so this item lands between
    // the two.
    EXPECT_TRUE(menu.InsertMenu(3, MF_BYPOSITION | MF_STRING, 0x20, "Öffnen"));
    EXPECT_TRUE(menu.InsertMenu(0x10, MF_BYCOMMAND | MF_STRING, 0x30, "vor Info"));
    // Seven items occupy 0 to 6 here, so position 7 equals the count and adds at the end.
    EXPECT_TRUE(menu.InsertMenu(7, MF_BYPOSITION | MF_STRING, 0x40, "am Ende"));
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"Minimieren#61472", "Schließen#61536", "-", "Öffnen#32", "-",
                                                     "vor Info#48", "Info#16", "am Ende#64"}));

    // Position 0xFFFFFFFF (-1) also means append; the new item gets index 8.
    EXPECT_TRUE(menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION | MF_STRING, 0x50, "angehängt"));
    EXPECT_EQ(menu.GetMenuString(8), "angehängt");
    EXPECT_TRUE(menu.DeleteMenu(8, MF_BYPOSITION));
    EXPECT_FALSE(menu.InsertMenu(0x99, MF_BYCOMMAND | MF_STRING, 0x50, "kein solcher Befehl"));
    EXPECT_FALSE(menu.DeleteMenu(0x99, MF_BYCOMMAND));
    // Index 8 was removed above, leaving 0 to 7, so the same call now fails.
    EXPECT_FALSE(menu.DeleteMenu(8, MF_BYPOSITION));
    // A separator has no command: deleting command 0 finds none.
    EXPECT_FALSE(menu.DeleteMenu(0, MF_BYCOMMAND));

    EXPECT_TRUE(menu.DeleteMenu(0x30, MF_BYCOMMAND));
    // Deleting 0x30 at index 5 left the lower positions unchanged, so 4 is still the second
    // separator.
    EXPECT_TRUE(menu.DeleteMenu(4, MF_BYPOSITION));
    EXPECT_TRUE(menu.DeleteMenu(0x40, MF_BYCOMMAND));
    EXPECT_EQ(Items(menu),
              (std::vector<std::string>{"Minimieren#61472", "Schließen#61536", "-", "Öffnen#32", "Info#16"}));
}

}  // namespace
