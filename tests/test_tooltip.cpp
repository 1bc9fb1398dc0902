// Tooltips follow relayed mouse messages: shown inside a tool's rectangle,
// gone outside it, on a click and while deactivated.
#include <QApplication>
#include <gtest/gtest.h>

#include "CToolTipCtrl.h"

namespace {

MSG MouseMove(CWnd& wnd, int x, int y) {
    return MSG{wnd.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0, {}};
}

}  // namespace

TEST(ToolTip, ShowsTheToolsTextOnlyInsideItsRectangleWhileActive) {
    CWnd owner;
    ASSERT_TRUE(owner.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 700), nullptr, 0));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    const CRect banner(10, 51, 93, 605);
    ASSERT_TRUE(tip.AddTool(&owner, "Wendrabek's Homepage", &banner, 100));
    tip.SetToolRect(&owner, 100, &banner);

    MSG inside = MouseMove(owner, 20, 300);
    MSG outside = MouseMove(owner, 150, 300);
    MSG edge = MouseMove(owner, 93, 300);  // right edge is outside

    tip.RelayEvent(&inside);
    EXPECT_EQ(tip.GetShownText(), "");  // not active yet
    tip.Activate(TRUE);
    tip.RelayEvent(&inside);
    EXPECT_EQ(tip.GetShownText(), "Wendrabek's Homepage");
    tip.UpdateTipText("Neues Banner", &owner, 100);
    EXPECT_EQ(tip.GetShownText(), "Neues Banner");
    EXPECT_EQ(tip.GetToolText(&owner, 100), "Neues Banner");
    tip.RelayEvent(&edge);
    EXPECT_EQ(tip.GetShownText(), "");
    tip.RelayEvent(&inside);
    tip.RelayEvent(&outside);
    EXPECT_EQ(tip.GetShownText(), "");

    tip.RelayEvent(&inside);
    MSG click{owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, inside.lParam, 0, {}};
    tip.RelayEvent(&click);
    EXPECT_EQ(tip.GetShownText(), "");

    const CRect moved(200, 0, 300, 100);
    tip.SetToolRect(&owner, 100, &moved);
    MSG inMoved = MouseMove(owner, 250, 50);
    tip.RelayEvent(&inside);
    EXPECT_EQ(tip.GetShownText(), "");
    tip.RelayEvent(&inMoved);
    EXPECT_EQ(tip.GetShownText(), "Neues Banner");
    tip.Activate(FALSE);
    EXPECT_EQ(tip.GetShownText(), "");
}
