// An edit draws its panel from the picture it kept exactly as the style draws
// it: rendered at 1x, 1.5x and 2x and at whole and half device pixels, normal,
// disabled and focused, with short, empty, overflowing and right-aligned text,
// against Qt's own edit; over a changed background the picture is not used;
// and typed into through the window, at 1x, 1.5x and 2x, the screen shows
// what the style paints.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/user/controls/qt/EditPanelPicture.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/PixelDifferences.h"

namespace {

using platform::qt::EditPanelsCopied;
using platform::qt::WidgetOf;

// Over the background only, as a window paints an edit over its own: the
// panel's corners blend with it.
QImage Rendered(QWidget& edit, qreal scale, QPoint at, QColor background) {
    const QSize size(edit.width() + 8, edit.height() + 8);
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    edit.render(&image, at, QRegion(), QWidget::DrawChildren);
    return image;
}

struct Case {
    const char* text;
    Qt::Alignment alignment;
};

const Case kCases[] = {
    {"200", Qt::AlignLeft | Qt::AlignVCenter},
    {"", Qt::AlignLeft | Qt::AlignVCenter},
    {"1234567890123456789012345678901234567890", Qt::AlignLeft | Qt::AlignVCenter},
    {"1.234,56", Qt::AlignRight | Qt::AlignVCenter},
};

class EditPanelPictureTest : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(10);
        window.setFont(font);
        window.resize(300, 120);
        ours = new QLineEdit(&window);
        platform::qt::KeepEditPanelPicture(ours);
        qts = new QLineEdit(&window);
        ours->setGeometry(10, 10, 120, 22);
        qts->setGeometry(10, 50, 120, 22);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void Set(const Case& c) {
        for (QLineEdit* edit : {ours, qts}) {
            edit->setText(QString::fromUtf8(c.text));
            edit->setAlignment(c.alignment);
            edit->setCursorPosition(0);
        }
    }
    // Ours twice, so that the second comes from the picture the first kept.
    void ExpectSame(const std::string& what, const std::vector<QPoint>& places = {{0, 0}, {3, 1}, {1, 3}}) {
        const QColor background(239, 239, 239);
        for (const QPoint at : places) {
            const long long copiedBefore = EditPanelsCopied();
            const QImage first = Rendered(*ours, GetParam(), at, background);
            const QImage second = Rendered(*ours, GetParam(), at, background);
            if (qts->hasFocus() != ours->hasFocus()) qts->setFocus();
            qts->setCursorPosition(ours->cursorPosition());
            const QImage expected = Rendered(*qts, GetParam(), at, background);
            ours->setFocus();
            const std::string where = what + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                                      ", scale " + std::to_string(GetParam());
            EXPECT_EQ(fixtures::PixelDifferences(first, expected), "") << where;
            EXPECT_EQ(fixtures::PixelDifferences(second, expected), "") << where << ", from the picture";
            EXPECT_GT(EditPanelsCopied(), copiedBefore) << where;
        }
    }

    QWidget window;
    QLineEdit* ours = nullptr;
    QLineEdit* qts = nullptr;
};

}  // namespace

TEST_P(EditPanelPictureTest, DrawsAsQtsEditDoes) {
    for (const Case& c : kCases) {
        Set(c);
        ExpectSame(c.text);
    }
}

TEST_P(EditPanelPictureTest, DrawsAsQtsEditDoesDisabledAndFocused) {
    for (const Case& c : kCases) {
        Set(c);
        for (QLineEdit* edit : {ours, qts}) edit->setEnabled(false);
        ExpectSame(std::string("disabled: ") + c.text);
        for (QLineEdit* edit : {ours, qts}) edit->setEnabled(true);
        ours->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(ours->hasFocus());
        ExpectSame(std::string("focused: ") + c.text);
        ours->clearFocus();
    }
}

// The focus changes the frame and nothing else the picture was kept by.
TEST_P(EditPanelPictureTest, FollowsTheFocus) {
    Set(kCases[0]);
    const std::vector<QPoint> samePlace{{3, 1}};
    ours->clearFocus();
    ExpectSame("without focus", samePlace);
    ours->setFocus();
    ASSERT_TRUE(ours->hasFocus());
    ExpectSame("focused", samePlace);
    ours->clearFocus();
    ExpectSame("without focus again", samePlace);
}

// The antialiased corners blend with what lies under them: a picture taken
// over one background is no picture of the panel over another.
TEST_P(EditPanelPictureTest, DrawsOverANewBackgroundAsQtsEditDoes) {
    Set(kCases[0]);
    ours->clearFocus();
    ASSERT_FALSE(ours->hasFocus() || qts->hasFocus());
    const QPoint at(3, 1);
    Rendered(*ours, GetParam(), at, Qt::white);
    const long long copiedBefore = EditPanelsCopied();
    const QColor dark(20, 30, 120);
    EXPECT_EQ(fixtures::PixelDifferences(Rendered(*ours, GetParam(), at, dark), Rendered(*qts, GetParam(), at, dark)),
              "");
    EXPECT_EQ(EditPanelsCopied(), copiedBefore);
}

INSTANTIATE_TEST_SUITE_P(Scales, EditPanelPictureTest, ::testing::Values(1.0, 1.5, 2.0));

// Keys typed into an edit control of a window: after each the screen shows
// what the style itself paints for the edit as it stands. At an odd place, so
// that at 1.5 its edges fall on half device pixels.
TEST(EditPanelPictureOnScreen, TypingShowsWhatTheStylePaints) {
    CWnd dialog;
    CWnd edit;
    ASSERT_TRUE(dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 80), nullptr, 0));
    ASSERT_TRUE(edit.Create("EDIT", "200", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(21, 21, 121, 43), &dialog, 1002));
    QWindow* window = WidgetOf(&dialog)->windowHandle();
    QWidget* field = WidgetOf(&edit);
    field->activateWindow();
    field->setFocus();
    QTest::keyClick(window, Qt::Key_End);
    QApplication::processEvents();
    const auto onScreen = [field] {
        const QPoint at = field->mapTo(field->window(), QPoint(0, 0));
        return field->screen()
            ->grabWindow(field->window()->winId(), at.x(), at.y(), field->width(), field->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const long long copiedBefore = EditPanelsCopied();
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_5, Qt::Key_Backspace, Qt::Key_9, Qt::Key_Home}) {
        QTest::keyClick(window, key);
        QApplication::processEvents();
        const QImage typed = onScreen();
        // The same edit in the same place painted by the application's style alone.
        QStyle* own = field->style();
        field->setStyle(nullptr);
        field->repaint();
        const QImage painted = onScreen();
        field->setStyle(own);
        EXPECT_EQ(fixtures::PixelDifferences(typed, painted), "") << key;
    }
    EXPECT_GT(EditPanelsCopied(), copiedBefore);
}

// Qt reads the scale factor once per process: the same typing at 1.5 and 2
// runs in a child of this program.
TEST(EditPanelPictureOnScreen, TypingShowsWhatTheStylePaintsScaled) {
    if (std::getenv("QT_SCALE_FACTOR")) GTEST_SKIP() << "the child's own run";
    for (const char* scale : {"1.5", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", scale);
        child.setProcessEnvironment(env);
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=EditPanelPictureOnScreen.TypingShowsWhatTheStylePaints"});
        ASSERT_TRUE(child.waitForFinished(60000)) << scale;
        EXPECT_EQ(child.exitCode(), 0) << scale << ": " << child.readAllStandardOutput().toStdString();
    }
}
