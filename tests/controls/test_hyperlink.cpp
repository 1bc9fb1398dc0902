// The hyperlink control driven by real mouse and key events on its widget:
// the notifications its parent hears, opening and dragging through the
// recorded services, and what it paints.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "controls/CHyperLinkCtrl.h"
#include "platform/core/GlobalMemory.h"
#include "platform/user/input/Input.h"
#include "platform/user/shell/COleDataSource.h"
#include "platform/user/window/SystemMetrics.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/MouseDriver.h"
#include "tests/support/RecordingServices.h"

namespace {

// Sends mouse and key events to a link control's widget and compares three results: the
// notifications its parent records, the addresses and drags the recorded services collect, and the
// pixels it paints. MakeLink builds parent and link and forces a first paint, because presses are
// judged against the text rectangle that painting places. The parent can also steer the control,
// by writing an answer into a notification or by running a callback inside it. Tests that loop
// over cases create their own recorder per case, so its counts start at zero.
constexpr const char* kUrl = "https://valdrin.example/";
constexpr const char* kText = "valdrin.example";
constexpr int kLinkId = 2001;
// Qt's MIME notation for a native Windows clipboard format. FormatData compares whole strings, so
// the quoted value part has to match too.
const std::string kUrlMime = "application/x-qt-windows-mime;value=\"UniformResourceLocator\"";

// Records every notification; answers the asking ones as told, and may run
// something inside a notification.
class Parent : public CWnd {
public:
    // The value is nValue as the control sent it, before an answer replaces it.
    struct Heard {
        UINT code;
        int value;
    };
    std::vector<Heard> heard;
    std::map<UINT, int> answers;  // code -> what to write into nValue
    std::map<UINT, std::function<void()>> during;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            auto* nm = reinterpret_cast<NMLINKCTRL*>(lParam);
            EXPECT_EQ(wParam, static_cast<WPARAM>(kLinkId));
            EXPECT_EQ(nm->hdr.idFrom, static_cast<UINT_PTR>(kLinkId));
            // Record first: the answer below overwrites nValue, and the callback may destroy the
            // control that sent the message.
            heard.push_back({nm->hdr.code, nm->nValue});
            // A code without an entry leaves nValue alone, so the control goes on with its own
            // default. Writing 0 is how a test refuses an open or a drag.
            if (auto it = answers.find(nm->hdr.code); it != answers.end()) nm->nValue = it->second;
            // The callback runs last, and nm is not touched after it, since the callback may
            // destroy the sender.
            if (auto it = during.find(nm->hdr.code); it != during.end()) it->second();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The codes heard, without the focus ones (they depend on where the focus was).
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Heard& h : heard)
            if (h.code != NM_SETFOCUS && h.code != NM_KILLFOCUS) codes.push_back(h.code);
        return codes;
    }
};

// A shown, active parent with a link at (10, 10), 200 x 30, painted once
// (the first paint places the text rectangle).
void MakeLink(Parent& parent, CHyperLinkCtrl& link) {
    // A failed ASSERT only returns from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(parent.Create("", "", WS_VISIBLE, CRect(0, 0, 320, 120), nullptr, 0));
    ASSERT_TRUE(
        link.Create("BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 40), &parent, kLinkId));
    link.SetLinkText(kText);
    link.SetLinkUrl(kUrl);
    QWidget* top = platform::qt::WidgetOf(&parent);
    top->activateWindow();
    // Window activation is asynchronous. Without both waits the focus checks could run before the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    link.UpdateWindow();
    // A right edge above 0 shows that the paint has placed the text. With an empty rectangle no
    // press would count as inside it.
    ASSERT_GT(link.m_rcText.right, 0);
}

class HyperLink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MakeLink(parent, link));
        link.SetToolTipText("Valdrin Gmbh");
    }
    // Pending events are delivered here, while the link and its parent still exist; the members
    // are destroyed only after TearDown.
    void TearDown() override { QApplication::processEvents(); }

    QWidget* Widget() { return platform::qt::WidgetOf(&link); }
    // grab() renders the widget anew, so the picture shows the current state without a separate
    // update.
    QImage Paint() { return Widget()->grab().toImage(); }

    // Members are destroyed in reverse order: the link goes first, then its parent, and the
    // recorder outlives both.
    ScopedRecordingServices services;
    Parent parent;
    CHyperLinkCtrl link;
    // Inside the text (valdrin.example is far narrower than 170 px), and in
    // the client area but right of the text.
    const QPoint inText{8, 8};
    const QPoint pastText{180, 20};
};

// Takes the larger of the two metrics, so a purely horizontal move of this length reaches the
// threshold in either direction. Metrics of 4 and 6 would give 6.
int DragDistance() { return std::max(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)); }

// Returns "(none)" for a format that was not offered, so a test can expect its absence with the
// same string comparison it uses for contents.
std::string FormatData(const RecordedDrag& drag, const std::string& mime) {
    for (const DragFormat& f : drag.formats)
        if (f.mimeType == mime) return f.data;
    return "(none)";
}

}  // namespace

TEST_F(HyperLink, NotificationSequencesFromRealEvents) {
    // act receives the mouse, a point in the text and a point right of it. codes lists what the
    // parent hears after the first hover, without focus codes; opens and drags are the counts
    // expected in the recorder.
    struct Row {
        const char* name;
        std::function<void(Mouse&, QPoint, QPoint)> act;
        std::vector<UINT> codes;
        size_t opens;
        size_t drags;
    };
    // Exactly the threshold and not a pixel more: the rows below expect a move of this length to
    // start a drag already.
    const QPoint far(DragDistance(), 0);
    const std::vector<Row> rows = {
        {"left click", [](Mouse& m, QPoint in, QPoint) { m.Click(Qt::LeftButton, in); }, {LKN_NAVIGATE}, 1, 0},
        {"left double click",
         [](Mouse& m, QPoint in, QPoint) { m.DoubleClick(Qt::LeftButton, in); },
         {LKN_NAVIGATE, NM_DBLCLK},
         1,
         0},
        {"middle click", [](Mouse& m, QPoint in, QPoint) { m.Click(Qt::MiddleButton, in); }, {LKN_MCLICK}, 0, 0},
        {"middle double click",
         [](Mouse& m, QPoint in, QPoint) { m.DoubleClick(Qt::MiddleButton, in); },
         {LKN_MCLICK, LKN_MDBLCLK},
         0,
         0},
        {"right click", [](Mouse& m, QPoint in, QPoint) { m.Click(Qt::RightButton, in); }, {NM_RCLICK}, 0, 0},
        {"right double click",
         [](Mouse& m, QPoint in, QPoint) { m.DoubleClick(Qt::RightButton, in); },
         {NM_RCLICK, NM_RDBLCLK},
         0,
         0},
        {"press outside the text, move, release",
         [far](Mouse& m, QPoint, QPoint past) {
             // The move is twice the drag distance, yet no drag follows because the press was not
             // on the text. With a distance of 4 it runs from (180, 20) to (172, 20), still in the
             // client area, so the release opens the link.
             m.Press(Qt::LeftButton, past);
             m.Move(past - far - far);
             m.Release(Qt::LeftButton, past - far - far);
         },
         {LKN_NAVIGATE},
         1,
         0},
        {"press inside the text, move the drag distance",
         [far](Mouse& m, QPoint in, QPoint) {
             // No LKN_NAVIGATE is expected: once the press has become a drag it no longer counts
             // as a click.
             m.Press(Qt::LeftButton, in);
             m.Move(in + far);
         },
         {LKN_BEGINDRAG, LKN_ENDDRAG},
         0,
         1},
        {"right press inside the text, move the drag distance",
         [far](Mouse& m, QPoint in, QPoint) {
             m.Press(Qt::RightButton, in);
             m.Move(in + far);
         },
         {LKN_BEGINRDRAG, LKN_ENDRDRAG},
         0,
         1},
        {"a right click arms no drag; a later left press does",
         [far](Mouse& m, QPoint in, QPoint) {
             // The first move has the full drag distance but no button down, so it must start
             // nothing. It brings no LKN_MOUSEENTER either: the hover outlives a right click,
             // unlike the left click in the next row.
             m.Click(Qt::RightButton, in);
             m.Move(in + far);
             m.Press(Qt::LeftButton, in);
             m.Move(in + far);
         },
         {NM_RCLICK, LKN_BEGINDRAG, LKN_ENDDRAG},
         0,
         1},
        {"entered again after a release",
         [](Mouse& m, QPoint in, QPoint) {
             // The left release ends the hover, so a move of a single pixel is reported as a new
             // entry.
             m.Click(Qt::LeftButton, in);
             m.Move(in + QPoint(1, 1));
         },
         {LKN_NAVIGATE, LKN_MOUSEENTER},
         1,
         0},
        {"entered again after a drag",
         [far](Mouse& m, QPoint in, QPoint) {
             // The drag ends the hover too, and coming back to the starting point counts as
             // entering again.
             m.Press(Qt::LeftButton, in);
             m.Move(in + far);
             m.Move(in);
         },
         {LKN_BEGINDRAG, LKN_ENDDRAG, LKN_MOUSEENTER},
         0,
         1},
        {"release without a press", [](Mouse& m, QPoint in, QPoint) { m.Release(Qt::LeftButton, in); }, {}, 0, 0},
    };
    for (const Row& row : rows) {
        ScopedRecordingServices recorder;
        // The recorded drag reports this effect as its outcome; the end notifications are checked
        // for it below.
        recorder->dropEffect = DROPEFFECT_LINK;
        Parent p;
        CHyperLinkCtrl l;
        ASSERT_NO_FATAL_FAILURE(MakeLink(p, l));
        Mouse mouse(platform::qt::WidgetOf(&l));
        // Enter the link before the row starts. The entry is checked and then cleared, so a
        // LKN_MOUSEENTER in a row's list means a second entry.
        mouse.Move(QPoint(100, 25));
        ASSERT_EQ(p.Codes(), std::vector<UINT>{LKN_MOUSEENTER}) << row.name;
        p.heard.clear();
        row.act(mouse, inText, pastText);
        EXPECT_EQ(p.Codes(), row.codes) << row.name;
        EXPECT_EQ(recorder->urls.size(), row.opens) << row.name;
        // Rows that open nothing leave the list empty, and reading its first element would be
        // undefined.
        if (row.opens) {
            EXPECT_EQ(recorder->urls[0], kUrl) << row.name;
        }
        EXPECT_EQ(recorder->drags.size(), row.drags) << row.name;
        // The drag rows send no release, so the control itself has to give up the capture when the
        // drag ends.
        EXPECT_EQ(GetCapture(), nullptr) << row.name;
        for (const auto& h : p.heard) {
            if (h.code == LKN_ENDDRAG || h.code == LKN_ENDRDRAG) {
                // 4 is DROPEFFECT_LINK, the effect set on the recorder above, carried to the
                // parent in nValue.
                EXPECT_EQ(h.value, 4) << row.name;
            }
        }
        // Whatever happened, the button is up again before the next row.
        mouse.Release(Qt::LeftButton, QPoint(300, 300));
    }
}

TEST_F(HyperLink, FocusLossWhileHoveringEndsTheHoverAndAPressTakesTheFocus) {
    Mouse mouse(Widget());
    mouse.Move(QPoint(100, 25));
    mouse.Press(Qt::MiddleButton, inText);  // a press gives the link the focus
    EXPECT_EQ(CWnd::GetFocus(), &link);
    mouse.Release(Qt::MiddleButton, inText);
    // Drops the hover and press codes, so the list compared below starts with the loss of focus.
    parent.heard.clear();
    parent.SetFocus();
    ASSERT_NE(CWnd::GetFocus(), &link);
    // One pixel is enough to show that the hover had ended: if it were still on, the move would
    // bring no second LKN_MOUSEENTER.
    mouse.Move(QPoint(101, 25));
    // Collected by hand because Codes() leaves out NM_KILLFOCUS, which is the point here.
    std::vector<UINT> codes;
    for (const auto& h : parent.heard) codes.push_back(h.code);
    EXPECT_EQ(codes, (std::vector<UINT>{NM_KILLFOCUS, LKN_MOUSEENTER}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HyperLink, EnterOpensTheFocusedLink) {
    link.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &link);
    QTest::keyClick(Widget(), Qt::Key_Return);
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{LKN_NAVIGATE});
    // A fatal check, because the next line reads the first element.
    ASSERT_EQ(services->urls.size(), 1u);
    EXPECT_EQ(services->urls[0], kUrl);
    EXPECT_EQ(link.m_dwLastError, 0u);
    QTest::keyClick(Widget(), Qt::Key_Space);  // only Enter opens
    EXPECT_EQ(services->urls.size(), 1u);
}

TEST_F(HyperLink, AParentAnsweringZeroCancelsTheOpenAndTheDrag) {
    parent.answers[LKN_NAVIGATE] = 0;
    Mouse mouse(Widget());
    mouse.Click(Qt::LeftButton, inText);
    EXPECT_TRUE(services->urls.empty());
    // A refused open must not mark the link as visited either.
    EXPECT_FALSE(link.m_dwState & CHyperLinkCtrl::kVisited);

    // The answer for LKN_NAVIGATE has to go, or the release at the end could not open the link.
    parent.answers.clear();
    parent.answers[LKN_BEGINDRAG] = 0;
    mouse.Press(Qt::LeftButton, inText);
    // Two pixels past the threshold, so the missing drag can only come from the parent's answer.
    mouse.Move(inText + QPoint(DragDistance() + 2, 0));
    EXPECT_TRUE(services->drags.empty());
    mouse.Release(Qt::LeftButton, inText + QPoint(DragDistance() + 2, 0));  // still inside: the click opens
    EXPECT_EQ(services->urls.size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HyperLink, WithoutAParentNothingOpensAndNothingDrags) {
    CHyperLinkCtrl orphan;
    // Created with no parent, so there is no window to ask. The click and drag that follow would
    // otherwise open the address and start a drag.
    ASSERT_TRUE(orphan.Create("BUTTON", "", WS_VISIBLE, CRect(0, 0, 200, 30), nullptr, kLinkId));
    orphan.SetLinkText(kText);
    orphan.SetLinkUrl(kUrl);
    orphan.UpdateWindow();
    Mouse mouse(platform::qt::WidgetOf(&orphan));
    mouse.Click(Qt::LeftButton, inText);
    mouse.Press(Qt::LeftButton, inText);
    mouse.Move(inText + QPoint(DragDistance() + 2, 0));
    mouse.Release(Qt::LeftButton, inText);
    EXPECT_TRUE(services->urls.empty());
    EXPECT_TRUE(services->drags.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HyperLink, AParentThatDestroysTheControlInsideANotificationLeavesNoCapture) {
    // The codes strike at different stages: LKN_MOUSEENTER on the first move, NM_SETFOCUS on the
    // press, LKN_BEGINDRAG on the move with the button down, and LKN_NAVIGATE on the final click.
    for (UINT code : {LKN_MOUSEENTER, LKN_NAVIGATE, LKN_BEGINDRAG, NM_SETFOCUS}) {
        Parent p;
        CHyperLinkCtrl l;
        ASSERT_NO_FATAL_FAILURE(MakeLink(p, l));
        p.SetFocus();  // so the press gives the focus back
        p.during[code] = [&l] { l.DestroyWindow(); };
        Mouse mouse(platform::qt::WidgetOf(&l));
        mouse.Move(QPoint(100, 25));
        // m_hWnd is null once the callback has destroyed the window. The mouse would then drive a
        // widget whose window is gone, so the remaining steps are skipped.
        if (l.m_hWnd) mouse.Press(Qt::LeftButton, inText);
        if (l.m_hWnd) mouse.Move(inText + QPoint(DragDistance() + 2, 0));
        if (l.m_hWnd) mouse.Release(Qt::LeftButton, inText);
        // Needed for LKN_NAVIGATE: the move above turned the press into a drag, so the release did
        // not navigate and only this click does.
        if (l.m_hWnd) mouse.Click(Qt::LeftButton, inText);
        EXPECT_EQ(l.m_hWnd, nullptr) << code;
        EXPECT_EQ(GetCapture(), nullptr) << code;
        QApplication::processEvents();
    }
}

TEST_F(HyperLink, ACancelledDragLeavesNoCaptureAndNoHover) {
    services->dropEffect = DROPEFFECT_NONE;  // the person pressed Escape
    Mouse mouse(Widget());
    mouse.Press(Qt::LeftButton, inText);
    mouse.Move(inText + QPoint(DragDistance(), 0));
    ASSERT_EQ(services->drags.size(), 1u);
    // The end notification comes for a cancelled drag too, with DROPEFFECT_NONE, which is 0, as
    // its value.
    EXPECT_EQ(parent.heard.back().code, LKN_ENDDRAG);
    EXPECT_EQ(parent.heard.back().value, 0);
    // No release event was sent, so the drag's end alone has to clear these three bits.
    EXPECT_EQ(link.m_dwState & (CHyperLinkCtrl::kHovering | CHyperLinkCtrl::kPressed | CHyperLinkCtrl::kDragArmed), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HyperLink, TheDragCarriesTheAddressInEveryForm) {
    // url and text go into the control; block is the address expected in the drag, and uriList
    // tells whether a text/uri-list format is expected beside it.
    struct Case {
        const char* name;
        std::string url;
        std::string text;
        std::string block;  // the address in the block, before its zeros
        bool uriList;
    };
    const std::string ae = "\xC3\xA4";    // ä, two bytes
    std::string umlauts = "https://xy/";  // 11 bytes, so 4096 falls inside a character
    for (int i = 0; i < 3000; ++i) umlauts += ae;
    // The longest prefix of whole characters: a 2043rd ä would end at byte 4097, past the 4096
    // bytes an address may take, so the cut stops at 4095 and not in the middle of a character.
    std::string umlautsCut = "https://xy/";
    for (int i = 0; i < 2042; ++i) umlautsCut += ae;  // 11 + 4084 = 4095 bytes
    // The prefix is 24 bytes long, which makes the address exactly 5000.
    const std::string longUrl = "https://valdrin.example/" + std::string(5000 - 24, 'a');
    // The URI list is withheld in two cases. Text without a scheme is no address, and since that
    // format holds one address per line, a line break would turn the rest into a second entry. The
    // other forms still carry the string unchanged, invalid bytes included.
    const Case cases[] = {
        {"plain", kUrl, kText, kUrl, true},
        {"5000 bytes", longUrl, kText, longUrl.substr(0, 4096), true},
        {"empty URL drags the display text", "", "https://valdrin.example/x", "https://valdrin.example/x", true},
        {"display text without a scheme", "", kText, kText, false},
        {"multibyte", umlauts, kText, umlautsCut, true},
        {"line break", "https://a.example/\r\nfile:///etc/passwd", kText, "https://a.example/\r\nfile:///etc/passwd",
         false},
        {"invalid UTF-8", "https://a.example/\xff\xfe\x80", kText, "https://a.example/\xff\xfe\x80", true},
    };
    for (const Case& c : cases) {
        ScopedRecordingServices recorder;
        link.SetLinkUrl(c.url.c_str());
        link.SetLinkText(c.text.c_str());
        // Repaints so that the text rectangle fits the new text before the press is tested against
        // it.
        link.UpdateWindow();
        Mouse mouse(Widget());
        mouse.Press(Qt::LeftButton, inText);
        mouse.Move(inText + QPoint(DragDistance(), 0));
        ASSERT_EQ(recorder->drags.size(), 1u) << c.name;
        const RecordedDrag& drag = recorder->drags[0];
        const std::string block = FormatData(drag, kUrlMime);
        // The block has one fixed size, whatever the address: up to 4096 bytes of it and at least
        // one closing zero.
        ASSERT_EQ(block.size(), 4097u) << c.name;
        EXPECT_EQ(block.substr(0, c.block.size()), c.block) << c.name;
        // Everything behind the address must be zero. For the 24-byte plain address these are
        // bytes 24 to 4096; for the 5000-byte one only the last byte is left.
        EXPECT_EQ(block.find_first_not_of('\0', c.block.size()), std::string::npos) << c.name;
        EXPECT_EQ(FormatData(drag, "text/plain"), c.block) << c.name;
        // Only this form adds a line end; text/plain above is the bare address without the block's
        // padding.
        EXPECT_EQ(FormatData(drag, "text/uri-list"), c.uriList ? c.block + "\r\n" : "(none)") << c.name;
        // Link first; copy too, which Linux text fields need.
        EXPECT_EQ(drag.allowed, DROPEFFECT_LINK | DROPEFFECT_COPY) << c.name;
        EXPECT_EQ(drag.preferred, DROPEFFECT_LINK) << c.name;
        // The same link serves the next case, so the button has to be up again.
        mouse.Release(Qt::LeftButton, inText);
    }
}

TEST_F(HyperLink, TheRightDragCarriesTheSameAddress) {
    Mouse mouse(Widget());
    mouse.Press(Qt::RightButton, inText);
    mouse.Move(inText + QPoint(DragDistance(), 0));
    ASSERT_EQ(services->drags.size(), 1u);
    EXPECT_EQ(FormatData(services->drags[0], "text/uri-list"), std::string(kUrl) + "\r\n");
    // Unlike the left drag, the right drag also allows a move.
    EXPECT_EQ(services->drags[0].allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

TEST_F(HyperLink, AFailedBlockAllocationBeepsAndStartsNoDrag) {
    Mouse mouse(Widget());
    mouse.Press(Qt::LeftButton, inText);
    // Armed after the press and switched off right after the move, so that the failure falls on
    // the allocation made for the drag.
    GlobalFailAllocationAfter(0);
    mouse.Move(inText + QPoint(DragDistance(), 0));
    GlobalFailAllocationAfter(-1);
    EXPECT_EQ(services->beeps, 1);
    EXPECT_TRUE(services->drags.empty());
    // An end notification would tell the parent about a drag that never ran.
    for (const auto& h : parent.heard) EXPECT_NE(h.code, LKN_ENDDRAG);
    EXPECT_EQ(link.m_dwState & (CHyperLinkCtrl::kPressed | CHyperLinkCtrl::kDragArmed), 0u);
}

TEST_F(HyperLink, OpensOnlyWebAndMailAddressesAndKeepsTheErrorCode) {
    struct Case {
        const char* url;  // null: never given
        const char* text;
        bool opened;
        DWORD error;
    };
    // An empty address and one never set differ: after SetLinkUrl("") the display text is tried in
    // its place, while without any call the open fails with ERROR_INVALID_PARAMETER although the
    // text would be a valid address.
    const Case cases[] = {
        {kUrl, kText, true, 0},
        {"mailto:info@valdrin.example", kText, true, 0},
        {"file:///etc/passwd", kText, false, ERROR_ACCESS_DENIED},
        {"", "https://valdrin.example/text", true, 0},                          // the display text stands in
        {"", kText, false, ERROR_ACCESS_DENIED},                                // no scheme: not opened
        {nullptr, "https://valdrin.example/", false, ERROR_INVALID_PARAMETER},  // never given an address
    };
    for (const Case& c : cases) {
        ScopedRecordingServices recorder;
        CHyperLinkCtrl l;
        ASSERT_TRUE(l.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 80), &parent, kLinkId));
        l.SetLinkText(c.text);
        if (c.url) l.SetLinkUrl(c.url);
        l.OpenLink();
        EXPECT_EQ(recorder->urls.size(), c.opened ? 1u : 0u) << (c.url ? c.url : "(none)");
        EXPECT_EQ(l.m_dwLastError, c.error) << (c.url ? c.url : "(none)");
        // The visited mark is set even where the address was refused, in contrast to an open
        // cancelled by the parent.
        EXPECT_TRUE(l.m_dwState & CHyperLinkCtrl::kVisited);
    }
    ScopedRecordingServices failing;
    // The address itself is acceptable, so the error code below stems from the failed open and not
    // from the scheme check.
    failing->openSucceeds = false;
    link.OpenLink();
    EXPECT_EQ(link.m_dwLastError, ERROR_FILE_NOT_FOUND);
}

namespace {

int CountColour(const QImage& image, COLORREF color) {
    // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colour is repacked
    // before comparing. The mask used below drops QRgb's alpha byte. Smoothed glyph edges have
    // mixed colours and do not count.
    const QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) ++count;
    return count;
}

// The longest horizontal run of one colour: an underline, never a glyph.
int LongestRun(const QImage& image, COLORREF color) {
    const QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color)) & 0xFFFFFF;
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Starts again on each row, so a run cannot continue from the end of one row into the
        // next.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A pixel of another colour resets the run: for the row L L x L L L it goes 1, 2, 0,
            // 1, 2, 3 and best becomes 3.
            run = (image.pixel(x, y) & 0xFFFFFF) == wanted ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

}  // namespace

TEST_F(HyperLink, PaintsInTheColourOfItsState) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF linkColour = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF hover = GetSysColor(COLOR_HOTLIGHT);
    const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF visited = 0x800080;
    // With equal system colours the hover checks below could not tell the two states apart.
    ASSERT_NE(linkColour, hover);
    // Takes the focus off the link, so no focus rectangle mixes into the colours.
    parent.SetFocus();
    Mouse mouse(Widget());
    Mouse overParent(platform::qt::WidgetOf(&parent));
    overParent.Move(QPoint(300, 110));  // the pointer is elsewhere

    QImage image = Paint();

    // The whole client area is filled with the button face, text or not.
    for (QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 29), QPoint(199, 29), QPoint(150, 15)})
        EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) & 0xFFFFFF);
    // A run above 40 pixels can only be the underline; below, a run under 20 shows that it is
    // missing.
    EXPECT_GT(LongestRun(image, linkColour), 40) << "underlined in the link colour";
    EXPECT_EQ(CountColour(image, visited), 0);

    mouse.Move(QPoint(100, 25));  // hovering, pointer inside
    image = Paint();
    EXPECT_GT(LongestRun(image, hover), 40);
    EXPECT_EQ(CountColour(image, linkColour), 0);

    mouse.Press(Qt::LeftButton, QPoint(150, 25));  // captured, then moved out: no underline
    mouse.Move(QPoint(250, 80));
    image = Paint();
    EXPECT_GT(CountColour(image, linkColour), 0);
    EXPECT_LT(LongestRun(image, linkColour), 20);
    mouse.Release(Qt::LeftButton, QPoint(250, 80));  // outside: opens nothing
    EXPECT_TRUE(services->urls.empty());

    // Opens without the mouse, so the link becomes visited while no click or press is involved.
    link.OpenLink();
    overParent.Move(QPoint(300, 110));
    QApplication::processEvents();  // the leave
    // Makes sure the leave has arrived, since the next picture is meant to show a visited link
    // that is not hovered.
    ASSERT_FALSE(link.m_dwState & CHyperLinkCtrl::kHovering);
    image = Paint();
    EXPECT_GT(LongestRun(image, visited), 40);
    EXPECT_EQ(CountColour(image, linkColour), 0);

    // The link is still visited here, so finding only gray shows that the disabled colour takes
    // precedence.
    link.EnableWindow(FALSE);
    image = Paint();
    EXPECT_GT(LongestRun(image, gray), 40);
    EXPECT_EQ(CountColour(image, visited), 0);
}

TEST_F(HyperLink, TheFocusRectangleSurroundsTheText) {
    const QRgb face = qRgb(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                           GetBValue(GetSysColor(COLOR_BTNFACE))) &
                      0xFFFFFF;
    // The focus rectangle is drawn by inverting pixels: a face of 0xC0C0C0 would show dots of
    // 0x3F3F3F.
    const QRgb inverted = ~face & 0xFFFFFF;
    parent.SetFocus();
    QImage image = Paint();
    const RECT r = link.m_rcText;
    // Edges of 2 px: the text starts at (2, 2) and the rectangle 1 px before it.
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 1);
    EXPECT_GT(r.right, 40);
    EXPECT_EQ(image.pixel(r.left, r.top) & 0xFFFFFF, face) << "no focus, no rectangle";

    link.SetFocus();
    image = Paint();
    EXPECT_EQ(image.pixel(r.left, r.top) & 0xFFFFFF, inverted);
    EXPECT_EQ(image.pixel(r.left + 1, r.top) & 0xFFFFFF, face);  // dotted
    // The bottom edge is exclusive, so the last row of the rectangle is r.bottom - 1.
    EXPECT_EQ(image.pixel(r.left, r.bottom - 1) & 0xFFFFFF, inverted);
    // With r.top at 1 the condition is false and row 3 is read: two below the corner, where the
    // next dot of the left edge lies.
    EXPECT_EQ(image.pixel(r.left, r.top - 1 < 0 ? 0 : r.top + 2) & 0xFFFFFF, inverted);
    EXPECT_EQ(image.pixel(r.right + 2, r.top) & 0xFFFFFF, face);  // nothing outside it
}

TEST_F(HyperLink, ADisabledLinkIgnoresEverythingAndRelaysNothing) {
    link.EnableWindow(FALSE);
    EXPECT_TRUE(link.GetStyle() & WS_DISABLED);
    // Forgets what set-up and disabling caused, so only the input below is judged.
    parent.heard.clear();
    Mouse mouse(Widget());
    mouse.Move(QPoint(100, 25));
    mouse.Click(Qt::LeftButton, inText);
    mouse.DoubleClick(Qt::LeftButton, inText);
    mouse.DoubleClick(Qt::MiddleButton, inText);
    mouse.DoubleClick(Qt::RightButton, inText);
    mouse.Press(Qt::LeftButton, inText);
    mouse.Move(inText + QPoint(DragDistance(), 0));
    mouse.Release(Qt::LeftButton, inText);
    QTest::keyClick(Widget(), Qt::Key_Return);
    services->Advance(500);  // the tooltip's initial delay
    EXPECT_TRUE(parent.Codes().empty());
    EXPECT_TRUE(services->urls.empty());
    EXPECT_TRUE(services->drags.empty());
    EXPECT_EQ(link.m_toolTip.GetShownText(), "");
    EXPECT_EQ(GetCapture(), nullptr);

    link.EnableWindow(TRUE);
    EXPECT_FALSE(link.GetStyle() & WS_DISABLED);
    // The same hover and delay now bring up the tooltip, which shows that the silence before came
    // from the disabled state.
    mouse.Move(QPoint(101, 25));
    services->Advance(500);
    EXPECT_EQ(link.m_toolTip.GetShownText(), "Valdrin Gmbh");
}

TEST_F(HyperLink, TheToolTipTakesTheFirstTextThereIsAtSetUp) {
    struct Case {
        const char* tip;
        const char* url;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Tipp", kUrl, kText, "Tipp"},
        {"", kUrl, kText, kUrl},
        {"", "", kText, kText},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        CHyperLinkCtrl l;
        // The three texts are given before Create because the control chooses its tooltip during
        // set-up: the tip first, then the address, then the display text.
        l.SetToolTipText(c.tip);
        l.SetLinkUrl(c.url);
        l.SetLinkText(c.text);
        ASSERT_TRUE(l.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 80), &parent, kLinkId));
        EXPECT_EQ(l.m_toolTip.GetToolText(&l, 1), c.shown);
        // After set-up a new tip replaces the chosen text at once.
        l.SetToolTipText("Neu");
        EXPECT_EQ(l.m_toolTip.GetToolText(&l, 1), "Neu");
    }
}

TEST_F(HyperLink, TakingOverAWindowSetsTheControlUpOnce) {
    CWnd plain;
    ASSERT_TRUE(plain.Create("BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 80), &parent, 1000));
    CHyperLinkCtrl l;
    l.SetToolTipText("Wendrabek's Homepage");
    // Attaching to an existing window has to run the same set-up as Create, so the tip given
    // beforehand must already be in place.
    ASSERT_TRUE(l.SubclassWindow(plain.m_hWnd));
    EXPECT_EQ(l.m_toolTip.GetToolText(&l, 1), "Wendrabek's Homepage");
    // Create after creation's own set-up adds no second tooltip window.
    EXPECT_EQ(platform::qt::WidgetOf(&link)->findChildren<QWidget*>().size(), 1);
}

TEST_F(HyperLink, NoisyTextsOfAnyLengthPaintAndOpenSafely) {
    std::string noise;
    // Yields values from 1 to 255 and never 0, which would end the C string early. As 37 and 255
    // share no factor, 255 characters in a row cover each value once: 1, 38, 75 and so on.
    for (int i = 0; i < 10000; ++i) noise += static_cast<char>(1 + (i * 37) % 255);
    // Begins like a valid address and then breaks the line, so the scheme alone looks acceptable.
    const std::string breaks = std::string("https://a.example/\n") + std::string(10000, 'x') + "\r\n";
    for (const std::string& s : {noise, breaks, std::string(10000, '\xff')}) {
        ScopedRecordingServices recorder;
        link.SetLinkText(s.c_str());
        link.SetLinkUrl(s.c_str());
        link.SetToolTipText(s.c_str());
        Paint();
        link.OpenLink();
        for (const std::string& url : recorder->urls) EXPECT_EQ(url.rfind("https://", 0), 0u);
    }
}
