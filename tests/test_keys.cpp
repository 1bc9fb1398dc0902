// Keys as Windows delivers them, driven by Qt key events sent to the top-level
// QWindow as an X server reports them (the X key code is the Linux input code
// plus 8): which window hears a key, its virtual-key code and lParam, system
// keys, auto-repeat and the character messages.
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/user/input/Input.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/MessageMap.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// Compared as a whole, lParam included, so an expected list also fixes the scan code and the
// repeat, Alt and release bits of each message.
struct Heard {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard> g_heard;
std::vector<std::pair<const CWnd*, UINT>> g_preTranslated;

// WM_CLOSE is no key message but is logged with them, because Alt+F4 is recognised by it.
bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP || message == WM_SYSCHAR || message == WM_CLOSE;
}

// Each message is noted before the default handling, which may send further messages such as
// WM_CLOSE. The pre-translation notes and lets everything pass, so it never changes what is heard.
class KeyWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (IsKeyMessage(message)) g_heard.push_back({this, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (IsKeyMessage(msg->message)) g_preTranslated.push_back({this, msg->message});
        return FALSE;
    }
};

// The key code is the one of X, from which the scan code follows for the main keys: A has 38, and
// 38 - 8 = 30 = 0x1E. A key code of 0 stands for an event without a native code.
struct Key {
    int qtKey;
    Qt::KeyboardModifiers modifiers;  // before the key, as X11 reports them
    quint32 xKeyCode;
    QString text;
};

// The top-level window is activated and `plain` given the focus before the logs are cleared. Tests
// that do not move the focus therefore expect their keys at `plain`, and nothing from the setup is
// in the log.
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
        g_preTranslated.clear();
    }

    // Events go to the QWindow and not to a widget, so Qt's own search for the focus widget is
    // part of what is tested. The handle exists because SetUp has created the window visible.
    QWindow* Window() { return platform::qt::WidgetOf(&top)->windowHandle(); }

    // The X key code goes into Qt's native scan code field, and the text is sent with presses
    // only. sendEvent returns after delivery, so the tests can read the log straight away.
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

// The parent is asked in the pre-translation but must not hear the message. Qt passes a key event
// that a widget ignores on to its parent widget, and this is where such a second delivery would
// show.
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
            g_preTranslated.clear();
            Press(key);
            Release(key);
            EXPECT_TRUE(HeardBy(&top).empty()) << key.qtKey;
            ASSERT_FALSE(HeardBy(focus).empty()) << key.qtKey;
            EXPECT_EQ(HeardBy(focus).front().message, static_cast<UINT>(WM_KEYDOWN)) << key.qtKey;
            // One pass of the pre-translation per message: the focus window, then its parent.
            const std::vector<std::pair<const CWnd*, UINT>> expectedDown = {{focus, WM_KEYDOWN}, {&top, WM_KEYDOWN}};
            const std::vector<std::pair<const CWnd*, UINT>> firstTwo(g_preTranslated.begin(),
                                                                     g_preTranslated.begin() + 2);
            EXPECT_EQ(firstTwo, expectedDown) << key.qtKey;
            // A second pass, started by the event moving up to the parent's widget, would make
            // this 2.
            EXPECT_EQ(std::count(g_preTranslated.begin(), g_preTranslated.end(),
                                 std::make_pair(static_cast<const CWnd*>(&top), static_cast<UINT>(WM_KEYDOWN))),
                      1)
                << key.qtKey;
        }
    }
}

// The lParam is put together from its parts: Home has scan code 0x47 (bits 16 to 23), is extended
// (bit 24) and has a repeat count of 1, which gives 0x01470001. Home on the number pad has the
// same scan code and the same virtual key 0x24, and only the missing bit 24 tells them apart:
// 0x00470001.
TEST_F(Keys, EveryPcKeyHasItsVirtualKeyScanCodeAndExtendedBit) {
    struct Case {
        Key key;
        UINT virtualKey;
        LPARAM down;  // repeat count 1, scan code in bits 16-23, extended bit 24
    };
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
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
        // Characters are left out here because some of these keys type one and others do not; they
        // have a test of their own below.
        for (const Heard& h : HeardBy(&plain))
            if (h.message != WM_CHAR) keys.push_back(h);
        // A key up repeats the lParam of its down with bit 30 (was down before) and bit 31 (is
        // being released) added: 0x001E0001 becomes 0xC01E0001 for A.
        const std::vector<Heard> expected = {
            {&plain, WM_KEYDOWN, c.virtualKey, c.down},
            {&plain, WM_KEYUP, c.virtualKey, c.down | 0xC0000000},
        };
        EXPECT_EQ(keys, expected) << std::hex << c.virtualKey << " from X key code " << std::dec << c.key.xKeyCode;
    }
}

// With no X key code the scan code stays 0, and the extended bit has to come from the Qt key and
// the keypad modifier. The modifier works both ways: it makes End a plain key but Enter an
// extended one.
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
        // Only the first message is compared, since a character may follow the key down.
        EXPECT_EQ(HeardBy(&plain).front(), (Heard{&plain, WM_KEYDOWN, c.virtualKey, c.down})) << c.virtualKey;
        Release(c.key);
    }
}

// The releases marked as repeats produce nothing; each repeated press gives a down and a character
// with bit 30 set, so 0x001E0001 becomes 0x401E0001. The repeat count in the low word stays 1 each
// time. The whole log is compared, so the parent must stay silent too.
TEST_F(Keys, AHeldKeyRepeatsAsDownsWithTheRepeatBitAndOneUp) {
    const Key a{Qt::Key_A, Qt::NoModifier, 38, "a"};
    // X11 reports a held key as press/release pairs, all but the first press and the last release marked as repeats.
    Press(a);
    Release(a, true);
    Press(a, true);
    Release(a, true);
    Press(a, true);
    Release(a);
    const std::vector<Heard> expected = {
        {&plain, WM_KEYDOWN, 'A', 0x001E0001}, {&plain, WM_CHAR, 'a', 0x001E0001},
        {&plain, WM_KEYDOWN, 'A', 0x401E0001}, {&plain, WM_CHAR, 'a', 0x401E0001},
        {&plain, WM_KEYDOWN, 'A', 0x401E0001}, {&plain, WM_CHAR, 'a', 0x401E0001},
        {&plain, WM_KEYUP, 'A', 0xC01E0001},
    };
    EXPECT_EQ(g_heard, expected);
}

// Bit 29 tells that Alt is held: Alt has scan code 56 = 0x38, so its press carries 0x20380001, and
// X let go under Alt has bits 29, 30 and 31, giving 0xE02D0001. F10 is a system key by itself and
// comes without bit 29.
TEST_F(Keys, AltCombinationsAndF10AreSystemKeys) {
    const Key alt{Qt::Key_Alt, Qt::NoModifier, 64, {}};
    // A second record for the same key, because the modifiers are those before the event: none
    // when Alt goes down, Alt when it comes up.
    const Key altReleased{Qt::Key_Alt, Qt::AltModifier, 64, {}};
    const Key x{Qt::Key_X, Qt::AltModifier, 53, "x"};
    const Key f10{Qt::Key_F10, Qt::NoModifier, 76, {}};

    Press(alt);
    Press(x);
    Release(x);
    Release(altReleased);
    std::vector<Heard> expected = {
        {&plain, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {&plain, WM_SYSKEYDOWN, 'X', 0x202D0001},
        {&plain, WM_SYSCHAR, 'x', 0x202D0001},
        {&plain, WM_SYSKEYUP, 'X', 0xE02D0001},
        // Alt let go after another key is a plain key up.
        {&plain, WM_KEYUP, VK_MENU, 0xC0380001},
    };
    EXPECT_EQ(g_heard, expected);

    // Alt pressed and let go with nothing between ends in WM_SYSKEYUP, unlike the first part,
    // where X came in between.
    g_heard.clear();
    Press(alt);
    Release(altReleased);
    Press(f10);
    Release(f10);
    expected = {
        {&plain, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {&plain, WM_SYSKEYUP, VK_MENU, 0xC0380001},
        {&plain, WM_SYSKEYDOWN, VK_F10, 0x00440001},
        {&plain, WM_SYSKEYUP, VK_F10, 0xC0440001},
    };
    EXPECT_EQ(g_heard, expected);
}

// The character comes from the event's text and not from the key: the same key gives 'a', 'A' with
// Shift and 0x01 with Ctrl. The umlaut arrives as the single value 0xF6. Delete is the exception,
// as its event has a text but no character may follow.
TEST_F(Keys, ACharacterFollowsEachKeyThatTypesOne) {
    struct Case {
        Key key;
        std::vector<WPARAM> characters;
    };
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
            // A character takes over the whole lParam of its key down, so it carries the same scan
            // code and repeat bits.
            EXPECT_EQ(h.lParam, g_heard.front().lParam);
        }
        EXPECT_EQ(characters, c.characters) << c.key.qtKey;
        Release(c.key);
    }
}

// The close must reach the top-level window although the focus is in its child. The default
// handling of WM_CLOSE then destroys the window, which the empty handle shows; the fixture's
// objects themselves live on, so their members can still be read.
TEST_F(Keys, AltF4ClosesTheTopLevelWindowFromItsFocusedChild) {
    Press({Qt::Key_Alt, Qt::NoModifier, 64, {}});
    Press({Qt::Key_F4, Qt::AltModifier, 70, {}});
    QApplication::processEvents();
    bool closed = false;
    for (const Heard& h : g_heard) closed = closed || (h.wnd == &top && h.message == WM_CLOSE);
    EXPECT_TRUE(closed);
    EXPECT_EQ(top.m_hWnd, nullptr);
}

// Two cases: the focus window is disabled itself, and it is enabled but lies in a disabled parent.
// In the second the whole log must be empty, so the parent may not hear the key in the child's
// place.
TEST_F(Keys, ADisabledWindowOrOneInsideADisabledWindowHearsNoKeys) {
    const Key a{Qt::Key_A, Qt::NoModifier, 38, "a"};
    plain.EnableWindow(FALSE);
    Press(a);
    Release(a);
    EXPECT_TRUE(HeardBy(&plain).empty());
    plain.EnableWindow(TRUE);
    // Qt takes the focus away from a widget that is disabled, so it is given back before the
    // second case. Without this, silence there would prove nothing about the parent.
    platform::qt::WidgetOf(&plain)->setFocus();
    top.EnableWindow(FALSE);
    g_heard.clear();
    Press(a);
    Release(a);
    top.EnableWindow(TRUE);
    EXPECT_TRUE(g_heard.empty());
    // The counter-check: once the parent is enabled the same key is heard again, so the silence
    // before came from the disabling.
    Press(a);
    EXPECT_FALSE(HeardBy(&plain).empty());
    Release(a);
}

namespace {

// Its message map continues with CWnd's, as KeyWnd adds no entries. Messages still pass
// KeyWnd::WindowProc first and so are logged as well as handled.
class CharWnd : public KeyWnd {
public:
    std::vector<std::vector<UINT>> chars;
    // Repeat count and flags are the low and the high word of the lParam.
    void OnChar(UINT character, UINT repeat, UINT flags) { chars.push_back({character, repeat, flags}); }

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {OnMessage<WM_CHAR, &CharWnd::OnChar>()};
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
};

}  // namespace

// The key's first lParam is 0x002C0001, which splits into a repeat count of 1 and flags 0x002C.
// The repeated press has 0x402C0001, so its flags are 0x402C with the was-down bit as bit 14. The
// release adds no entry.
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
    const std::vector<std::vector<UINT>> expected = {{'z', 1, 0x002C}, {'z', 1, 0x402C}};
    EXPECT_EQ(typing.chars, expected);
}
