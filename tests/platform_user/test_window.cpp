// The window core: message tables along the class chain, sent and posted
// messages, default processing, the Win32 order of mouse messages, timers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/gdi/CFont.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/RecordingServices.h"

namespace {

// Small window classes write each message that reaches their handlers into one log, and the tests
// compare that log with the order they expect. The classes form a chain of message tables, each
// linked to its base class's table, so one sent message shows which table answered it. The fixture
// lends its own vector to this pointer for the length of a test; while the pointer is null,
// entries are dropped. Messages come from SendMessage and PostMessage, from Qt mouse events and
// from timers on a hand-driven clock. Posted messages and their results need processEvents before
// the log is read.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& entry) {
    if (g_log) g_log->push_back(entry);
}

class BaseWindow : public CWnd {
public:
    void OnClose() { Log("base close"); }
    void OnTimer(UINT_PTR id) { Log("timer " + std::to_string(id)); }
    void OnApply() { Log("base apply"); }

protected:
    // The entries and the map are function-local statics: they are built on the first call and
    // outlive it, so the returned pointer stays valid and a derived table can link to it.
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnMessage<WM_CLOSE, &BaseWindow::OnClose>(),
            OnMessage<WM_TIMER, &BaseWindow::OnTimer>(),
            OnCommand<BN_CLICKED, 7, &BaseWindow::OnApply>(),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

// OnApply is not virtual and only hides the base's method. What makes it win for command 7 is its
// own table entry, which is found before the base's.
class DerivedWindow : public BaseWindow {
public:
    void OnApply() { Log("derived apply"); }
    void OnChange() { Log("change"); }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
        Log("parent setcursor " + std::to_string(message) + (wnd ? " from child" : ""));
        (void)hitTest;
        return answerSetCursor;
    }
    void OnMouseMove(UINT, POINT p) { Log("parent move " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnLButtonDown(UINT, POINT p) { Log("parent down " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    // The answer OnSetCursor gives, set by a test before it moves the mouse.
    BOOL answerSetCursor = FALSE;

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnCommand<BN_CLICKED, 7, &DerivedWindow::OnApply>(),
            OnCommand<EN_CHANGE, 7, &DerivedWindow::OnChange>(),
            OnMessage<WM_SETCURSOR, &DerivedWindow::OnSetCursor>(),
            OnMessage<WM_MOUSEMOVE, &DerivedWindow::OnMouseMove>(),
            OnMessage<WM_LBUTTONDOWN, &DerivedWindow::OnLButtonDown>(),
        };
        // The base is named explicitly: an unqualified call would be virtual and come back into
        // this function while its static is still being built.
        static const MessageMap map{BaseWindow::GetMessageMap(), entries};
        return &map;
    }
};

class ChildWindow : public CWnd {
public:
    BOOL OnSetCursor(CWnd*, UINT, UINT message) {
        Log("child setcursor " + std::to_string(message));
        // Default hands the question on to the parent, whose answer comes back as the child's. The
        // child therefore logs first and the parent second.
        return static_cast<BOOL>(Default());
    }
    void OnMouseMove(UINT, POINT p) { Log("child move " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnPaint() {
        Log("child paint");
        Default();
    }

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnMessage<WM_SETCURSOR, &ChildWindow::OnSetCursor>(),
            OnMessage<WM_MOUSEMOVE, &ChildWindow::OnMouseMove>(),
            OnMessage<WM_PAINT, &ChildWindow::OnPaint>(),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Windows local to a test body are gone before this runs, so what they log while being
    // destroyed still reaches the vector.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(WindowTest, HandlersAreFoundAlongTheClassChainMostDerivedFirst) {
    DerivedWindow window;
    ASSERT_TRUE(window.Create("STATIC", "", 0, CRect(0, 0, 50, 50), nullptr, 0));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);  // overridden in the derived table
    window.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), 0);   // only in the derived table
    window.SendMessage(WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), 0);  // no entry: nothing
    window.SendMessage(WM_TIMER, 3, 0);                            // only in the base table
    window.SendMessage(WM_CLOSE);
    // Five messages leave four entries: id 8 has no handler, and "base apply" is missing because
    // the search stops at the first match.
    EXPECT_EQ(log, (std::vector<std::string>{"derived apply", "change", "timer 3", "base close"}));
}

TEST_F(WindowTest, PostedMessagesArriveLaterAndDieWithTheirWindow) {
    DerivedWindow window;
    ASSERT_TRUE(window.Create("STATIC", "", 0, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_TRUE(window.PostMessage(WM_TIMER, 5));
    // PostMessage returns before the handler has run; the entry appears only once events are
    // processed.
    EXPECT_TRUE(log.empty());
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"timer 5"}));

    log.clear();
    window.PostMessage(WM_TIMER, 6);
    window.DestroyWindow();
    QApplication::processEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window.PostMessage(WM_TIMER, 7));
}

TEST_F(WindowTest, ChildWindowGeometryTextAndDestruction) {
    CWnd parent;
    ASSERT_TRUE(parent.Create("STATIC", "", 0, CRect(0, 0, 300, 200), nullptr, 0));
    // Held by pointer so that the child can be destroyed while its parent lives on.
    auto child = std::make_unique<CWnd>();
    ASSERT_TRUE(child->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 90), &parent, 1010));
    EXPECT_EQ(child->GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(1010), child.get());
    CRect client;
    child->GetClientRect(&client);
    // The client rectangle starts at 0,0 whatever the child's position: 120 - 20 = 100 wide, 90 -
    // 30 = 60 high.
    EXPECT_EQ(client, CRect(0, 0, 100, 60));
    CString text;
    child->GetWindowText(text);
    EXPECT_EQ(text, "Chart");

    QWidget* widget = platform::qt::WidgetOf(child.get());
    // A QPointer turns null when its widget is deleted. It has to be taken before the reset, while
    // the child can still be asked for its widget.
    QPointer<QWidget> guard(widget);
    child.reset();  // deleting the window object destroys its window
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(parent.GetDlgItem(1010), nullptr);
}

TEST_F(WindowTest, WindowTextIsCutAtTheLimitWithoutSplittingACharacter) {
    CWnd window;
    ASSERT_TRUE(window.Create("EDIT", "", 0, CRect(0, 0, 50, 20), nullptr, 0));
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    const std::string umlauts = "\xC3\xA4\xC3\xB6\xC3\xBC";  // three two-byte characters
    // The limit is in bytes and includes the terminating zero, so 128 leaves room for 127 digits.
    // Limit 6 leaves five bytes, yet only two umlauts (four bytes) are copied; 7 is the first
    // limit that holds all three. Limit 1 has room for the zero alone.
    const Case cases[] = {
        {"1.234,56", 128, "1.234,56"},
        {std::string(200, '7'), 128, std::string(127, '7')},
        {umlauts, 5, "\xC3\xA4\xC3\xB6"},  // 4 bytes fit; the third character would be split
        {umlauts, 6, "\xC3\xA4\xC3\xB6"},
        {umlauts, 7, umlauts},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        window.SetWindowText(c.text.c_str());
        char buffer[256];
        const int copied = window.GetWindowText(buffer, c.limit);
        EXPECT_EQ(std::string(buffer), c.expected) << c.text << " limit " << c.limit;
        // The return value counts bytes without the terminating zero: 6 for the three umlauts at
        // limit 7.
        EXPECT_EQ(copied, static_cast<int>(c.expected.size()));
    }
}

TEST_F(WindowTest, MouseMessagesComeAfterSetCursorAndTheParentIsAskedFirst) {
    DerivedWindow parent;
    ASSERT_TRUE(parent.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ChildWindow child;
    ASSERT_TRUE(child.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &parent, 5));
    QWidget* childWidget = platform::qt::WidgetOf(&child);
    // Whatever creating and showing the windows queued is handled first, then cleared, so that
    // log[0] belongs to the move below.
    QApplication::processEvents();
    log.clear();
    QTest::mouseMove(childWidget, QPoint(7, 8));
    QApplication::processEvents();
    // More entries may follow, so only a minimum is asked; it must hold before the first three are
    // indexed.
    ASSERT_GE(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], "child setcursor " + std::to_string(WM_MOUSEMOVE));
    EXPECT_EQ(log[1], "parent setcursor " + std::to_string(WM_MOUSEMOVE) + " from child");
    // The point is in the child's coordinates; in the parent's it would be 17,18.
    EXPECT_EQ(log[2], "child move 7,8");

    // A TRUE answer from the parent ends the question; the message still follows.
    log.clear();
    parent.answerSetCursor = TRUE;
    QTest::mouseMove(childWidget, QPoint(9, 9));
    QApplication::processEvents();
    ASSERT_GE(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[2], "child move 9,9");
}

TEST_F(WindowTest, StaticControlsPassTheMouseToTheirParent) {
    DerivedWindow parent;
    ASSERT_TRUE(parent.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd label;
    ASSERT_TRUE(label.Create("STATIC", "Static", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 90), &parent, 6));
    QWidget* parentWidget = platform::qt::WidgetOf(&parent);
    // The point lies within the label's rectangle, and the expected entry gives it in the parent's
    // coordinates; measured from the label it would be 5,10.
    QTest::mouseClick(parentWidget, Qt::LeftButton, {}, QPoint(25, 40));
    QApplication::processEvents();
    EXPECT_NE(std::find(log.begin(), log.end(), "parent down 25,40"), log.end());
}

TEST_F(WindowTest, DefaultProcessingRunsTheNativePaint) {
    DerivedWindow parent;
    ASSERT_TRUE(parent.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ChildWindow child;
    ASSERT_TRUE(child.Create("STATIC", "Hallo", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 5));
    // Grabbing paints the parent and its children at once, so no event processing is needed before
    // the log is read.
    const QImage image = platform::qt::WidgetOf(&parent)->grab().toImage();
    EXPECT_NE(std::find(log.begin(), log.end(), "child paint"), log.end());
    // The label's own painting ran: some pixels are text-dark.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 10);
}

TEST_F(WindowTest, TimersFireUntilKilled) {
    // The clock stands in before the timer is set and, declared first, outlasts the window.
    ScopedRecordingServices clock;
    BaseWindow window;
    ASSERT_TRUE(window.Create("STATIC", "", 0, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(window.SetTimer(2, 10, nullptr), 2u);
    // One millisecond short of the interval of 10 nothing fires; the next one brings exactly one
    // entry.
    clock->Advance(9);
    EXPECT_TRUE(log.empty());
    clock->Advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"timer 2"});
    EXPECT_TRUE(window.KillTimer(2));
    log.clear();
    clock->Advance(1000);
    EXPECT_TRUE(log.empty());
    // Killing a timer that is already gone reports failure.
    EXPECT_FALSE(window.KillTimer(2));
}

TEST_F(WindowTest, DefaultProcessingOfGetFontAnswersTheWidgetsFont) {
    CWnd window;
    ASSERT_TRUE(window.Create("BUTTON", "", WS_VISIBLE, CRect(0, 0, 100, 20), nullptr, 0));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    // The font is set on the widget directly, without a window message, so the answer has to be
    // derived from the widget's current font.
    platform::qt::WidgetOf(&window)->setFont(font);
    const auto handle = reinterpret_cast<HFONT>(window.SendMessage(WM_GETFONT));
    ASSERT_NE(handle, nullptr);
    LOGFONT logFont;
    ASSERT_TRUE(CFont::FromHandle(handle)->GetLogFont(&logFont));
    EXPECT_STREQ(logFont.lfFaceName, "Liberation Sans");
    // A negative height is the character height in pixels, without internal leading: 10 pixels
    // become -10.
    EXPECT_EQ(logFont.lfHeight, -10);
    EXPECT_EQ(logFont.lfWeight, 700);
    EXPECT_EQ(logFont.lfUnderline, 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(window.SendMessage(WM_GETFONT)), handle);  // the same while unchanged
    // Never created, so there is no widget to take a font from, and the answer is 0.
    CWnd none;
    EXPECT_EQ(none.SendMessage(WM_GETFONT), 0);
}
