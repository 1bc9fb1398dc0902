// Typing into an edit paints it once per key, as its text changes, and not
// again for the key's release; the edit on screen still shows the caret the
// key left, and a blink of the caret between press and release brings the
// repaint back.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimerEvent>
#include <QWindow>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

using platform::qt::WidgetOf;

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

class EditCaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 80), nullptr, 0));
        ASSERT_TRUE(
            edit.Create("EDIT", "200", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 120, 42), &dialog, 1002));
        window = WidgetOf(&dialog)->windowHandle();
        QWidget* field = WidgetOf(&edit);
        field->activateWindow();
        field->setFocus();
        QTest::keyClick(window, Qt::Key_End);
        QApplication::processEvents();
        field->installEventFilter(&counter);
        counter.paints = 0;
    }
    // The edit as the window shows it, and as it would paint itself now.
    QImage OnScreen() {
        QWidget* field = WidgetOf(&edit);
        const QPoint at = field->mapTo(field->window(), QPoint(0, 0));
        return field->screen()
            ->grabWindow(field->window()->winId(), at.x(), at.y(), field->width(), field->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage PaintedNow() { return WidgetOf(&edit)->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    std::string Text() {
        CString text;
        edit.GetWindowText(text);
        return text.str();
    }

    CWnd dialog;
    CWnd edit;
    QWindow* window = nullptr;
    PaintCounter counter;
};

}  // namespace

TEST_F(EditCaretTest, EachKeyPaintsTheEditOnceAndTheScreenShowsItsCaret) {
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_5, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Home}) {
        counter.paints = 0;
        QTest::keyClick(window, key);
        QApplication::processEvents();
        EXPECT_EQ(counter.paints, 1) << key;
        EXPECT_EQ(OnScreen(), PaintedNow()) << key;
    }
    EXPECT_EQ(Text(), "2001");
}

TEST_F(EditCaretTest, ABlinkBetweenPressAndReleasePaintsTheCaretAgain) {
    QTest::keyPress(window, Qt::Key_7);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // What the caret's blink timer sends to the edit's text control.
    for (QObject* child : WidgetOf(&edit)->children()) {
        if (child->isWidgetType()) continue;
        QTimerEvent tick(1);
        QApplication::sendEvent(child, &tick);
    }
    QTest::keyRelease(window, Qt::Key_7);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 2);
    EXPECT_EQ(OnScreen(), PaintedNow());
    EXPECT_EQ(Text(), "2007");
}
