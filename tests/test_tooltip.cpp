// Tooltips follow the mouse messages their owner relays from its
// pre-translation: real pointer events over the owner show the tip after the
// initial delay inside a tool's rectangle, and hide it outside, on a press,
// when the pointer leaves the window and while deactivated.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "CToolTipCtrl.h"
#include "qt/WidgetAccess.h"

namespace {

class Owner : public CWnd {
public:
    CToolTipCtrl tip;
    BOOL PreTranslateMessage(MSG* msg) override {
        tip.RelayEvent(msg);
        return CWnd::PreTranslateMessage(msg);
    }
};

class ToolTip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 700), nullptr, 0));
        ASSERT_TRUE(owner.tip.Create(&owner));
        ASSERT_TRUE(owner.tip.AddTool(&owner, "Wendrabek's Homepage", &banner, 100));
        owner.tip.SetToolRect(&owner, 100, &banner);
        owner.tip.Activate(TRUE);
        // Each test starts with the pointer outside the tool (QTest drops a move to where it already is).
        MoveTo(150, 10);
    }
    QWidget* Widget() { return platform::qt::WidgetOf(&owner); }
    void MoveTo(int x, int y) { QTest::mouseMove(Widget(), QPoint(x, y)); }
    // Rests past the initial delay.
    void Rest() { QTest::qWait(static_cast<int>(CToolTipCtrl::kInitialDelayMs) + 100); }
    std::string Shown() { return owner.tip.GetShownText(); }

    const CRect banner{10, 51, 93, 605};
    Owner owner;
};

}  // namespace

TEST_F(ToolTip, ShowsAfterTheInitialDelayInsideTheRectangleOnly) {
    MoveTo(20, 300);
    EXPECT_EQ(Shown(), "");  // not before the delay
    Rest();
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");
    MoveTo(21, 301);  // moving inside keeps it
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");

    struct Case {
        QPoint point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 51}, true},    // the top-left corner is inside
        {{92, 604}, true},   // the last pixel inside
        {{93, 300}, false},  // the right edge is outside
        {{50, 605}, false},  // the bottom edge is outside
        {{150, 300}, false},
    };
    for (const Case& c : cases) {
        MoveTo(150, 10);
        MoveTo(c.point.x(), c.point.y());
        Rest();
        EXPECT_EQ(Shown(), c.inside ? "Wendrabek's Homepage" : "") << c.point.x() << "," << c.point.y();
    }
}

TEST_F(ToolTip, ANewTextShowsAtOnceWhileTheTipIsUp) {
    MoveTo(20, 300);
    Rest();
    owner.tip.UpdateTipText("Neues Banner", &owner, 100);
    EXPECT_EQ(Shown(), "Neues Banner");
    EXPECT_EQ(owner.tip.GetToolText(&owner, 100), "Neues Banner");
}

TEST_F(ToolTip, APressOrLeavingTheWindowHidesIt) {
    MoveTo(20, 300);
    Rest();
    ASSERT_EQ(Shown(), "Wendrabek's Homepage");
    QTest::mousePress(Widget(), Qt::LeftButton, {}, QPoint(20, 300));
    EXPECT_EQ(Shown(), "");
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(20, 300));

    MoveTo(150, 10);
    MoveTo(20, 300);
    Rest();
    ASSERT_EQ(Shown(), "Wendrabek's Homepage");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Widget(), &leave);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTip, LeavingBeforeTheDelayShowsNothing) {
    MoveTo(20, 300);
    MoveTo(150, 300);
    Rest();
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTip, ADeactivatedTipShowsNothing) {
    owner.tip.Activate(FALSE);
    MoveTo(20, 300);
    Rest();
    EXPECT_EQ(Shown(), "");
    owner.tip.Activate(TRUE);
    MoveTo(21, 300);
    Rest();
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");
    owner.tip.Activate(FALSE);
    EXPECT_EQ(Shown(), "");
}
