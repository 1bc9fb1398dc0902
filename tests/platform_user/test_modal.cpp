// Modal boxes, enabling and the messages around them: every modal box (a
// dialog run with DoModal, a message box, with the recorder of the service
// seam and with the desktop's own box) disables its owner and hands it back
// enabled, with the focus where it was, before the box goes; disabling a
// window tells that window only; queued messages carry their own position.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/input/Input.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScopedResources.h"

namespace {

struct Heard {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard> g_heard;

bool Watched(UINT message) {
    return message == WM_ENABLE || message == WM_CANCELMODE || message == WM_SETFOCUS || message == WM_KILLFOCUS ||
           message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN || message == WM_PAINT;
}

class Wnd : public CWnd {
public:
    std::function<void(UINT, WPARAM)> onMessage;
    std::function<BOOL(const MSG*)> preTranslate;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (Watched(message)) g_heard.push_back({this, message, wParam});
        if (onMessage) onMessage(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* msg) override { return preTranslate ? preTranslate(msg) : FALSE; }
};

std::vector<Heard> HeardBy(const CWnd* wnd, UINT message) {
    std::vector<Heard> heard;
    for (const Heard& h : g_heard)
        if (h.wnd == wnd && h.message == message) heard.push_back(h);
    return heard;
}

constexpr int kBox = 951;
const DialogTemplate kBoxes[] = {{kBox, "Box", 100, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, {}}};
const ResourceTable kBoxTable{kBoxes, {}, {}};

// Records each box and, while it is up, runs what the test asks.
class ProbingServices : public RecordingServices {
public:
    std::function<void()> whileShown;
    int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override {
        if (whileShown) whileShown();
        return RecordingServices::ShowMessageBox(owner, text, caption, type);
    }
};

class Modal : public ::testing::Test {
protected:
    void SetUp() override {
        g_heard.clear();
        ASSERT_TRUE(top.Create("", "", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(button.Create("BUTTON", "Knopf", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 50), &top, 10));
        ASSERT_TRUE(edit.Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(20, 80, 120, 100), &top, 11));
        W(top)->activateWindow();
        QApplication::processEvents();
        edit.SetFocus();
        QApplication::processEvents();
        g_heard.clear();
    }
    void TearDown() override { ReleaseCapture(); }
    static QWidget* W(CWnd& wnd) { return platform::qt::WidgetOf(&wnd); }
    QWindow* Window() { return W(top)->windowHandle(); }
    // A click as the screen reports it: to the top-level window, at a point in its client area.
    void ClickAt(QPoint p) { QTest::mouseClick(Window(), Qt::LeftButton, {}, p); }

    Wnd top, button, edit;
};

}  // namespace

TEST_F(Modal, AMessageBoxDisablesItsOwnerAndTheOwnerHearsNothingMeanwhile) {
    auto probe = std::make_unique<ProbingServices>();
    ProbingServices* services = probe.get();
    auto previous = SetServices(std::move(probe));
    CWinApp app;
    app.m_pMainWnd = &top;
    using Show = std::function<void()>;
    const Show shows[] = {
        [&] { edit.MessageBox("Text", "Titel", MB_OK); },  // from a child: its top-level window is the owner
        [&] { AfxMessageBox("Text"); },                    // the application's main window is the owner
    };
    for (const Show& show : shows) {
        g_heard.clear();
        bool enabledWhileShown = true;
        services->whileShown = [&] {
            enabledWhileShown = top.IsWindowEnabled();
            ClickAt(QPoint(30, 30));  // on the button
            QTest::keyClick(Window(), Qt::Key_A);
        };
        show();
        EXPECT_FALSE(enabledWhileShown);
        EXPECT_TRUE(top.IsWindowEnabled());
        const std::vector<Heard> enables = {{&top, WM_ENABLE, FALSE}, {&top, WM_ENABLE, TRUE}};
        EXPECT_EQ(HeardBy(&top, WM_ENABLE), enables);
        EXPECT_TRUE(HeardBy(&button, WM_LBUTTONDOWN).empty());
        EXPECT_TRUE(HeardBy(&top, WM_LBUTTONDOWN).empty());
        EXPECT_TRUE(HeardBy(&edit, WM_KEYDOWN).empty());
    }
    EXPECT_EQ(services->boxes.size(), 2u);
    SetServices(std::move(previous));
}

TEST_F(Modal, ADialogHandsItsOwnerBackEnabledWithTheFocusBeforeItGoes) {
    ScopedResources resources(&kBoxTable);
    CWinApp app;
    app.m_pMainWnd = &top;
    // Without a parent of its own the box belongs to the main window.
    for (CWnd* parent : {static_cast<CWnd*>(&top), static_cast<CWnd*>(nullptr)}) {
        g_heard.clear();
        CDialog box(kBox, parent);
        bool boxUpAtEnable = false;
        top.onMessage = [&](UINT message, WPARAM wParam) {
            if (message == WM_ENABLE && wParam) boxUpAtEnable = box.m_hWnd && box.IsWindowVisible();
        };
        bool enabledWhileShown = true;
        QTimer::singleShot(0, [&] {
            enabledWhileShown = top.IsWindowEnabled();
            ClickAt(QPoint(30, 30));
            box.EndDialog(IDOK);
        });
        EXPECT_EQ(box.DoModal(), IDOK);
        top.onMessage = nullptr;
        QApplication::processEvents();
        EXPECT_FALSE(enabledWhileShown);
        EXPECT_TRUE(boxUpAtEnable);
        EXPECT_EQ(box.m_hWnd, nullptr);
        EXPECT_TRUE(HeardBy(&button, WM_LBUTTONDOWN).empty());
        EXPECT_EQ(CWnd::GetFocus(), &edit);
        EXPECT_EQ(QApplication::activeWindow(), W(top));
    }
}

TEST_F(Modal, TheDesktopsMessageBoxGivesTheFocusBackAndBothSidesNameEachOther) {
    // The desktop's own box (no recorder): answered with Enter while it is up.
    bool enabledWhileShown = true, boxUpAtEnable = false;
    QPointer<QWidget> boxButton;
    top.onMessage = [&](UINT message, WPARAM wParam) {
        if (message == WM_ENABLE && wParam) boxUpAtEnable = boxButton && boxButton->isVisible();
    };
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // Qt 6.8 activates a window shown a turn of the loop later than 6.4,
        // and its qWaitForWindowActive waits only for the exposure here; a
        // person answers the box once it is in front with its button focused.
        for (int turn = 0; turn < 10 && QApplication::activeWindow() != box; ++turn) QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), box);
        boxButton = box->findChild<QPushButton*>();
        enabledWhileShown = top.IsWindowEnabled();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    edit.MessageBox("Text", "Titel", MB_OK);
    top.onMessage = nullptr;
    QApplication::processEvents();
    EXPECT_FALSE(enabledWhileShown);
    EXPECT_TRUE(boxUpAtEnable);
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    const auto killed = HeardBy(&edit, WM_KILLFOCUS);
    const auto set = HeardBy(&edit, WM_SETFOCUS);
    ASSERT_EQ(killed.size(), 1u);
    ASSERT_EQ(set.size(), 1u);
    // The box's button is a window too, gone by now but named on both sides.
    EXPECT_NE(killed[0].wParam, 0u);
    EXPECT_EQ(killed[0].wParam, set[0].wParam);
}

TEST_F(Modal, DisablingAParentTellsItAloneAndItsChildrenKeepTheirStateButGetNoInput) {
    Wnd inner;
    ASSERT_TRUE(inner.Create("", "", WS_CHILD | WS_VISIBLE, CRect(150, 20, 350, 200), &top, 12));
    Wnd innerButton;
    ASSERT_TRUE(innerButton.Create("BUTTON", "Innen", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &inner, 13));
    QApplication::processEvents();
    g_heard.clear();

    innerButton.SetCapture();
    inner.EnableWindow(FALSE);
    const std::vector<Heard> told = {{&inner, WM_CANCELMODE, 0}, {&inner, WM_ENABLE, FALSE}};
    std::vector<Heard> heard;
    for (const Heard& h : g_heard)
        if (h.message == WM_CANCELMODE || h.message == WM_ENABLE) heard.push_back(h);
    EXPECT_EQ(heard, told);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(inner.IsWindowEnabled());
    EXPECT_TRUE(innerButton.IsWindowEnabled());
    EXPECT_TRUE(W(innerButton)->isEnabled());  // its look stays

    // A click on the inner button goes to the parent of the disabled window, in its coordinates.
    g_heard.clear();
    ClickAt(QPoint(150 + 10 + 5, 20 + 10 + 5));
    EXPECT_TRUE(HeardBy(&innerButton, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(HeardBy(&inner, WM_LBUTTONDOWN).empty());
    EXPECT_EQ(HeardBy(&top, WM_LBUTTONDOWN).size(), 1u);

    inner.EnableWindow(TRUE);
    g_heard.clear();
    ClickAt(QPoint(150 + 10 + 5, 20 + 10 + 5));
    EXPECT_EQ(HeardBy(&innerButton, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(Modal, AWindowBeingDisabledLosesTheCapture) {
    button.SetCapture();
    g_heard.clear();
    button.EnableWindow(FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(HeardBy(&button, WM_CANCELMODE).size(), 1u);
    EXPECT_FALSE(W(button)->isEnabled());  // a control with nothing inside looks disabled
    button.EnableWindow(TRUE);
    // Already disabled or enabled: nothing is told.
    g_heard.clear();
    button.EnableWindow(TRUE);
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(Modal, AQueuedMessageCarriesThePointerPositionOfWhenItWasQueued) {
    constexpr UINT kPosted = WM_USER + 5;
    POINT atPosted{}, atKey{};
    button.onMessage = [&](UINT message, WPARAM) {
        const DWORD pos = GetMessagePos();
        if (message == kPosted) atPosted = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    };
    edit.onMessage = [&](UINT message, WPARAM) {
        const DWORD pos = GetMessagePos();
        if (message == WM_KEYDOWN) atKey = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    };
    QTest::mouseMove(Window(), QPoint(200, 150));
    QApplication::processEvents();
    const QPoint first = W(top)->mapToGlobal(QPoint(200, 150));
    button.PostMessage(kPosted);
    QTest::mouseMove(Window(), QPoint(250, 180));
    const QPoint second = W(top)->mapToGlobal(QPoint(250, 180));
    QApplication::processEvents();
    EXPECT_EQ(atPosted.x, first.x());
    EXPECT_EQ(atPosted.y, first.y());
    QTest::keyClick(Window(), Qt::Key_A);
    EXPECT_EQ(atKey.x, second.x());
    EXPECT_EQ(atKey.y, second.y());
    button.onMessage = nullptr;
    edit.onMessage = nullptr;
}

TEST_F(Modal, APaintFromTheQueuePassesThePreTranslationAndUpdateWindowsDoesNot) {
    std::vector<std::pair<const CWnd*, UINT>> preTranslated;
    BOOL stop = FALSE;
    for (Wnd* w : {&top, &button})
        w->preTranslate = [&, w](const MSG* msg) {
            if (msg->message == WM_PAINT && msg->hwnd == button.m_hWnd) preTranslated.push_back({w, WM_PAINT});
            return w == &top && msg->message == WM_PAINT && msg->hwnd == button.m_hWnd ? stop : FALSE;
        };
    g_heard.clear();
    button.Invalidate();
    QApplication::processEvents();
    const std::vector<std::pair<const CWnd*, UINT>> walk = {{&button, WM_PAINT}, {&top, WM_PAINT}};
    EXPECT_EQ(preTranslated, walk);
    EXPECT_EQ(HeardBy(&button, WM_PAINT).size(), 1u);

    // Taken by a parent's pre-translation, the paint is not dispatched.
    stop = TRUE;
    preTranslated.clear();
    g_heard.clear();
    button.Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(preTranslated, walk);
    EXPECT_TRUE(HeardBy(&button, WM_PAINT).empty());

    // Sent at once, past the queue.
    preTranslated.clear();
    g_heard.clear();
    button.Invalidate();
    button.UpdateWindow();
    EXPECT_TRUE(preTranslated.empty());
    EXPECT_EQ(HeardBy(&button, WM_PAINT).size(), 1u);
    for (Wnd* w : {&top, &button}) w->preTranslate = nullptr;
}

TEST_F(Modal, TheControlThatHadTheFocusGetsItBackFromTheBoxWhateverQtRemembers) {
    // While the box is up the control is disabled and enabled again (a
    // recalculation may do that): Qt then remembers the next control as the
    // owner's focus, Windows gives it back to the one that had it.
    auto* lineEdit = qobject_cast<QLineEdit*>(W(edit));
    ASSERT_NE(lineEdit, nullptr);
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        edit.EnableWindow(FALSE);
        edit.EnableWindow(TRUE);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    edit.MessageBox("Text", "Titel", MB_OK);
    QApplication::processEvents();
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    const auto set = HeardBy(&edit, WM_SETFOCUS);
    const auto killed = HeardBy(&edit, WM_KILLFOCUS);
    ASSERT_FALSE(set.empty());
    ASSERT_FALSE(killed.empty());
    // Named on both sides: the box's window that took the focus and gave it back.
    EXPECT_NE(set[0].wParam, 0u);
    EXPECT_EQ(set[0].wParam, killed[0].wParam);
    // The keys typed next reach it.
    QTest::keyClick(Window(), Qt::Key_7);
    EXPECT_EQ(HeardBy(&edit, WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(lineEdit->text(), "7");
}

TEST_F(Modal, AnActivatedBlockedOwnerHandsTheKeyboardToTheBoxAndAltF4ClosesIt) {
    // A click on the disabled owner activates it (X11 does that without a
    // window manager); the box comes forward with the keyboard instead, and
    // Alt+F4 closes it as its Cancel (the only button when there is no other).
    struct Case {
        UINT type;
        int answer;
    };
    for (const Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}}) {
        QWindow* focusAfterClick = nullptr;
        QWindow* boxWindow = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            boxWindow = box->windowHandle();
            W(top)->activateWindow();
            ClickAt(QPoint(300, 200));
            QApplication::processEvents();
            focusAfterClick = QGuiApplication::focusWindow();
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F4, Qt::AltModifier);
        });
        EXPECT_EQ(edit.MessageBox("Text", "Titel", c.type), c.answer);
        EXPECT_EQ(focusAfterClick, boxWindow);
        QApplication::processEvents();
        EXPECT_EQ(CWnd::GetFocus(), &edit);
        EXPECT_TRUE(top.IsWindowEnabled());
        EXPECT_TRUE(HeardBy(&top, WM_KEYDOWN).empty());
    }
}
