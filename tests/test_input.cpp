// Mouse and keyboard input as Windows delivers it, driven by real Qt events on
// the widgets: which window gets which message, in which order, with which
// flags and coordinates, and what passes the pre-translation first.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CDialog.h"
#include "Input.h"
#include "MessageMap.h"
#include "Resources.h"
#include "SystemMetrics.h"
#include "qt/WidgetAccess.h"
#include "support/MouseDriver.h"
#include "support/ScopedResources.h"

namespace {

// One message as a window's WindowProc saw it. The defaulted comparison covers the window and both
// parameters too, so a test can compare a whole vector and have order, target, flags and
// coordinates checked in one step.
struct Received {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// Every window of these tests writes what reaches it into one shared log.
std::vector<Received> g_log;
// Filled in the order in which the windows are asked. It is kept apart from g_log because a
// message stopped in the pre-translation shows up here and not there.
std::vector<std::pair<const CWnd*, UINT>> g_preTranslated;
// Addresses of windows whose DestroyWindow has returned. LoggingWnd::WindowProc fails the test if
// one of them still hears a message.
std::set<const CWnd*> g_destroyed;

// The range runs from the move through down, up and double click of the left, right and middle
// buttons. Character and system-key messages are not in the list, so a test that looks for them in
// g_log finds nothing.
bool IsInput(UINT message) {
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_KEYDOWN ||
           message == WM_KEYUP || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE || message == WM_TIMER ||
           message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ENABLE || message == WM_PAINT;
}

// Records a message first, then runs the test's hook, then the default handling. The hook sees
// every message, not only those that IsInput accepts, so it has to pick out the ones it wants.
class LoggingWnd : public CWnd {
public:
    BOOL stopInPreTranslate = FALSE;
    std::function<void(UINT)> onMessage;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (g_destroyed.count(this)) ADD_FAILURE() << "message " << message << " to a destroyed window";
        // Logged before the hook and the base class run, so messages they cause by a nested send
        // come after their cause in the log.
        if (IsInput(message)) g_log.push_back({this, message, wParam, lParam});
        if (onMessage) onMessage(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The answer is the test's switch alone; the base class is not asked. Paints are left out
    // because they come whenever Qt repaints and would upset tests that expect an exact number of
    // entries.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (IsInput(msg->message) && msg->message != WM_PAINT) g_preTranslated.push_back({this, msg->message});
        return stopInPreTranslate;
    }
};

// Packs client coordinates as a mouse message's lParam does, x in the low word and y in the high
// word. Point(55, 46) is 0x002E0037. The step through short keeps negative values as 16-bit two's
// complement: Point(-1, 0) is 0x0000FFFF.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y))); }

// Keeps the order of the log. With an empty `only` every logged message of the window is returned,
// paints included, so callers that compare exactly name the messages they mean.
std::vector<UINT> MessagesTo(const CWnd* wnd, std::initializer_list<UINT> only = {}) {
    std::vector<UINT> messages;
    for (const Received& r : g_log) {
        if (r.wnd != wnd) continue;
        if (only.size() && std::find(only.begin(), only.end(), r.message) == only.end()) continue;
        messages.push_back(r.message);
    }
    return messages;
}

// A top-level window with two children of 100 x 30 pixels: `button` at (50, 40) of class BUTTON
// and `plain` at (200, 40) without a class name. The coordinates expected in the tests are worked
// out from these places.
class Input : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_preTranslated.clear();
        // Must come before the windows are created: a new window may lie at the address of one
        // destroyed in an earlier test, and its first message would then count as a failure.
        g_destroyed.clear();
        ASSERT_TRUE(top.Create("", "", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(button.Create("BUTTON", "Knopf", WS_CHILD | WS_VISIBLE, CRect(50, 40, 150, 70), &top, 10));
        ASSERT_TRUE(plain.Create("", "", WS_CHILD | WS_VISIBLE, CRect(200, 40, 300, 70), &top, 11));
        // Lets the events of showing the windows arrive now, so the two clears below remove them
        // and each test starts with an empty log.
        QApplication::processEvents();
        g_log.clear();
        g_preTranslated.clear();
    }
    // The capture is global and not part of a window, so it is given back while the fixture's
    // windows still exist and does not reach the next test.
    void TearDown() override { ReleaseCapture(); }
    static QWidget* W(CWnd& wnd) { return platform::qt::WidgetOf(&wnd); }

    LoggingWnd top, button, plain;
};

}  // namespace

// The move is aimed at the button, whose own pre-translation answers FALSE, so the parent is asked
// next. The size check of exactly two also shows that neither window is asked twice.
TEST_F(Input, MouseMessagesPassThePreTranslationOfTheTargetThenEachParent) {
    Mouse(W(button)).Move(QPoint(5, 6));
    ASSERT_EQ(g_preTranslated.size(), 2u);
    EXPECT_EQ(g_preTranslated[0], std::make_pair(static_cast<const CWnd*>(&button), WM_MOUSEMOVE));
    EXPECT_EQ(g_preTranslated[1], std::make_pair(static_cast<const CWnd*>(&top), WM_MOUSEMOVE));
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSEMOVE}), std::vector<UINT>{WM_MOUSEMOVE});

    // TRUE from a parent stops the message before it is dispatched.
    g_log.clear();
    // Only the parent refuses; the button still lets everything through. The button hearing
    // neither mouse nor key messages therefore shows that the parent's answer counts for messages
    // aimed at its child.
    top.stopInPreTranslate = TRUE;
    QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::keyClick(W(button), Qt::Key_A);
    EXPECT_TRUE(MessagesTo(&button, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP}).empty());
}

// Both messages are addressed to the button, and the counts look for them at the parent, the last
// window asked.
TEST_F(Input, PostedMessagesAndTimersPassThePreTranslationToo) {
    button.PostMessage(WM_MOUSELEAVE);
    button.SetTimer(7, 10, nullptr);
    // Runs the event loop, which delivers the posted message and several ticks of the 10 ms timer.
    // How many ticks fit depends on the machine, so the timer is checked for at least one while
    // the posted message must come exactly once.
    QTest::qWait(60);
    button.KillTimer(7);
    EXPECT_TRUE(std::count_if(g_preTranslated.begin(), g_preTranslated.end(),
                              [&](auto& p) { return p.first == &top && p.second == WM_MOUSELEAVE; }) == 1);
    EXPECT_TRUE(std::count_if(g_preTranslated.begin(), g_preTranslated.end(),
                              [&](auto& p) { return p.first == &top && p.second == WM_TIMER; }) >= 1);
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
}

// The wParam of a press names the button itself as held, together with the modifiers: left with
// Shift gives MK_LBUTTON | MK_SHIFT, which is 0x0001 | 0x0004 = 0x0005.
TEST_F(Input, ButtonsAndModifiersBecomeTheirOwnMessagesAndFlags) {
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
        const std::vector<UINT> buttons = MessagesTo(&plain, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                                                               WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP});
        ASSERT_EQ(buttons, (std::vector<UINT>{c.down, c.up})) << c.down;
        // The search needs no check for the end of the log, because the ASSERT above has already
        // proved that this press is in it. That check has to stay in front of it.
        const auto down = std::find_if(g_log.begin(), g_log.end(), [&](auto& r) { return r.message == c.down; });
        EXPECT_EQ(down->wParam, c.downFlags) << c.down;
        EXPECT_EQ(down->lParam, Point(x, 7)) << c.down;
    }
}

// The second press is replaced by the double-click message, not followed by it, so a double click
// is four messages and not five.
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
        // Only moves and paints are dropped. Anything else that IsInput accepts, such as a focus
        // change or a mouse leave, stays in the list and makes the comparison fail.
        for (UINT m : MessagesTo(c.wnd))
            if (m != WM_MOUSEMOVE && m != WM_PAINT) buttons.push_back(m);
        EXPECT_EQ(buttons, c.expected) << c.expected.front();
    }
}

// The events are still sent to the button's widget, so passing them on to the parent and
// converting the point are what is tested here.
TEST_F(Input, ADisabledChildHearsNothingAndItsParentGetsTheMouseInItsOwnCoordinates) {
    button.EnableWindow(FALSE);
    // Disabling the button has logged a WM_ENABLE, which does not belong to the input checked
    // below.
    g_log.clear();
    QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(W(button), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::keyClick(W(button), Qt::Key_A);
    EXPECT_TRUE(MessagesTo(&button, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_MOUSEMOVE}).empty());
    // The button lies at (50, 40), so (5, 6) in it is (55, 46) in the parent. The release carries
    // 0 because wParam tells which buttons are held after the event, and none is left.
    const std::vector<Received> expected = {{&top, WM_LBUTTONDOWN, MK_LBUTTON, Point(55, 46)},
                                            {&top, WM_LBUTTONUP, 0, Point(55, 46)}};
    std::vector<Received> atTop;
    for (const Received& r : g_log)
        if (r.wnd == &top && (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP)) atTop.push_back(r);
    EXPECT_EQ(atTop, expected);
}

// The move and the release are built by hand to state the held buttons exactly: the move says that
// the left button is still down, the release that none is. The second is what ends the capture.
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
    // Filtered by message and not by window, so a copy that also reached `plain` or the parent
    // would make the lists differ.
    for (const Received& r : g_log)
        if (r.message == WM_MOUSEMOVE || r.message == WM_LBUTTONUP) got.push_back(r);
    EXPECT_EQ(got, expected);
    // Nothing here calls ReleaseCapture; letting go of the last button has to do it.
    EXPECT_EQ(GetCapture(), nullptr);
}

// A request is used up by its report. After the hover another 500 ms bring no second one, and
// after the leave a further move outside the button brings no second leave.
TEST_F(Input, LeaveAndHoverAreReportedOnceEachWhileTracked) {
    QTest::mouseMove(W(button), QPoint(10, 10));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = button.m_hWnd;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    g_log.clear();
    QTest::qWait(250);
    QTest::mouseMove(W(button), QPoint(11, 11));  // within the 4 x 4 px rectangle: the wait goes on
    QTest::qWait(250);
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSEHOVER}), std::vector<UINT>{WM_MOUSEHOVER});
    QTest::qWait(500);
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSEHOVER}).size(), 1u);  // once only

    // (300, 200) lies below both children, which end at y = 70, so the pointer is over the parent
    // alone.
    QTest::mouseMove(W(top), QPoint(300, 200));
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
    QTest::mouseMove(W(top), QPoint(310, 200));
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}).size(), 1u);
}

// The waits are chosen around the hover time of 200 ms. At the first check 150 + 120 = 270 ms have
// passed since the request but only 120 since the move, so silence proves that the wait began
// again. After the cancel a further 200 ms make 320 since the move, so silence then proves the
// cancel. Changing one of these numbers can make a check prove nothing.
TEST_F(Input, AHoverWaitsAgainWhenThePointerMovesAwayAndCancelEndsIt) {
    QTest::mouseMove(W(button), QPoint(10, 10));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER;
    track.hwndTrack = button.m_hWnd;
    track.dwHoverTime = 200;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    g_log.clear();
    QTest::qWait(150);
    QTest::mouseMove(W(button), QPoint(20, 10));  // out of the rectangle: the wait starts again
    QTest::qWait(120);
    EXPECT_TRUE(MessagesTo(&button, {WM_MOUSEHOVER}).empty());
    // TME_CANCEL goes with the flag of the request it is to end, here the hover.
    track.dwFlags = TME_HOVER | TME_CANCEL;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    QTest::qWait(200);
    EXPECT_TRUE(MessagesTo(&button, {WM_MOUSEHOVER}).empty());
}

// The pointer is already over `plain` when tracking is asked for on the button, and no move
// follows. The report can therefore come only from the request itself, not from a later leave
// event.
TEST_F(Input, LeaveTrackingOverAnotherWindowReportsAtOnce) {
    QTest::mouseMove(W(plain), QPoint(10, 10));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = button.m_hWnd;
    ASSERT_TRUE(_TrackMouseEvent(&track));
    QApplication::processEvents();
    EXPECT_EQ(MessagesTo(&button, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
}

// The position is packed like a mouse lParam but holds screen coordinates, so it is compared with
// the mapped point and not with (7, 9).
TEST_F(Input, TheMessagePositionIsTheScreenPointOfTheLastMouseMessage) {
    QTest::mouseMove(W(button), QPoint(7, 9));
    const QPoint global = W(button)->mapToGlobal(QPoint(7, 9));
    const DWORD pos = GetMessagePos();
    EXPECT_EQ(GET_X_LPARAM(pos), global.x());
    EXPECT_EQ(GET_Y_LPARAM(pos), global.y());
}

// Qt has one key code for both Shift keys, and likewise for Ctrl and Alt; the X key symbol tells
// left from right, as 0xffe1 for the left Shift and 0xffe2 for the right. A press must set the
// common key and its own side only. Bit 0x8000 means that the key is down now.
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
        EXPECT_TRUE(GetAsyncKeyState(c.either) & 0x8000) << c.keysym;
        EXPECT_TRUE(GetAsyncKeyState(c.side) & 0x8000) << c.keysym;
        EXPECT_FALSE(GetAsyncKeyState(c.otherSide) & 0x8000) << c.keysym;
        // The release carries the modifier because it was still held before this event. Without
        // the release the next case would start with the other side of the same key down and fail
        // its check.
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifier, 50, c.keysym, 0);
        QApplication::sendEvent(W(button), &release);
        EXPECT_FALSE(GetAsyncKeyState(c.side) & 0x8000) << c.keysym;
        EXPECT_FALSE(GetAsyncKeyState(c.either) & 0x8000) << c.keysym;
    }
}

// The window losing the focus hears first, and each message carries the handle of the other window
// in wParam.
TEST_F(Input, FocusMessagesNameTheOtherWindow) {
    QWidget* window = W(top);
    window->activateWindow();
    // The activation is asked of the window system and may take time. The focus checks below rest
    // on an active window, so the test stops here if it does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    W(button)->setFocusPolicy(Qt::StrongFocus);
    W(plain)->setFocusPolicy(Qt::StrongFocus);
    button.SetFocus();
    // Drops the messages of giving the button the focus; only the change from button to plain is
    // compared.
    g_log.clear();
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

// No event loop runs between the calls and the checks, so everything counted here was delivered
// before the calls returned.
TEST_F(Input, EnableWindowSaysSoAndRedrawWindowCanPaintAtOnce) {
    button.EnableWindow(FALSE);
    button.EnableWindow(TRUE);
    EXPECT_EQ(MessagesTo(&button, {WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
    // Relies on the first WM_ENABLE being the first entry of the whole log, which holds because
    // SetUp leaves it empty and the button does not have the focus to lose.
    EXPECT_EQ(g_log.front().wParam, static_cast<WPARAM>(FALSE));

    g_log.clear();
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(MessagesTo(&button, {WM_PAINT}).size(), 1u);  // before RedrawWindow returned
    g_log.clear();
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
    EXPECT_TRUE(MessagesTo(&button, {WM_PAINT}).empty());  // later, from the queue
}

// The edge widths are fixed at 2, while the drag distance and the colours are compared with what
// Qt reports at run time, so the test does not depend on the theme.
TEST(SystemMetrics, EdgesDragDistanceAndColoursComeFromTheDesktop) {
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), QGuiApplication::styleHints()->startDragDistance());
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), QGuiApplication::styleHints()->startDragDistance());
    const QPalette palette = QApplication::palette();
    // A COLORREF holds red in its lowest byte: RGB(1, 2, 3) is 0x00030201. A QColor's own rgb()
    // has red and blue the other way round and could not be compared directly.
    const auto ref = [](QColor c) { return RGB(c.red(), c.green(), c.blue()); };
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), ref(palette.color(QPalette::Window)));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), ref(palette.color(QPalette::Highlight)));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), ref(palette.color(QPalette::Disabled, QPalette::WindowText)));
    EXPECT_EQ(GetSysColor(COLOR_HOTLIGHT), ref(palette.color(QPalette::Link)));
}

namespace {

// The header has to stay the first member: WM_NOTIFY hands over a pointer to it, and the receiver
// casts that back to the whole record.
struct LinkRecord {
    NMHDR hdr;
    int nValue;
    UINT uKeys;
};

// Notification codes are negative numbers held in an unsigned field, so -90 becomes 0xFFFFFFA6.
// The cast makes the constant equal to what NMHDR::code holds.
constexpr UINT kAsk = static_cast<UINT>(-90);
constexpr UINT kTell = static_cast<UINT>(-87);

// Answers two notification codes of the control with id 5. One handler writes into the sender's
// record and the other only notes the call, which lets the test tell an answer from mere delivery.
class NotifyParent : public CWnd {
public:
    std::vector<UINT> heard;
    // The cast is valid only if the sender put a LinkRecord around the header, as the test below
    // does for each of its cases.
    void OnAsk(NMHDR* header, LRESULT* result) {
        heard.push_back(header->code);
        reinterpret_cast<LinkRecord*>(header)->nValue = 0;
        *result = 0;
    }
    void OnTell(NMHDR* header, LRESULT*) { heard.push_back(header->code); }

protected:
    // Both tables are static because a pointer to the map is returned and must outlive the call.
    // The base map is fetched with the class name in front; an unqualified call would come back to
    // this override without end.
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnNotify<kAsk, 5, &NotifyParent::OnAsk>(),
            OnNotify<kTell, 5, &NotifyParent::OnTell>(),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

}  // namespace

// Code and id must both match for a handler to run: kAsk with id 6 fails on the id, -3 with id 5
// on the code, and in both cases nValue keeps its 1. The 0 after the first case shows that the
// parent wrote into the sender's own record and not into a copy.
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
        {kAsk, 5, true, 0},    // the parent answers 0
        {kTell, 5, true, 1},   // heard, left unchanged
        {kAsk, 6, false, 1},   // another control's id
        {static_cast<UINT>(-3), 5, false, 1},
    };
    for (const Case& c : cases) {
        parent.heard.clear();
        // A new record for each case, so an answer given in one cannot be taken for one in the
        // next. It may live on the stack because SendMessage returns only after the handler has
        // run.
        LinkRecord record{{child.m_hWnd, c.id, c.code}, 1, 0x40};
        child.GetParent()->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(parent.heard.size(), c.heard ? 1u : 0u) << c.code << "/" << c.id;
        EXPECT_EQ(record.nValue, c.valueAfter) << c.code << "/" << c.id;
        EXPECT_EQ(record.uKeys, 0x40u);
    }
}

namespace {

constexpr int kBox = 950;
// A box without controls is enough, since the test needs only its modal loop.
const DialogTemplate kBoxes[] = {{kBox, "Box", 100, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, {}}};
const ResourceTable kBoxTable{kBoxes, {}, {}};

}  // namespace

// If the owner's widget itself were disabled, Qt would disable and grey its children with it. So
// the owner must report itself disabled while the child's widget stays enabled.
TEST_F(Input, WhileAModalBoxRunsItsOwnerTakesNoInputButKeepsItsLook) {
    ScopedResources resources(&kBoxTable);
    CDialog box(kBox, &top);
    // Both start with the opposite of what is expected, so the test also fails if the timer's
    // function never runs.
    bool ownerEnabled = true, childLooksEnabled = false;
    std::vector<UINT> heardMeanwhile;
    // DoModal does not return until the box ends, so the checks are queued beforehand and run
    // inside its loop. EndDialog at their end is what lets the test go on.
    QTimer::singleShot(0, [&] {
        ownerEnabled = top.IsWindowEnabled();
        childLooksEnabled = W(button)->isEnabled();
        g_log.clear();
        QTest::mousePress(W(button), Qt::LeftButton, {}, QPoint(5, 6));
        QTest::mouseRelease(W(button), Qt::LeftButton, {}, QPoint(5, 6));
        QTest::keyClick(W(button), Qt::Key_A);
        // Copied before the box is closed, because enabling the owner again and repainting may log
        // more messages.
        for (const Received& r : g_log) heardMeanwhile.push_back(r.message);
        box.EndDialog(IDOK);
    });
    box.DoModal();
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(childLooksEnabled);
    for (UINT m : heardMeanwhile) EXPECT_TRUE(m == WM_PAINT || m == WM_ENABLE) << m;
    EXPECT_TRUE(top.IsWindowEnabled());
}

TEST_F(Input, AnyEventSequenceLeavesNoCaptureAndNeverReachesADestroyedWindow) {
    // Handlers that capture on presses, disable and enable mid-press, and destroy
    // windows inside their own messages.
    auto victim = std::make_unique<LoggingWnd>();
    ASSERT_TRUE(victim->Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(50, 100, 150, 150), &top, 12));
    LoggingWnd* victimRaw = victim.get();
    bool destroyVictim = false;
    // The capture taken on a press is still held when the middle button's release destroys the
    // window. The test of m_hWnd keeps it from being destroyed a second time.
    victim->onMessage = [&](UINT message) {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
            victimRaw->SetCapture();
        // Destroyed inside its own handler, while it holds the capture.
        if (message == WM_MBUTTONUP && victimRaw->m_hWnd) {
            victimRaw->DestroyWindow();
            // Entered only after DestroyWindow has returned, so the messages that belong to the
            // destruction itself are not counted as failures.
            g_destroyed.insert(victimRaw);
            destroyVictim = true;
        }
    };
    // The button can disable itself while other buttons are held or while it has the capture, and
    // a move that still reaches it enables it again. This mixes capture and disabling in orders
    // that no single test above produces.
    button.onMessage = [&](UINT message) {
        if (message == WM_LBUTTONDOWN) button.SetCapture();
        if (message == WM_RBUTTONDOWN) button.EnableWindow(FALSE);
        if (message == WM_MOUSEMOVE && !button.IsWindowEnabled()) button.EnableWindow(TRUE);
    };
    // The fixed seed gives the same sequence in each run, so the event number in a failure message
    // leads back to the same event.
    QRandomGenerator random(20261215);
    // The hooks act on no message of the back button, but it counts as held like the others and so
    // delays the point at which the capture must be gone.
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
    Qt::MouseButtons held;
    for (int i = 0; i < 3000; ++i) {
        // Built anew for each event, since the victim may have lost its window in the event
        // before.
        std::vector<QWidget*> targets = {W(top), W(button), W(plain)};
        if (victim && victim->m_hWnd) targets.push_back(W(*victim));
        QWidget* target = targets[random.bounded(static_cast<int>(targets.size()))];
        // x runs from -20 to 119 and y from -20 to 59. The children are 100 wide and 30 or 50
        // high, so points fall both inside and outside them, as happens during a capture.
        const QPointF local(random.bounded(-20, 120), random.bounded(-20, 60));
        const Qt::MouseButton which = buttons[random.bounded(4)];
        const int kind = random.bounded(4);
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton changed = Qt::NoButton;
        // `held` is changed before the event is built, because Qt's buttons() describes the state
        // after the event. Presses of a button already held and releases of one not held do occur
        // and are meant to be survived.
        if (kind == 1) type = QEvent::MouseButtonPress, changed = which, held |= which;
        if (kind == 2) type = QEvent::MouseButtonRelease, changed = which, held &= ~Qt::MouseButtons(which);
        if (kind == 3) type = QEvent::MouseButtonDblClick, changed = which, held |= which;
        QMouseEvent event(type, local, target->mapToGlobal(local), changed, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        // The object is deleted here and not in its hook: there its WindowProc and the hook itself
        // are still running, and both would go on in freed memory.
        if (destroyVictim && victim) {
            victim.reset();
            destroyVictim = false;
        }
        // The rule under test: with no button down no window keeps the capture, even if its holder
        // was disabled or destroyed meanwhile.
        if (held == Qt::NoButton) EXPECT_EQ(GetCapture(), nullptr) << "event " << i;
    }
    // Let every posted message arrive.
    QApplication::processEvents();
}
