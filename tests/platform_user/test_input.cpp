// Mouse and keyboard input as Windows delivers it, driven by real Qt events on
// the widgets: which window gets which message, in which order, with which
// flags and coordinates, and what passes the pre-translation first.
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestmouse.h>

#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/input/Input.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/MessageMap.h"
#include "platform/user/window/SystemMetrics.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/MouseDriver.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScopedResources.h"

namespace {

// Windows are told apart by address only, and the defaulted equality compares all four fields, so
// an expected vector fails on a wrong flag or coordinate as well as on a wrong window. The pointer
// is compared and never followed when a log is read, so an entry may outlive its window.
struct Received {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// Every window of these tests writes what reaches it into one shared log.
std::vector<Received> g_log;
// Gets one entry for each window whose pre-translation ran, so a single message to a child appears
// here more than once, the target first and its parent after it.
std::vector<std::pair<const CWnd*, UINT>> g_preTranslated;
// Filled by the tests themselves. A message that reaches a window named here is a failure, and the
// random run also uses it to skip checks that would need the window's widget.
std::set<const CWnd*> g_destroyed;
// The character and system-key messages, which the input log leaves out.
std::vector<std::pair<const CWnd*, UINT>> g_keyMessages;

// The range from WM_MOUSEMOVE to WM_MBUTTONDBLCLK takes in the moves and the down, up and
// double-click messages of three buttons; the wheel's number lies just above it. WM_CHAR and the
// system-key messages are left out, so a test that counts input does not see them.
bool IsInput(UINT message) {
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_KEYDOWN || message == WM_KEYUP ||
           message == WM_MOUSEHOVER || message == WM_MOUSELEAVE || message == WM_TIMER || message == WM_SETFOCUS ||
           message == WM_KILLFOCUS || message == WM_ENABLE || message == WM_PAINT;
}

// Records a message first, then lets the test react, then hands it to the normal handling. The
// hook therefore runs inside the dispatch, before CWnd has acted on the message, and may even
// destroy the window, as long as the C++ object itself lives until the call has returned.
class LoggingWnd : public CWnd {
public:
    BOOL stopInPreTranslate = FALSE;
    std::function<void(UINT)> onMessage;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Checked before anything else, so that a late message is reported even if its kind is not
        // logged.
        if (g_destroyed.count(this)) ADD_FAILURE() << "message " << message << " to a destroyed window";
        if (IsInput(message)) g_log.push_back({this, message, wParam, lParam});
        if (message == WM_CHAR || message == WM_SYSKEYDOWN || message == WM_SYSCHAR)
            g_keyMessages.push_back({this, message});
        // The hook sees every message, not only those the log keeps, so each hook has to pick out
        // the ones it wants.
        if (onMessage) onMessage(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        // Paints are kept out here although IsInput counts them, so that the tests can compare
        // this list by position without a repaint getting in between.
        if (IsInput(msg->message) && msg->message != WM_PAINT) g_preTranslated.push_back({this, msg->message});
        return stopInPreTranslate;
    }
};

// Packs a client point as mouse messages carry it, x in the low word and y in the high word. The
// step through short keeps negative values in 16 bits: x = -80 becomes 0xFFB0, which is what a
// captured window gets when the pointer is left of it.
LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Keeps the order of arrival, so a comparison with a vector tests the order and the number of
// messages together. An empty list means no filter, and not that nothing matches.
std::vector<UINT> MessagesTo(const CWnd* wnd, std::initializer_list<UINT> only = {}) {
    std::vector<UINT> messages;
    for (const Received& r : g_log) {
        if (r.wnd != wnd) continue;
        if (only.size() && std::find(only.begin(), only.end(), r.message) == only.end()) continue;
        messages.push_back(r.message);
    }
    return messages;
}

// One visible top-level window with a push button and a plain child beside it, so the tests can
// tell a class with double clicks from one without, and a child's coordinates from its parent's.
// Tests write the offsets (50, 40) and (200, 40) out as numbers, so moving a window here means
// changing them too.
class Input : public ::testing::Test {
protected:
    // The logs are global and outlive each test, so they are emptied before the windows exist. For
    // g_destroyed this matters most: a new window may get the address of one destroyed in an
    // earlier test and would then be reported as dead.
    void SetUp() override {
        g_log.clear();
        g_preTranslated.clear();
        g_destroyed.clear();
        ASSERT_TRUE(top.Create("", "", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(button.Create("BUTTON", "Knopf", WS_CHILD | WS_VISIBLE, CRect(50, 40, 150, 70), &top, 10));
        ASSERT_TRUE(plain.Create("", "", WS_CHILD | WS_VISIBLE, CRect(200, 40, 300, 70), &top, 11));
        // Lets the messages that come with creating and showing the windows arrive now, so that
        // the second clearing below removes them and a test starts with an empty log.
        QApplication::processEvents();
        g_log.clear();
        g_preTranslated.clear();
    }
    // The capture belongs to the process and not to the fixture, so a test that ends early while a
    // window holds it would otherwise steer the next test's mouse messages.
    void TearDown() override { ReleaseCapture(); }
    static QWidget* W(CWnd& wnd) { return platform::qt::WidgetOf(&wnd); }
    // Time passes on the test's clock; what the timers posted arrives.
    void Pass(UINT ms) {
        // Advancing the clock only makes the timers post. The events have to be processed
        // afterwards, or the log would still lack the messages.
        clock->Advance(ms);
        QApplication::processEvents();
    }

    // Declared before the windows, so it is there when they are created and goes away only after
    // them, since members are destroyed in reverse order.
    ScopedRecordingServices clock;
    // The reverse order of destruction also takes the two children down before their parent.
    LoggingWnd top, button, plain;
};

}  // namespace

// The target and its parent are both asked before dispatch, yet the window procedure runs once.
// The second half turns the parent into the one that stops the message: the button itself still
// answers FALSE, and nothing may reach its window procedure, neither mouse nor key.
TEST_F(Input, MouseMessagesPassThePreTranslationOfTheTargetThenEachParent) {
    Mouse(W(button)).Move(QPoint(5, 6));
    ASSERT_EQ(g_preTranslated.size(), 2u);
    EXPECT_EQ(g_preTranslated[0], std::make_pair(static_cast<const CWnd*>(&button), WM_MOUSEMOVE));
    EXPECT_EQ(g_preTranslated[1], std::make_pair(static_cast<const CWnd*>(&top), WM_MOUSEMOVE));
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSEMOVE}), std::vector<UINT>{WM_MOUSEMOVE});

    // TRUE from a parent stops the message before it is dispatched.
    g_log.clear();
    top.stopInPreTranslate = TRUE;
    QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::keyClick(W(button), Qt::Key_A);
    EXPECT_TRUE(MessagesTo(&button, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP}).empty());
}

// Neither message comes from a Qt input event: one is posted, the other comes from a timer. Both
// are counted at the parent, which shows that the walk went beyond the target, and exactly once,
// which shows that it did not run twice.
TEST_F(Input, PostedMessagesAndTimersPassThePreTranslationToo) {
    button.PostMessage(WM_MOUSELEAVE);
    button.SetTimer(7, 10, nullptr);
    Pass(10);
    button.KillTimer(7);
    EXPECT_TRUE(std::count_if(g_preTranslated.begin(), g_preTranslated.end(),
                              [&](auto& p) { return p.first == &top && p.second == WM_MOUSELEAVE; }) == 1);
    EXPECT_TRUE(std::count_if(g_preTranslated.begin(), g_preTranslated.end(),
                              [&](auto& p) { return p.first == &top && p.second == WM_TIMER; }) == 1);
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
}

// Follows two timers with different intervals on one clock. After 249 ms the 100 ms timer has
// fired twice and the 250 ms one not at all; at 250 ms the slow one fires; at 500 ms the counts
// are 2 and 5. A single long step of the clock must deliver each tick that fell due in it, not
// just one.
TEST_F(Input, WindowTimersRepeatAtTheirIntervalUntilKilled) {
    button.SetTimer(3, 250, nullptr);
    plain.SetTimer(4, 100, nullptr);
    Pass(249);
    EXPECT_TRUE(MessagesTo(&button, {WM_TIMER}).empty());
    EXPECT_EQ(MessagesTo(&plain, {WM_TIMER}).size(), 2u);  // at 100 and 200
    Pass(1);
    EXPECT_EQ(MessagesTo(&button, {WM_TIMER}).size(), 1u);
    Pass(250);
    EXPECT_EQ(MessagesTo(&button, {WM_TIMER}).size(), 2u);
    EXPECT_EQ(MessagesTo(&plain, {WM_TIMER}).size(), 5u);
    EXPECT_TRUE(button.KillTimer(3));
    // Killing a timer that no longer runs is answered with FALSE.
    EXPECT_FALSE(button.KillTimer(3));
    plain.KillTimer(4);
    Pass(1000);
    EXPECT_EQ(MessagesTo(&button, {WM_TIMER}).size(), 2u);
    EXPECT_EQ(MessagesTo(&plain, {WM_TIMER}).size(), 5u);
    // Setting a running timer again starts its interval afresh.
    button.SetTimer(3, 100, nullptr);
    // By the end of the next two steps 159 ms have passed since the first SetTimer but only 99
    // since the second, so a timer that had kept its old start would already have fired at 100.
    Pass(60);
    button.SetTimer(3, 100, nullptr);
    Pass(99);
    EXPECT_EQ(MessagesTo(&button, {WM_TIMER}).size(), 2u);
    Pass(1);
    EXPECT_EQ(MessagesTo(&button, {WM_TIMER}).size(), 3u);
    button.KillTimer(3);
}

TEST_F(Input, ButtonsAndModifiersBecomeTheirOwnMessagesAndFlags) {
    // The flags are those of the press only. There the button that went down is already included,
    // which is why each row has its own MK_ button flag next to the modifier.
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        UINT down, up;
        WPARAM downFlags;
    };
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
        {Qt::RightButton, Qt::NoModifier, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
        {Qt::MiddleButton, Qt::NoModifier, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
        {Qt::LeftButton, Qt::ShiftModifier, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT},
        {Qt::MiddleButton, Qt::ControlModifier, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_CONTROL},
    };
    int x = 3;
    for (const Case& c : cases) {
        g_log.clear();
        // A new spot each time, so no two presses make a double click.
        x += 12;
        QTest::mousePress(W(plain), c.button, c.modifiers, QPoint(x, 7));
        QTest::mouseRelease(W(plain), c.button, c.modifiers, QPoint(x, 7));
        // Filtered to the button messages, since a press may also bring moves, focus changes or
        // paints that are not judged here.
        const std::vector<UINT> buttons = MessagesTo(
            &plain, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP});
        ASSERT_EQ(buttons, (std::vector<UINT>{c.down, c.up})) << c.down;
        const auto down = std::find_if(g_log.begin(), g_log.end(), [&](auto& r) { return r.message == c.down; });
        // The assertion above proved that the message is in the log, so the search result can be
        // followed.
        EXPECT_EQ(down->wParam, c.downFlags) << c.down;
        EXPECT_EQ(down->lParam, Point(x, 7)) << c.down;
    }
}

// On Windows the double-click message takes the place of the second press and does not come in
// addition to it, so each list has four entries. Each case differs from the one before in window
// or button, so the last click of one does not pair with the first of the next.
TEST_F(Input, ADoubleClickArrivesInWindowsOrderForButtonsOnly) {
    struct Case {
        LoggingWnd* wnd;
        Qt::MouseButton button;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {&button, Qt::LeftButton, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {&button, Qt::RightButton, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}},
        {&button, Qt::MiddleButton, {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MBUTTONUP}},
        // A window whose class asks for no double clicks gets two presses.
        {&plain, Qt::LeftButton, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        Mouse(platform::qt::WidgetOf(c.wnd)).DoubleClick(c.button, QPoint(8, 8));
        std::vector<UINT> buttons;
        // Only moves and paints are dropped. Another logged message to the window, such as a focus
        // change or a leave, would show up in the comparison and fail it.
        for (UINT m : MessagesTo(c.wnd))
            if (m != WM_MOUSEMOVE && m != WM_PAINT) buttons.push_back(m);
        EXPECT_EQ(buttons, c.expected) << c.expected.front();
    }
}

TEST_F(Input, ASecondPressMakesADoubleClickWithinTheDoubleClickTimeOnly) {
    // Read from the style hints, so the boundary tested is the one in force where the test runs.
    const int doubleClickTime = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Case {
        int gapMs;  // from the first press to the second
        UINT second;
    };
    // The limit itself still counts as a double click and one millisecond more does not, so the
    // two cases fix the comparison as "up to and including".
    const Case cases[] = {{doubleClickTime, WM_LBUTTONDBLCLK}, {doubleClickTime + 1, WM_LBUTTONDOWN}};
    for (const Case& c : cases) {
        Mouse mouse(W(button));
        mouse.Click(Qt::LeftButton, QPoint(8, 8));  // press, and the release one step later
        g_log.clear();
        // The gap is measured from press to press. The driver spends one step on the release of
        // the first click and one on the new press, so both are taken off the wait; with an
        // interval of 400 and a step of s it waits 400 - 2s, and the second press falls at 400.
        mouse.Wait(c.gapMs - 2 * Mouse::kStepMs);
        mouse.Press(Qt::LeftButton, QPoint(8, 8), false);
        mouse.Release(Qt::LeftButton, QPoint(8, 8));
        EXPECT_EQ(MessagesTo(&button, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), std::vector<UINT>{c.second}) << c.gapMs;
    }
}

// The press is sent straight to the disabled button's widget at (5, 6). The button stands at (50,
// 40) in its parent, so the parent has to report (55, 46). The parent must not just get the
// child's numbers passed on.
TEST_F(Input, ADisabledChildHearsNothingAndItsParentGetsTheMouseInItsOwnCoordinates) {
    button.EnableWindow(FALSE);
    g_log.clear();
    QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::keyClick(W(button), Qt::Key_A);
    EXPECT_TRUE(MessagesTo(&button, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_MOUSEMOVE}).empty());
    // The release carries no button flag, because the flags give the state after the change and no
    // other button is down.
    const std::vector<Received> expected = {{&top, WM_LBUTTONDOWN, MK_LBUTTON, Point(55, 46)},
                                            {&top, WM_LBUTTONUP, 0, Point(55, 46)}};
    std::vector<Received> atTop;
    for (const Received& r : g_log)
        if (r.wnd == &top && (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP)) atTop.push_back(r);
    EXPECT_EQ(atTop, expected);
}

// Both events are sent to the plain child's widget although the button holds the capture, so they
// arrive at the wrong widget on purpose and the layer has to redirect them and convert their
// coordinates. The release leaves no button down, and with that the capture has to end without a
// call to ReleaseCapture.
TEST_F(Input, ACapturedWindowGetsMovesAndTheReleaseFromAnywhereUntilTheLastButtonIsUp) {
    QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    button.SetCapture();
    EXPECT_EQ(GetCapture(), &button);
    g_log.clear();
    // The pointer is over the other child now; the message still goes to the captured one.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), W(plain)->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W(plain), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), W(plain)->mapToGlobal(QPointF(10, 10)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W(plain), &release);
    // plain (200, 40) + (10, 10) is (160, 10) in the button's client coordinates (button at 50, 40).
    const std::vector<Received> expected = {{&button, WM_MOUSEMOVE, MK_LBUTTON, Point(160, 10)},
                                            {&button, WM_LBUTTONUP, 0, Point(160, 10)}};
    std::vector<Received> got;
    for (const Received& r : g_log)
        if (r.message == WM_MOUSEMOVE || r.message == WM_LBUTTONUP) got.push_back(r);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(GetCapture(), nullptr);
}

// One request brings at most one hover and one leave. After each has come, more waiting or more
// moving outside brings no second one until the window asks again.
TEST_F(Input, LeaveAndHoverAreReportedOnceEachWhileTracked) {
    Mouse mouse(W(button));
    mouse.Move(QPoint(10, 10));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = button.m_hWnd;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    g_log.clear();
    Pass(399);  // HOVER_DEFAULT is 400 ms
    EXPECT_TRUE(MessagesTo(&button, {WM_MOUSEHOVER}).empty());
    Pass(1);
    ASSERT_EQ(MessagesTo(&button, {WM_MOUSEHOVER}), std::vector<UINT>{WM_MOUSEHOVER});
    const auto hover = std::find_if(g_log.begin(), g_log.end(), [](auto& r) { return r.message == WM_MOUSEHOVER; });
    // The hover carries the pointer's position in the client coordinates of the tracking window.
    EXPECT_EQ(hover->lParam, Point(10, 10));
    Pass(2000);
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSEHOVER}).size(), 1u);  // once only

    Mouse(W(top)).Move(QPoint(300, 200));
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
    Mouse(W(top)).Move(QPoint(310, 200));
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}).size(), 1u);
}

// Each case starts a 200 ms wait, moves the pointer after 150 ms and looks again at 200. A move
// inside the rectangle leaves the wait alone, so the hover is there. A move outside starts it
// again at 150, so the hover may come only at 350, which the two last steps check from both sides:
// nothing after 199 ms, one after 200.
TEST_F(Input, AHoverWaitsAgainWhenThePointerLeavesTheFourByFourRectangleAndCancelEndsIt) {
    // The rectangle is centred on where the wait began: 2 px to the left and
    // top, 1 px to the right and bottom (right and bottom edges are outside).
    struct Case {
        QPoint moved;
        bool keepsTheWait;
    };
    const Case cases[] = {
        {{1, 1}, true},  {{-2, -2}, true}, {{1, -2}, true},  {{-2, 1}, true},
        {{2, 0}, false}, {{0, 2}, false},  {{-3, 0}, false}, {{0, -3}, false},
    };
    Mouse mouse(W(button));
    const QPoint start(20, 15);
    for (const Case& c : cases) {
        // Goes away and back, so each case starts its wait from the same point, wherever the case
        // before left the pointer.
        mouse.Move(QPoint(60, 25));
        mouse.Move(start);
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER;
        track.hwndTrack = button.m_hWnd;
        track.dwHoverTime = 200;
        ASSERT_TRUE(_TrackMouseEvent(&track));
        g_log.clear();
        Pass(150);
        mouse.Move(start + c.moved);
        Pass(50);
        EXPECT_EQ(MessagesTo(&button, {WM_MOUSEHOVER}).size(), c.keepsTheWait ? 1u : 0u)
            << c.moved.x() << "," << c.moved.y();
        if (c.keepsTheWait) continue;
        Pass(149);  // 200 ms from the move that restarted it
        EXPECT_TRUE(MessagesTo(&button, {WM_MOUSEHOVER}).empty());
        Pass(1);
        EXPECT_EQ(MessagesTo(&button, {WM_MOUSEHOVER}).size(), 1u) << c.moved.x() << "," << c.moved.y();
    }

    mouse.Move(start);
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER;
    track.hwndTrack = button.m_hWnd;
    track.dwHoverTime = 200;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    g_log.clear();
    // The cancel names the kind of tracking to end together with TME_CANCEL. A full second then
    // passes, five times the hover time, without a hover.
    track.dwFlags = TME_HOVER | TME_CANCEL;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    Pass(1000);
    EXPECT_TRUE(MessagesTo(&button, {WM_MOUSEHOVER}).empty());
}

// The pointer never leaves the parent's rectangle here. It still counts as gone, because the child
// under it is a window of its own.
TEST_F(Input, LeaveIsReportedWhenThePointerMovesOntoAChildWindow) {
    Mouse mouse(W(top));
    mouse.Move(QPoint(20, 20));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = top.m_hWnd;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    g_log.clear();
    mouse.Move(QPoint(60, 50));  // over the button, a window of its own
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&top, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
    Pass(1000);
    EXPECT_TRUE(MessagesTo(&top, {WM_MOUSEHOVER}).empty());  // the leave ended the hover wait too
}

// Nothing in this test captures, so a held button does not bind the pointer: each message goes to
// the window below it, in that window's coordinates. (60, 50) is (10, 10) in the button and (210,
// 45) is (10, 5) in the plain window. The top window, which got the press, gets neither the moves
// nor the release.
TEST_F(Input, WithoutCaptureMovesAndTheReleaseGoToTheWindowUnderThePointer) {
    Mouse mouse(W(top));
    mouse.Press(Qt::LeftButton, QPoint(20, 20));  // the top window's own area
    g_log.clear();
    mouse.Move(QPoint(60, 50));   // over the button (50, 40)
    mouse.Move(QPoint(210, 45));  // over the plain window (200, 40)
    mouse.Release(Qt::LeftButton, QPoint(210, 45));
    std::vector<Received> got;
    for (const Received& r : g_log)
        if (r.message == WM_MOUSEMOVE || r.message == WM_LBUTTONUP) got.push_back(r);
    const std::vector<Received> expected = {{&button, WM_MOUSEMOVE, MK_LBUTTON, Point(10, 10)},
                                            {&plain, WM_MOUSEMOVE, MK_LBUTTON, Point(10, 5)},
                                            {&plain, WM_LBUTTONUP, 0, Point(10, 5)}};
    EXPECT_EQ(got, expected);
}

// The pointer is already over another window when the button asks. The request still succeeds, and
// the leave comes with the next pass of the event loop; without it the button would wait for an
// exit that has already happened.
TEST_F(Input, LeaveTrackingOverAnotherWindowReportsAtOnce) {
    QTest::mouseMove(W(plain), QPoint(10, 10));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = button.m_hWnd;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
}

// The position is packed into one DWORD with 16 signed bits for each axis, in screen and not
// client coordinates, so it is compared with the mapped global point.
TEST_F(Input, TheMessagePositionIsTheScreenPointOfTheLastMouseMessage) {
    QTest::mouseMove(W(button), QPoint(7, 9));
    const QPoint global = W(button)->mapToGlobal(QPoint(7, 9));
    const DWORD pos = GetMessagePos();
    EXPECT_EQ(GET_X_LPARAM(pos), global.x());
    EXPECT_EQ(GET_Y_LPARAM(pos), global.y());
}

// Qt gives both Shift keys the same key value, and likewise for Ctrl and Alt, so only the native
// symbol tells left from right. Each row checks that the common code and the right side are down
// and the other side is not. It then releases the key, so no state is carried into the next row.
TEST_F(Input, KeyStateKnowsTheSidesFromTheKeySymbols) {
    struct Case {
        int key;
        quint32 keysym;
        Qt::KeyboardModifier modifier;
        int either, side, otherSide;
    };
    const Case cases[] = {
        {Qt::Key_Shift, 0xffe1, Qt::ShiftModifier, VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
        {Qt::Key_Shift, 0xffe2, Qt::ShiftModifier, VK_SHIFT, VK_RSHIFT, VK_LSHIFT},
        {Qt::Key_Control, 0xffe3, Qt::ControlModifier, VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
        {Qt::Key_Control, 0xffe4, Qt::ControlModifier, VK_CONTROL, VK_RCONTROL, VK_LCONTROL},
        {Qt::Key_Alt, 0xffe9, Qt::AltModifier, VK_MENU, VK_LMENU, VK_RMENU},
        {Qt::Key_Alt, 0xffea, Qt::AltModifier, VK_MENU, VK_RMENU, VK_LMENU},
    };
    for (const Case& c : cases) {
        // As X11 reports them: the state before the key, which Qt turns into the state after it.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, 50, c.keysym, 0);
        QApplication::sendEvent(W(button), &press);
        // The high bit of the result means that the key is down now; the other bits are not looked
        // at.
        EXPECT_TRUE(GetAsyncKeyState(c.either) & 0x8000) << c.keysym;
        EXPECT_TRUE(GetAsyncKeyState(c.side) & 0x8000) << c.keysym;
        EXPECT_FALSE(GetAsyncKeyState(c.otherSide) & 0x8000) << c.keysym;
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifier, 50, c.keysym, 0);
        QApplication::sendEvent(W(button), &release);
        EXPECT_FALSE(GetAsyncKeyState(c.side) & 0x8000) << c.keysym;
        EXPECT_FALSE(GetAsyncKeyState(c.either) & 0x8000) << c.keysym;
    }
}

// Ctrl+Shift+S opens a file dialog of Qt's own, which gets the release of
// Shift: the next key, Ctrl+S, must not count as Ctrl+Shift+S.
TEST_F(Input, AModifierLetGoElsewhereIsNotHeldAtTheNextKey) {
    // Only the press of Shift is ever sent. The next key event arrives without the Shift modifier,
    // and that has to correct the remembered state, for the common code as well as for the left
    // side.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 50, 0xffe1, 0);
    QApplication::sendEvent(W(button), &shift);
    ASSERT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    QKeyEvent keyS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, 39, 0x73, 0, QStringLiteral("\x13"));
    QApplication::sendEvent(W(button), &keyS);
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_LSHIFT) & 0x8000);
    QKeyEvent releaseS(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, 39, 0x73, 0, QStringLiteral("\x13"));
    QApplication::sendEvent(W(button), &releaseS);
}

// The window losing the focus is told first. Each message names the other window by its handle in
// wParam: the loser learns who gets the focus, the winner who had it.
TEST_F(Input, FocusMessagesNameTheOtherWindow) {
    QWidget* window = W(top);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    W(button)->setFocusPolicy(Qt::StrongFocus);
    W(plain)->setFocusPolicy(Qt::StrongFocus);
    button.SetFocus();
    g_log.clear();
    // SetFocus returns the window that had the focus before the call.
    EXPECT_EQ(plain.SetFocus(), &button);
    EXPECT_EQ(CWnd::GetFocus(), &plain);
    const std::vector<Received> expected = {
        {&button, WM_KILLFOCUS, reinterpret_cast<WPARAM>(plain.m_hWnd), 0},
        {&plain, WM_SETFOCUS, reinterpret_cast<WPARAM>(button.m_hWnd), 0},
    };
    std::vector<Received> got;
    for (const Received& r : g_log)
        if (r.message == WM_KILLFOCUS || r.message == WM_SETFOCUS) got.push_back(r);
    EXPECT_EQ(got, expected);
}

// Each change of the enabled state brings one message, with the new state in wParam. The first
// entry of the log can be read directly because the fixture emptied the log just before.
TEST_F(Input, EnableWindowSaysSoAndRedrawWindowCanPaintAtOnce) {
    button.EnableWindow(FALSE);
    button.EnableWindow(TRUE);
    EXPECT_EQ(MessagesTo(&button, {WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
    EXPECT_EQ(g_log.front().wParam, static_cast<WPARAM>(FALSE));

    g_log.clear();
    // RDW_UPDATENOW makes the paint happen inside the call, so the log is read without processing
    // events. Without the flag the window is only marked, and the same check has to find nothing
    // yet.
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(MessagesTo(&button, {WM_PAINT}).size(), 1u);  // before RedrawWindow returned
    g_log.clear();
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
    EXPECT_TRUE(MessagesTo(&button, {WM_PAINT}).empty());  // later, from the queue
}

TEST(SystemMetrics, EdgesDragDistanceAndColoursComeFromTheDesktop) {
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), QGuiApplication::styleHints()->startDragDistance());
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), QGuiApplication::styleHints()->startDragDistance());
    const QPalette palette = QApplication::palette();
    // A COLORREF holds red in its low byte, unlike Qt's own packed colour, so the parts are put
    // together one by one.
    const auto ref = [](QColor c) { return RGB(c.red(), c.green(), c.blue()); };
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), ref(palette.color(QPalette::Window)));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), ref(palette.color(QPalette::Highlight)));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), ref(palette.color(QPalette::Disabled, QPalette::WindowText)));
    EXPECT_EQ(GetSysColor(COLOR_HOTLIGHT), ref(palette.color(QPalette::Link)));
}

namespace {

// The header has to stay the first member. The message carries only a pointer to the header, and
// the handler casts it back to the whole record to reach the fields behind it.
struct LinkRecord {
    NMHDR hdr;
    int nValue;
    UINT uKeys;
};

// Notification codes are negative numbers kept in an unsigned field, so -90 is compared as
// 0xFFFFFFA6.
constexpr UINT kAsk = static_cast<UINT>(-90);
constexpr UINT kTell = static_cast<UINT>(-87);

class NotifyParent : public CWnd {
public:
    std::vector<UINT> heard;
    // Answers by writing into the sender's own record, which the sender reads once SendMessage has
    // returned.
    void OnAsk(NMHDR* header, LRESULT* result) {
        heard.push_back(header->code);
        reinterpret_cast<LinkRecord*>(header)->nValue = 0;
        *result = 0;
    }
    void OnTell(NMHDR* header, LRESULT*) { heard.push_back(header->code); }

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnNotify<kAsk, 5, &NotifyParent::OnAsk>(),
            OnNotify<kTell, 5, &NotifyParent::OnTell>(),
        };
        // Built once and kept, since the caller gets a pointer to it. It links to the map of the
        // base class, so messages without an entry here can still be looked up there.
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

}  // namespace

// The record starts with the value 1, so a 0 afterwards can only have come from the parent's
// answer. Both the code and the control's id have to match for a handler to run; the last two
// cases miss by one of them each, and the record comes back as it was sent.
TEST(Notify, TheWholeRecordReachesTheParentWhichMayAnswerInIt) {
    NotifyParent parent;
    ASSERT_TRUE(parent.Create("", "", 0, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create("BUTTON", "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 5));
    struct Case {
        UINT code;
        UINT_PTR id;
        bool heard;
        int valueAfter;
    };
    const Case cases[] = {
        {kAsk, 5, true, 0},   // the parent answers 0
        {kTell, 5, true, 1},  // heard, left unchanged
        {kAsk, 6, false, 1},  // another control's id
        {static_cast<UINT>(-3), 5, false, 1},
    };
    for (const Case& c : cases) {
        parent.heard.clear();
        LinkRecord record{{child.m_hWnd, c.id, c.code}, 1, 0x40};
        // Sending, unlike posting, returns only after the handler is done, so the record can live
        // on the stack and be read straight away.
        child.GetParent()->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(parent.heard.size(), c.heard ? 1u : 0u) << c.code << "/" << c.id;
        EXPECT_EQ(record.nValue, c.valueAfter) << c.code << "/" << c.id;
        EXPECT_EQ(record.uKeys, 0x40u);
    }
}

namespace {

constexpr int kBox = 950;
const DialogTemplate kBoxes[] = {{kBox, "Box", 100, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, {}}};
const ResourceTable kBoxTable{kBoxes, {}, {}};

}  // namespace

TEST_F(Input, WhileAModalBoxRunsItsOwnerTakesNoInputButKeepsItsLook) {
    ScopedResources resources(&kBoxTable);
    CDialog box(kBox, &top);
    // Both start with the value that would fail, so a callback that never ran cannot pass for a
    // good result.
    bool ownerEnabled = true, childLooksEnabled = false;
    std::vector<UINT> heardMeanwhile;
    // DoModal does not return while the box is open, so the checks are queued beforehand and run
    // from inside its event loop. The callback has to end the box, or the test would hang.
    QTimer::singleShot(0, [&] {
        ownerEnabled = top.IsWindowEnabled();
        // The owner refuses input while Qt still counts its child as enabled, so the child is not
        // drawn greyed while the box is open.
        childLooksEnabled = W(button)->isEnabled();
        g_log.clear();
        QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
        QTest::mouseRelease(W(button), Qt::LeftButton, {}, QPoint(5, 6));
        QTest::keyClick(W(button), Qt::Key_A);
        for (const Received& r : g_log) heardMeanwhile.push_back(r.message);
        box.EndDialog(IDOK);
    });
    box.DoModal();
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(childLooksEnabled);
    // Paints and enable changes are no input and may come while the box is open; another logged
    // message would mean that the click or the key got through.
    for (UINT m : heardMeanwhile) EXPECT_TRUE(m == WM_PAINT || m == WM_ENABLE) << m;
    // The owner has to take input again once the box is gone.
    EXPECT_TRUE(top.IsWindowEnabled());
}

TEST_F(Input, AnyEventSequenceReachesTheRightWindowAtTheRightPointAndLeavesNoCaptureOrHoverBehind) {
    // Mouse events, keys (plain and with Alt), and the button disabled and
    // enabled in between; handlers that capture on presses, track leaves and
    // hovers, and late in the run destroy a window inside its own message.
    // Every message must reach the window Windows would pick, at the point the
    // pointer was in that window's coordinates.
    auto victim = std::make_unique<LoggingWnd>();
    // A third child that only this test has. It lives on the heap because it is destroyed before
    // the test ends, unlike the members of the fixture.
    ASSERT_TRUE(victim->Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(50, 100, 150, 150), &top, 12));
    LoggingWnd* victimRaw = victim.get();
    // The same areas as in SetUp and in the line above, written as position and size: CRect(50,
    // 40, 150, 70) is QRect(50, 40, 100, 30). The expected targets are worked out from these, so
    // the two have to change together.
    const QRect buttonRect(50, 40, 100, 30), plainRect(200, 40, 100, 30), victimRect(50, 100, 100, 50),
        topRect(0, 0, 400, 300);
    constexpr int kEvents = 4000;
    int event = 0;
    // Tells the main loop to free the object. The handler cannot do it, since it runs inside a
    // call on that same object.
    bool destroyVictim = false;
    // Holds the windows that were told of a leave and have not asked for tracking since. A hover
    // to one of them is a failure, as the leave should have ended the wait.
    std::set<const CWnd*> hoverEnded;
    const auto track = [&](LoggingWnd& wnd) {
        TRACKMOUSEEVENT request;
        request.dwFlags = TME_LEAVE | TME_HOVER;
        request.hwndTrack = wnd.m_hWnd;
        request.dwHoverTime = 50;
        _TrackMouseEvent(&request);
        hoverEnded.erase(&wnd);
    };
    // Run by each hook on its own window. A disabled window may get no mouse message and no hover;
    // a leave is not counted as input here and is allowed.
    const auto checks = [&](LoggingWnd& wnd, UINT message) {
        if (!wnd.m_hWnd || g_destroyed.count(&wnd)) return;
        const bool input = (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEHOVER;
        if (input && !wnd.IsWindowEnabled()) ADD_FAILURE() << "message " << message << " to a disabled window";
        if (message == WM_MOUSEHOVER && hoverEnded.count(&wnd)) ADD_FAILURE() << "a hover after the leave";
        if (message == WM_MOUSELEAVE) hoverEnded.insert(&wnd);
    };
    int captures = 0, leaves = 0, hovers = 0;
    victim->onMessage = [&](UINT message) {
        checks(*victimRaw, message);
        if (message == WM_MOUSEMOVE) track(*victimRaw);
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
            victimRaw->SetCapture();
        // Late in the run: destroyed inside its own handler, while it holds the capture.
        if (message == WM_MBUTTONUP && event > kEvents * 9 / 10 && victimRaw->m_hWnd) {
            // DestroyWindow comes first and the window is marked afterwards, so messages sent
            // during the destruction itself do not count as late ones. This can happen only after
            // event 3600, so most of the run still has all three children.
            victimRaw->DestroyWindow();
            g_destroyed.insert(victimRaw);
            destroyVictim = true;
        }
    };
    button.onMessage = [&](UINT message) {
        checks(button, message);
        if (message == WM_MOUSELEAVE) ++leaves;
        if (message == WM_MOUSEHOVER) ++hovers;
        if (message == WM_MOUSEMOVE) track(button);
        if (message == WM_RBUTTONDOWN) button.SetCapture();
    };
    top.onMessage = [&](UINT message) {
        checks(top, message);
        if (message == WM_MOUSEMOVE) track(top);
    };
    plain.onMessage = [&](UINT message) { checks(plain, message); };

    // The window Windows puts under a point of the top-level window's client area.
    const auto under = [&](QPoint p) -> CWnd* {
        // No window is expected outside the top-level window. Since a logged entry always names a
        // window, any mouse message there without a capture fails the comparison.
        if (!topRect.contains(p)) return nullptr;
        if (victim && victimRect.contains(p)) return victim.get();
        // A disabled child passes the mouse on to its parent, so the top window is the answer over
        // a disabled button.
        if (buttonRect.contains(p)) return button.IsWindowEnabled() ? static_cast<CWnd*>(&button) : &top;
        if (plainRect.contains(p)) return &plain;
        return &top;
    };
    const auto clientPoint = [](CWnd* wnd, QPoint global) {
        const QPoint p = W(*static_cast<LoggingWnd*>(wnd))->mapFromGlobal(global);
        return Point(p.x(), p.y());
    };
    // The situations the rules judge, so that a run that misses one shows.
    int toChild = 0, toTopBeside = 0, toTopUnderDisabledButton = 0, capturedOutside = 0, keysToFocus = 0,
        systemKeys = 0;

    // The fixed seed makes the run repeat the same sequence, so an event number in a failure
    // message can be found again. Adding or removing a draw changes everything after it, and with
    // it the counts checked at the end.
    QRandomGenerator random(20261215);
    // The back button has no message in the range judged below, but it goes into the held buttons,
    // so the check that the capture is over also waits until it is up.
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
    Qt::MouseButtons held;
    QWindow* window = W(top)->windowHandle();
    ASSERT_NE(window, nullptr);
    int timestamp = 5'000'000;
    for (event = 0; event < kEvents; ++event) {
        if (random.bounded(25) == 0) button.EnableWindow(!button.IsWindowEnabled());
        if (random.bounded(30) == 0) {
            // The condition covers both parts before the question mark, so once the victim is gone
            // the button is chosen and the null pointer is never used.
            LoggingWnd* focus = random.bounded(2) || !victim ? &button : victim.get();
            if (focus->IsWindowEnabled()) focus->SetFocus();
        }
        // The logs are not emptied during the run. These sizes mark where the entries of this
        // event begin.
        const size_t logged = g_log.size();
        const size_t keyMessages = g_keyMessages.size();
        if (random.bounded(6) == 0) {
            // A key, now and then with Alt: to the focus window only, whatever the
            // pointer does; with no focus (its window destroyed) to the active window.
            CWnd* focus = CWnd::GetFocus() ? CWnd::GetFocus() : &top;
            const bool alt = random.bounded(3) == 0;
            const int letter = random.bounded(26);
            const QString text(QChar(u'a' + letter));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + letter, alt ? Qt::AltModifier : Qt::NoModifier,
                            38 + static_cast<quint32>(letter), 0, 0, text);
            // Sent to the top-level QWindow and not to a widget, so finding the focus window is
            // part of what is tested.
            QCoreApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + letter, alt ? Qt::AltModifier : Qt::NoModifier,
                              38 + static_cast<quint32>(letter), 0, 0, text);
            QCoreApplication::sendEvent(window, &release);
            QApplication::processEvents();
            for (size_t i = keyMessages; i < g_keyMessages.size(); ++i) {
                EXPECT_EQ(g_keyMessages[i].first, focus) << "event " << event << ": " << g_keyMessages[i].second;
                systemKeys += g_keyMessages[i].first == focus && g_keyMessages[i].second == WM_SYSKEYDOWN;
            }
            int downs = 0;
            for (size_t i = logged; i < g_log.size(); ++i) {
                const Received& r = g_log[i];
                if (r.message != WM_KEYDOWN && r.message != WM_KEYUP) continue;
                EXPECT_EQ(r.wnd, focus) << "event " << event << ": key message " << r.message;
                downs += r.message == WM_KEYDOWN;
            }
            // A letter without Alt gives exactly one WM_KEYDOWN. With Alt it becomes a system key,
            // which goes to the other list, so this one must show none.
            if (!alt) {
                EXPECT_EQ(downs, 1) << "event " << event;
            }
            if (downs == 1) ++keysToFocus;
            if (alt) {
                EXPECT_EQ(downs, 0) << "event " << event;
            }
            continue;
        }
        // Mostly over the three children, now and then on the free area or outside.
        const QPoint local(random.bounded(-20, 420), random.bounded(-20, 170));
        const QPoint global = window->mapToGlobal(local);
        const Qt::MouseButton which = buttons[random.bounded(4)];
        // Of the six values one is a press, two are releases and three are moves. Releases
        // outnumber presses so that the buttons do not all stay down, and some let go of a button
        // that was not held.
        const int kind = random.bounded(6);
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton changed = Qt::NoButton;
        if (kind == 1) type = QEvent::MouseButtonPress, changed = which, held |= which;
        if (kind == 2 || kind == 3)
            type = QEvent::MouseButtonRelease, changed = which, held &= ~Qt::MouseButtons(which);
        // Read before the event is sent, because the handlers may take or lose the capture while
        // it is handled.
        CWnd* const capture = GetCapture();
        CWnd* const expected = capture ? capture : under(local);
        const bool buttonDisabled = !button.IsWindowEnabled();
        // The steps run from 1 to 299 ms, so presses of one button fall both close together and
        // far apart, and double clicks come up as well as single ones.
        timestamp += random.bounded(1, 300);
        qt_handleMouseEvent(window, local, global, held, changed, type, Qt::NoModifier, timestamp);
        bool afterRelease = false;
        for (size_t i = logged; i < g_log.size(); ++i) {
            const Received& r = g_log[i];
            if (r.message < WM_MOUSEMOVE || r.message > WM_MBUTTONDBLCLK) continue;
            const bool up = r.message == WM_LBUTTONUP || r.message == WM_RBUTTONUP || r.message == WM_MBUTTONUP;
            // A move told after a release, once the capture is over, goes to the window under the pointer.
            CWnd* target = afterRelease && r.message == WM_MOUSEMOVE && !GetCapture() ? under(local) : expected;
            afterRelease = afterRelease || up;
            EXPECT_EQ(r.wnd, target) << "event " << event << ": message " << r.message << " at " << local.x() << ","
                                     << local.y();
            // A destroyed window has no widget left to convert the point with. A wrong window has
            // been reported already, and a check of its coordinates would only add noise.
            if (r.wnd != target || g_destroyed.count(r.wnd)) continue;
            EXPECT_EQ(r.lParam, clientPoint(target, global)) << "event " << event << ": message " << r.message;
            // Counts each message under one situation: held by a capture with the pointer outside
            // that window, to a child, to the parent through the disabled button, or to the parent
            // on its free area.
            if (target == capture && !(target == &top      ? topRect
                                       : target == &button ? buttonRect
                                                           : victimRect)
                                          .contains(local))
                ++capturedOutside;
            else if (target != &top) ++toChild;
            else if (buttonDisabled && buttonRect.contains(local)) ++toTopUnderDisabledButton;
            else ++toTopBeside;
        }
        // Up to 79 ms pass in one go while the hover wait is 50, so some waits run out and others
        // are cut short by the next move.
        if (random.bounded(4) == 0) Pass(random.bounded(1, 80));
        QApplication::processEvents();
        // Freed only here, when no handler of the window is on the call stack and the events
        // already queued have been processed, so a message that still reached it would have been
        // reported.
        if (destroyVictim && victim) {
            victim.reset();
            destroyVictim = false;
        }
        if (GetCapture()) ++captures;
        // The rule for the whole run: once no button is down no window holds the capture, even if
        // the holder was destroyed in between.
        if (held == Qt::NoButton) {
            EXPECT_EQ(GetCapture(), nullptr) << "event " << event;
        }
    }
    Pass(1000);
    button.EnableWindow(TRUE);
    // Every situation the rules judge came up in the run, so a change that quietly skips one shows.
    EXPECT_GT(captures, kEvents / 10);
    EXPECT_GT(leaves, 10);
    EXPECT_GT(hovers, 0);
    EXPECT_GT(toChild, 100);
    EXPECT_GT(toTopBeside, 100);
    EXPECT_GT(toTopUnderDisabledButton, 10);
    EXPECT_GT(capturedOutside, 10);
    EXPECT_GT(keysToFocus, 50);
    EXPECT_GT(systemKeys, 20);
    std::cout << "situations: " << toChild << " to a child, " << toTopBeside << " to the parent beside them, "
              << toTopUnderDisabledButton << " to the parent under the disabled button, " << capturedOutside
              << " captured outside, " << keysToFocus << " keys, " << systemKeys << " Alt keys\n";
}

// The button takes the capture by itself when pressed, unlike the plain window. While held it
// follows the pointer, looking pressed only when the pointer is over it, and it clicks only if the
// release falls there too.
TEST_F(Input, AHeldButtonTakesThePointerSoOnlyAReleaseOverItClicks) {
    auto* pushButton = qobject_cast<QAbstractButton*>(W(button));
    ASSERT_NE(pushButton, nullptr);
    int clicks = 0;
    QObject::connect(pushButton, &QAbstractButton::clicked, pushButton, [&] { ++clicks; });
    QWindow* window = W(top)->windowHandle();
    const QPoint onButton(60, 50), beside(250, 200);
    struct Case {
        std::vector<QPoint> moves;  // while held
        QPoint release;
        int clicks;
    };
    const Case cases[] = {
        {{}, onButton, 1},
        {{beside}, beside, 0},                      // dragged off and let go outside
        {{beside, onButton}, onButton, 1},          // and back again
        {{QPoint(-30, -30)}, QPoint(-30, -30), 0},  // outside the window too
    };
    for (const Case& c : cases) {
        clicks = 0;
        g_log.clear();
        // Sent to the QWindow, so the choice of the widget under the pointer and the redirection
        // to the held button are both part of the test.
        QTest::mousePress(window, Qt::LeftButton, {}, onButton);
        const size_t afterPress = g_log.size();
        EXPECT_EQ(GetCapture(), &button);
        EXPECT_TRUE(pushButton->isDown());
        for (const QPoint& p : c.moves) {
            QTest::mouseMove(window, p);
            EXPECT_EQ(pushButton->isDown(), p == onButton) << p.x() << "," << p.y();
        }
        // Splits the log: the moves lie between the two marks, and whatever the release brings
        // starts here.
        const size_t whileHeld = g_log.size();
        QTest::mouseRelease(window, Qt::LeftButton, {}, c.release);
        QApplication::processEvents();
        EXPECT_FALSE(pushButton->isDown());
        EXPECT_EQ(clicks, c.clicks) << c.release.x() << "," << c.release.y();
        EXPECT_EQ(GetCapture(), nullptr);
        // The held button heard every move and the release, in its own coordinates; its parent none.
        std::vector<LPARAM> moves;
        for (size_t i = afterPress; i < whileHeld; ++i) {
            if (g_log[i].message < WM_MOUSEMOVE || g_log[i].message > WM_MBUTTONDBLCLK) continue;
            EXPECT_NE(g_log[i].wnd, &top) << g_log[i].message;
            if (g_log[i].wnd == &button && g_log[i].message == WM_MOUSEMOVE) moves.push_back(g_log[i].lParam);
        }
        // Guards the direct access below. If the release logged nothing there would be no entry to
        // read.
        ASSERT_LT(whileHeld, g_log.size());
        EXPECT_EQ(g_log[whileHeld].wnd, &button);
        EXPECT_EQ(g_log[whileHeld].message, static_cast<UINT>(WM_LBUTTONUP));
        // The button stands at (50, 40), so a release at (-30, -30) has to arrive as (-80, -70),
        // with the sign kept.
        EXPECT_EQ(g_log[whileHeld].lParam, Point(c.release.x() - 50, c.release.y() - 40));
        std::vector<LPARAM> expected;
        for (const QPoint& p : c.moves) expected.push_back(Point(p.x() - 50, p.y() - 40));
        EXPECT_EQ(moves, expected);
    }
}

// Keys as Windows delivers them, driven by Qt key events sent to the top-level
// QWindow as an X server reports them (the X key code is the Linux input code
// plus 8): which window hears a key, its virtual-key code and lParam, system
// keys, auto-repeat and the character messages.
namespace {

struct Heard {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard> g_heard;
std::vector<std::pair<const CWnd*, UINT>> g_keysPreTranslated;

// WM_CLOSE is no key message, but it is logged too, so that the Alt+F4 test can see where the key
// ends up.
bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP || message == WM_SYSCHAR || message == WM_CLOSE;
}

class KeyWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (IsKeyMessage(message)) g_heard.push_back({this, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (IsKeyMessage(msg->message)) g_keysPreTranslated.push_back({this, msg->message});
        // Does not stop the message, so the walk goes on to the parent and the message is
        // dispatched afterwards.
        return FALSE;
    }
};

struct Key {
    int qtKey;
    Qt::KeyboardModifiers modifiers;  // before the key, as X11 reports them
    quint32 xKeyCode;
    QString text;
};

// Gives the plain child the focus and sends all keys to the top-level window, so each test shows
// how a key finds its way to the focus window. The logs are emptied last, after activation and the
// change of focus have run their course.
class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(button.Create("BUTTON", "Knopf", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &top, 10));
        ASSERT_TRUE(plain.Create("", "", WS_CHILD | WS_VISIBLE, CRect(10, 60, 110, 90), &top, 11));
        platform::qt::WidgetOf(&plain)->setFocusPolicy(Qt::StrongFocus);
        platform::qt::WidgetOf(&button)->setFocusPolicy(Qt::StrongFocus);
        platform::qt::WidgetOf(&top)->activateWindow();
        QApplication::processEvents();
        plain.SetFocus();
        QApplication::processEvents();
        g_heard.clear();
        g_keysPreTranslated.clear();
    }

    QWindow* Window() { return platform::qt::WidgetOf(&top)->windowHandle(); }

    // The X key code goes in as the native scan code, from which the expected scan codes follow. A
    // release carries no text, whatever the key's entry says.
    void Send(QEvent::Type type, const Key& key, bool autoRepeat = false) {
        QKeyEvent event(type, key.qtKey, key.modifiers, key.xKeyCode, 0, 0,
                        type == QEvent::KeyPress ? key.text : QString(), autoRepeat);
        QCoreApplication::sendEvent(Window(), &event);
    }
    void Press(const Key& key, bool autoRepeat = false) { Send(QEvent::KeyPress, key, autoRepeat); }
    void Release(const Key& key, bool autoRepeat = false) { Send(QEvent::KeyRelease, key, autoRepeat); }

    std::vector<Heard> HeardBy(const CWnd* wnd) const {
        std::vector<Heard> heard;
        for (const Heard& h : g_heard)
            if (h.wnd == wnd) heard.push_back(h);
        return heard;
    }

    KeyWnd top, button, plain;
};

}  // namespace

// Qt by itself offers a key event that a widget ignores to its parent, while Windows gives it to
// the focus window alone. The parent may see the key in the pre-translation, but not in its window
// procedure.
TEST_F(Keys, AKeyTheFocusWindowDoesNotUseReachesNoParent) {
    const Key keys[] = {
        {Qt::Key_Up, Qt::NoModifier, 111, {}},
        {Qt::Key_F2, Qt::NoModifier, 68, {}},
        {Qt::Key_A, Qt::NoModifier, 38, "a"},
    };
    for (KeyWnd* focus : {&plain, &button}) {
        for (const Key& key : keys) {
            // A button's own handling of an arrow key moves the focus on.
            focus->SetFocus();
            ASSERT_EQ(CWnd::GetFocus(), focus);
            g_heard.clear();
            g_keysPreTranslated.clear();
            Press(key);
            Release(key);
            EXPECT_TRUE(HeardBy(&top).empty()) << key.qtKey;
            ASSERT_FALSE(HeardBy(focus).empty()) << key.qtKey;
            EXPECT_EQ(HeardBy(focus).front().message, static_cast<UINT>(WM_KEYDOWN)) << key.qtKey;
            // One pass of the pre-translation per message: the focus window, then its parent.
            const std::vector<std::pair<const CWnd*, UINT>> expectedDown = {{focus, WM_KEYDOWN}, {&top, WM_KEYDOWN}};
            const std::vector<std::pair<const CWnd*, UINT>> firstTwo(g_keysPreTranslated.begin(),
                                                                     g_keysPreTranslated.begin() + 2);
            EXPECT_EQ(firstTwo, expectedDown) << key.qtKey;
            // Exactly one: a second entry would mean that the key went through the pre-translation
            // again on its way up.
            EXPECT_EQ(std::count(g_keysPreTranslated.begin(), g_keysPreTranslated.end(),
                                 std::make_pair(static_cast<const CWnd*>(&top), static_cast<UINT>(WM_KEYDOWN))),
                      1)
                << key.qtKey;
        }
    }
}

TEST_F(Keys, EveryPcKeyHasItsVirtualKeyScanCodeAndExtendedBit) {
    struct Case {
        Key key;
        UINT virtualKey;
        LPARAM down;  // repeat count 1, scan code in bits 16-23, extended bit 24
    };
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // For many keys the scan code is the X key code less 8: A is 38 - 8 = 30 = 0x1E, and 7 on the
    // pad is 79 - 8 = 71 = 0x47. The extended keys do not follow this: Home has X code 110 but
    // shares 0x47 with the pad's 7, and bit 24 tells the two apart.
    const Case cases[] = {
        {{Qt::Key_Home, {}, 110, {}}, 0x24, 0x01470001},
        {{Qt::Key_End, {}, 115, {}}, 0x23, 0x014F0001},
        {{Qt::Key_PageUp, {}, 112, {}}, 0x21, 0x01490001},
        {{Qt::Key_PageDown, {}, 117, {}}, 0x22, 0x01510001},
        {{Qt::Key_Insert, {}, 118, {}}, 0x2D, 0x01520001},
        {{Qt::Key_Delete, {}, 119, "\x7f"}, 0x2E, 0x01530001},
        {{Qt::Key_Left, {}, 113, {}}, 0x25, 0x014B0001},
        {{Qt::Key_F1, {}, 67, {}}, 0x70, 0x003B0001},
        {{Qt::Key_F5, {}, 71, {}}, 0x74, 0x003F0001},
        {{Qt::Key_F11, {}, 95, {}}, 0x7A, 0x00570001},
        {{Qt::Key_F12, {}, 96, {}}, 0x7B, 0x00580001},
        {{Qt::Key_A, {}, 38, "a"}, 0x41, 0x001E0001},
        {{Qt::Key_Exclam, Qt::ShiftModifier, 10, "!"}, 0x31, 0x00020001},  // Shift+1 is still the key 1
        {{Qt::Key_Escape, {}, 9, "\x1b"}, 0x1B, 0x00010001},
        {{Qt::Key_Menu, {}, 135, {}}, 0x5D, 0x015D0001},
        {{Qt::Key_Control, {}, 105, {}}, 0x11, 0x011D0001},  // the right Ctrl is an extended key
        {{Qt::Key_7, pad, 79, "7"}, 0x67, 0x00470001},
        {{Qt::Key_0, pad, 90, "0"}, 0x60, 0x00520001},
        {{Qt::Key_Home, pad, 79, {}}, 0x24, 0x00470001},  // 7 of the pad without Num Lock: not extended
        {{Qt::Key_Asterisk, pad, 63, "*"}, 0x6A, 0x00370001},
        {{Qt::Key_Plus, pad, 86, "+"}, 0x6B, 0x004E0001},
        {{Qt::Key_Minus, pad, 82, "-"}, 0x6D, 0x004A0001},
        {{Qt::Key_Comma, pad, 91, ","}, 0x6E, 0x00530001},
        {{Qt::Key_Slash, pad, 106, "/"}, 0x6F, 0x01350001},
        {{Qt::Key_Enter, pad, 104, "\r"}, 0x0D, 0x011C0001},
        {{Qt::Key_NumLock, {}, 77, {}}, 0x90, 0x01450001},
    };
    for (const Case& c : cases) {
        g_heard.clear();
        Press(c.key);
        Release(c.key);
        std::vector<Heard> keys;
        for (const Heard& h : HeardBy(&plain))
            if (h.message != WM_CHAR) keys.push_back(h);
        // The release repeats the lParam of the press with bits 30 and 31 added: the key was down
        // before, and it is now going up.
        const std::vector<Heard> expected = {
            {&plain, WM_KEYDOWN, c.virtualKey, c.down},
            {&plain, WM_KEYUP, c.virtualKey, c.down | 0xC0000000},
        };
        EXPECT_EQ(keys, expected) << std::hex << c.virtualKey << " from X key code " << std::dec << c.key.xKeyCode;
    }
}

// Without a native code the scan code bits stay 0, and the extended bit has to come from the Qt
// key and the keypad modifier. The modifier works in opposite ways: Enter is extended on the pad,
// while End is extended off it.
TEST_F(Keys, KeysWithoutANativeCodeStillKnowWhichAreExtended) {
    struct Case {
        Key key;
        UINT virtualKey;
        LPARAM down;
    };
    const Case cases[] = {
        {{Qt::Key_Down, {}, 0, {}}, 0x28, 0x01000001},
        {{Qt::Key_End, Qt::KeypadModifier, 0, {}}, 0x23, 0x00000001},
        {{Qt::Key_Enter, Qt::KeypadModifier, 0, "\r"}, 0x0D, 0x01000001},
        {{Qt::Key_Return, {}, 0, "\r"}, 0x0D, 0x00000001},
        {{Qt::Key_B, {}, 0, "b"}, 0x42, 0x00000001},
    };
    for (const Case& c : cases) {
        g_heard.clear();
        Press(c.key);
        ASSERT_FALSE(HeardBy(&plain).empty()) << c.virtualKey;
        EXPECT_EQ(HeardBy(&plain).front(), (Heard{&plain, WM_KEYDOWN, c.virtualKey, c.down})) << c.virtualKey;
        Release(c.key);
    }
}

TEST_F(Keys, AHeldKeyRepeatsAsDownsWithTheRepeatBitAndOneUp) {
    const Key a{Qt::Key_A, Qt::NoModifier, 38, "a"};
    // X11 reports a held key as press/release pairs, all but the first press and the last release marked as repeats.
    Press(a);
    Release(a, true);
    Press(a, true);
    Release(a, true);
    Press(a, true);
    Release(a);
    // Bit 30 says that the key was already down, which turns 0x001E0001 into 0x401E0001 for each
    // repeat. The repeat count in the low word stays 1, and the releases marked as repeats bring
    // no message.
    const std::vector<Heard> expected = {
        {&plain, WM_KEYDOWN, 'A', 0x001E0001}, {&plain, WM_CHAR, 'a', 0x001E0001},
        {&plain, WM_KEYDOWN, 'A', 0x401E0001}, {&plain, WM_CHAR, 'a', 0x401E0001},
        {&plain, WM_KEYDOWN, 'A', 0x401E0001}, {&plain, WM_CHAR, 'a', 0x401E0001},
        {&plain, WM_KEYUP, 'A', 0xC01E0001},
    };
    EXPECT_EQ(g_heard, expected);
}

TEST_F(Keys, AltCombinationsAndF10AreSystemKeys) {
    const Key alt{Qt::Key_Alt, Qt::NoModifier, 64, {}};
    // Modifiers are given as they were before the key, so the release of Alt still carries the Alt
    // modifier while its press does not.
    const Key altReleased{Qt::Key_Alt, Qt::AltModifier, 64, {}};
    const Key x{Qt::Key_X, Qt::AltModifier, 53, "x"};
    const Key f10{Qt::Key_F10, Qt::NoModifier, 76, {}};

    Press(alt);
    Press(x);
    Release(x);
    Release(altReleased);
    // Bit 29 marks Alt as held: 0x20000000 with scan code 0x2D and count 1 gives 0x202D0001, and
    // the release adds bits 30 and 31 to make 0xE02D0001. Alt's own release no longer has bit 29.
    std::vector<Heard> expected = {
        {&plain, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {&plain, WM_SYSKEYDOWN, 'X', 0x202D0001},
        {&plain, WM_SYSCHAR, 'x', 0x202D0001},
        {&plain, WM_SYSKEYUP, 'X', 0xE02D0001},
        // Alt let go after another key is a plain key up.
        {&plain, WM_KEYUP, VK_MENU, 0xC0380001},
    };
    EXPECT_EQ(g_heard, expected);

    g_heard.clear();
    Press(alt);
    Release(altReleased);
    Press(f10);
    Release(f10);
    // With no key in between, the release of Alt stays a system key. F10 is a system key without
    // Alt, so its lParam lacks bit 29.
    expected = {
        {&plain, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {&plain, WM_SYSKEYUP, VK_MENU, 0xC0380001},
        {&plain, WM_SYSKEYDOWN, VK_F10, 0x00440001},
        {&plain, WM_SYSKEYUP, VK_F10, 0xC0440001},
    };
    EXPECT_EQ(g_heard, expected);
}

TEST_F(Keys, ACharacterFollowsEachKeyThatTypesOne) {
    struct Case {
        Key key;
        std::vector<WPARAM> characters;
    };
    // The character comes from the event's text, so Shift and Ctrl change it while the key stays
    // the same. Delete carries a text as well but must bring no character, and Up has none to
    // bring.
    const Case cases[] = {
        {{Qt::Key_A, {}, 38, "a"}, {'a'}},
        {{Qt::Key_A, Qt::ShiftModifier, 38, "A"}, {'A'}},
        {{Qt::Key_Odiaeresis, {}, 47, QString::fromUtf8("ö")}, {0xF6}},
        {{Qt::Key_Return, {}, 36, "\r"}, {0x0D}},
        {{Qt::Key_Backspace, {}, 22, "\b"}, {0x08}},
        {{Qt::Key_A, Qt::ControlModifier, 38, "\x01"}, {0x01}},
        {{Qt::Key_Up, {}, 111, {}}, {}},
        {{Qt::Key_Delete, {}, 119, "\x7f"}, {}},
    };
    for (const Case& c : cases) {
        g_heard.clear();
        Press(c.key);
        std::vector<WPARAM> characters;
        for (const Heard& h : g_heard) {
            if (h.message != WM_CHAR) continue;
            characters.push_back(h.wParam);
            // After its key down, with the key's lParam.
            EXPECT_EQ(g_heard.front().message, static_cast<UINT>(WM_KEYDOWN));
            EXPECT_EQ(h.lParam, g_heard.front().lParam);
        }
        EXPECT_EQ(characters, c.characters) << c.key.qtKey;
        Release(c.key);
    }
}

TEST_F(Keys, AltF4ClosesTheTopLevelWindowFromItsFocusedChild) {
    Press({Qt::Key_Alt, Qt::NoModifier, 64, {}});
    // No releases follow, because the window they would go to is expected to be gone.
    Press({Qt::Key_F4, Qt::AltModifier, 70, {}});
    QApplication::processEvents();
    bool closed = false;
    for (const Heard& h : g_heard) closed = closed || (h.wnd == &top && h.message == WM_CLOSE);
    EXPECT_TRUE(closed);
    // The close was not only announced: the default handling destroyed the window and cleared its
    // handle.
    EXPECT_EQ(top.m_hWnd, nullptr);
}

TEST_F(Keys, ADisabledWindowOrOneInsideADisabledWindowHearsNoKeys) {
    const Key a{Qt::Key_A, Qt::NoModifier, 38, "a"};
    plain.EnableWindow(FALSE);
    Press(a);
    Release(a);
    EXPECT_TRUE(HeardBy(&plain).empty());
    plain.EnableWindow(TRUE);
    // Disabling the child took the focus from it, and enabling it does not give it back. Without
    // this the next part would pass merely because the child had no focus.
    platform::qt::WidgetOf(&plain)->setFocus();
    top.EnableWindow(FALSE);
    g_heard.clear();
    Press(a);
    Release(a);
    top.EnableWindow(TRUE);
    EXPECT_TRUE(g_heard.empty());
    // Shows that the silence came from the disabled parent: the same key is heard again once the
    // parent is enabled.
    Press(a);
    EXPECT_FALSE(HeardBy(&plain).empty());
    Release(a);
}

namespace {

class CharWnd : public KeyWnd {
public:
    std::vector<std::vector<UINT>> chars;
    // Gets the message taken apart: the repeat count is the low word of lParam and the flags are
    // the high word.
    void OnChar(UINT character, UINT repeat, UINT flags) { chars.push_back({character, repeat, flags}); }

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {OnMessage<WM_CHAR, &CharWnd::OnChar>()};
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

}  // namespace

TEST_F(Keys, ACharacterHandlerGetsTheCharacterRepeatCountAndFlags) {
    CharWnd typing;
    ASSERT_TRUE(typing.Create("", "", WS_CHILD | WS_VISIBLE, CRect(150, 60, 250, 90), &top, 12));
    platform::qt::WidgetOf(&typing)->setFocusPolicy(Qt::StrongFocus);
    typing.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &typing);
    const Key z{Qt::Key_Z, Qt::NoModifier, 52, "z"};  // scan code 0x2C
    Press(z);
    Press(z, true);
    Release(z);
    // 0x002C is the bare scan code, X key code 52 less 8. For the repeat, bit 30 of lParam shows
    // up as bit 14 of the flags, which gives 0x402C, while the count stays 1.
    const std::vector<std::vector<UINT>> expected = {{'z', 1, 0x002C}, {'z', 1, 0x402C}};
    EXPECT_EQ(typing.chars, expected);
}
