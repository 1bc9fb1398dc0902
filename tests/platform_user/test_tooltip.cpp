// Tooltips follow the mouse messages their owner relays from its
// pre-translation: real pointer events over the owner show the tip after the
// initial delay inside a tool's rectangle and hide it outside, on a press,
// when the pointer leaves the window, while deactivated and by itself after
// the auto-pop time. Time is the recorder's clock, advanced by the tests.
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "platform/user/controls/CToolTipCtrl.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/MouseDriver.h"
#include "tests/support/RecordingServices.h"

namespace {

// Windows' defaults: the initial delay is the double-click time, 500 ms; the
// tip goes by itself after ten times that. Longer texts are cut at 256 characters.
constexpr UINT kInitialDelayMs = 500;
constexpr UINT kAutoPopMs = 5000;
constexpr int kShownChars = 256;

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
        MoveTo(150, 10);
    }
    QWidget* Widget() { return platform::qt::WidgetOf(&owner); }
    void MoveTo(int x, int y) { Mouse(Widget()).Move(QPoint(x, y)); }
    void Pass(UINT ms) { clock->Advance(ms); }
    // Rests for the initial delay.
    void Rest() { Pass(kInitialDelayMs); }
    std::string Shown() { return owner.tip.GetShownText(); }
    // The tip window on screen, null when none is.
    QLabel* TipLabel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(w);
                label && label->isVisible() && label->windowType() == Qt::ToolTip)
                return label;
        return nullptr;
    }

    ScopedRecordingServices clock;
    const CRect banner{10, 51, 93, 605};
    Owner owner;
};

}  // namespace

TEST_F(ToolTip, ShowsAtTheInitialDelayInsideTheRectangleOnly) {
    MoveTo(20, 300);
    Pass(kInitialDelayMs - 1);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TipLabel(), nullptr);
    Pass(1);
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");
    ASSERT_NE(TipLabel(), nullptr);
    EXPECT_EQ(TipLabel()->text(), "Wendrabek's Homepage");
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

TEST_F(ToolTip, HidesByItselfAtTheAutoPopTimeAndStaysHiddenUntilThePointerLeftTheTool) {
    MoveTo(20, 300);
    Rest();
    ASSERT_EQ(Shown(), "Wendrabek's Homepage");
    Pass(kAutoPopMs - 1);
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");
    Pass(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TipLabel(), nullptr);
    // Resting on in the tool brings it back no more.
    MoveTo(22, 302);
    Rest();
    EXPECT_EQ(Shown(), "");
    MoveTo(150, 10);
    MoveTo(20, 300);
    Rest();
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");
}

TEST_F(ToolTip, ANewTextShowsAtOnceWhileTheTipIsUpAndDoesNotKeepItUp) {
    MoveTo(20, 300);
    Rest();
    Pass(kAutoPopMs - 100);
    owner.tip.UpdateTipText("Neues Banner", &owner, 100);
    EXPECT_EQ(Shown(), "Neues Banner");
    ASSERT_NE(TipLabel(), nullptr);
    EXPECT_EQ(TipLabel()->text(), "Neues Banner");
    EXPECT_EQ(owner.tip.GetToolText(&owner, 100), "Neues Banner");
    // The time counts from the showing, not from the new text.
    Pass(100);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTip, TextsAreShownAsPlainTextCutToTheDisplayLength) {
    const std::string longText(2 * 1024 * 1024, 'x');
    std::string umlauts;
    for (int i = 0; i < kShownChars + 10; ++i) umlauts += "\xC3\xA4";  // ä
    struct Case {
        std::string text;
        QString shown;
        QString onScreen;  // the tip drops a single "&" as Windows does; empty: as shown
    };
    const Case cases[] = {
        {"<b>fett</b>", "<b>fett</b>", {}},
        {"<img src=\"/dev/zero\">", "<img src=\"/dev/zero\">", {}},
        {"<a href=\"https://x.example/\">Link</a> &amp;", "<a href=\"https://x.example/\">Link</a> &amp;",
         "<a href=\"https://x.example/\">Link</a> amp;"},
        {longText, QString(kShownChars, 'x'), {}},
        // Cut on whole characters: 256 umlauts, not 256 bytes.
        {umlauts, QString(kShownChars, QChar(0xE4)), {}},
    };
    for (const Case& c : cases) {
        MoveTo(150, 10);
        owner.tip.UpdateTipText(c.text.c_str(), &owner, 100);
        MoveTo(20, 300);
        Rest();
        QLabel* label = TipLabel();
        ASSERT_NE(label, nullptr) << c.text.substr(0, 40);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // The long words end in an ellipsis on screen (the test below).
        if (c.text.size() < 100) {
            EXPECT_EQ(label->text(), c.onScreen.isEmpty() ? c.shown : c.onScreen) << c.text.substr(0, 40);
        }
        EXPECT_EQ(QString::fromStdString(Shown()), c.shown);
    }
}

TEST_F(ToolTip, APressOrLeavingTheWindowHidesItAtOnce) {
    MoveTo(20, 300);
    Rest();
    ASSERT_EQ(Shown(), "Wendrabek's Homepage");
    Mouse mouse(Widget());
    mouse.Press(Qt::LeftButton, QPoint(20, 300));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TipLabel(), nullptr);
    mouse.Release(Qt::LeftButton, QPoint(20, 300));

    MoveTo(150, 10);
    MoveTo(20, 300);
    Rest();
    ASSERT_NE(TipLabel(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Widget(), &leave);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TipLabel(), nullptr);  // gone now, not after a fade of its own
}

TEST_F(ToolTip, LeavingBeforeTheDelayShowsNothing) {
    MoveTo(20, 300);
    Pass(kInitialDelayMs - 1);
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

TEST_F(ToolTip, AnAmpersandShowsAsWindowsShowsItAndATabEndsTheText) {
    struct Case {
        const char* text;
        const char* onScreen;
    };
    const Case cases[] = {
        {"Preis &Neu", "Preis Neu"},
        {"Kosten && Preis", "Kosten & Preis"},
        {"&&&A&", "&A"},
        {"Drucken\tStrg+P", "Drucken"},
        {"Ende &", "Ende "},
    };
    for (const Case& c : cases) {
        MoveTo(150, 10);
        owner.tip.UpdateTipText(c.text, &owner, 100);
        MoveTo(20, 300);
        Rest();
        ASSERT_NE(TipLabel(), nullptr) << c.text;
        EXPECT_EQ(TipLabel()->text(), QString::fromUtf8(c.onScreen)) << c.text;
    }
}

TEST_F(ToolTip, AWordWiderThanTheTipEndsInAnEllipsisAndTheTipStaysWithinItsWidth) {
    const std::string word(150, 'w');
    owner.tip.UpdateTipText(("Kurz " + word + " Ende").c_str(), &owner, 100);
    MoveTo(20, 300);
    Rest();
    QLabel* label = TipLabel();
    ASSERT_NE(label, nullptr);
    const QStringList words = label->text().split(u' ');
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0], "Kurz");
    EXPECT_EQ(words[2], "Ende");
    EXPECT_TRUE(words[1].endsWith(QChar(0x2026))) << words[1].toStdString();
    EXPECT_TRUE(words[1].startsWith("www"));
    EXPECT_LE(label->width(), 480);
    // The shortened word fits the line it stands on.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(words[1]), label->contentsRect().width());
}

TEST_F(ToolTip, ComingBackToTheVeryPixelItLeftCountsAsAMove) {
    MoveTo(20, 300);
    Rest();
    Pass(kAutoPopMs);
    ASSERT_EQ(Shown(), "");
    // Out of the window and back at the same pixel: Qt tells an enter, no move.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Widget(), &leave);
    const QPointF at(20, 300);
    QEnterEvent enter(at, at, Widget()->mapToGlobal(at));
    QApplication::sendEvent(Widget(), &enter);
    QApplication::processEvents();
    Rest();
    EXPECT_EQ(Shown(), "Wendrabek's Homepage");
}
