// A static text's label draws what Qt's own label draws, pixel for pixel, at
// 1x, 1.5x and 2x and at whole and half device pixels: the texts it lays out
// itself (one line, left and top) and again after its text came back, and
// those it leaves to Qt (too wide, centred, a mnemonic, a frame, disabled).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "platform/user/controls/qt/StaticTextLabel.h"

namespace {

struct Case {
    const char* text;
    int width;
    bool wordWrap;
    Qt::Alignment alignment;
};

QImage Rendered(QLabel& label, qreal scale, QPoint at) {
    const QSize size(label.width() + 8, label.height() + 8);
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(239, 239, 239));
    label.render(&image, at);
    return image;
}

std::string Differences(const QImage& ours, const QImage& qts) {
    if (ours.size() != qts.size()) return "sizes differ";
    int count = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) count += ours.pixel(x, y) != qts.pixel(x, y);
    return count ? std::to_string(count) + " pixels differ" : "";
}

class StaticTextLabelTest : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(10);
        parent.setFont(font);
        ours = new platform::qt::StaticTextLabel(&parent);
        qts = new QLabel(&parent);
        for (QLabel* label : {ours, qts}) label->setTextFormat(Qt::PlainText);
    }
    void Set(const Case& c) {
        for (QLabel* label : {ours, qts}) {
            label->setText(QString::fromUtf8(c.text));
            label->setWordWrap(c.wordWrap);
            label->setAlignment(c.alignment);
            label->resize(c.width, 13);
        }
    }
    void ExpectSame(const std::string& what) {
        for (const QPoint at : {QPoint(0, 0), QPoint(3, 1), QPoint(1, 3)})
            EXPECT_EQ(Differences(Rendered(*ours, GetParam(), at), Rendered(*qts, GetParam(), at)), "")
                << what << " at " << at.x() << "," << at.y() << ", scale " << GetParam();
    }

    QWidget parent;
    QLabel* ours = nullptr;
    QLabel* qts = nullptr;
};

const Case kCases[] = {
    {"73.240,00 €", 219, true, Qt::AlignLeft | Qt::AlignTop},
    {"2 Stück", 219, true, Qt::AlignLeft | Qt::AlignTop},
    {"kein Zielgewinn eingegeben", 219, true, Qt::AlignLeft | Qt::AlignTop},
    {"Höchste Kosten/Stück:", 124, false, Qt::AlignLeft | Qt::AlignTop},
    {"-1.234.567.890,12 €", 219, true, Qt::AlignLeft | Qt::AlignTop},
    // Wider than the label: wrapped by Qt, or cut at the label's edge.
    {"Sicherheitsabstand in Prozent bei der Planmenge", 90, true, Qt::AlignLeft | Qt::AlignTop},
    {"Sicherheitsabstand in Prozent bei der Planmenge", 90, false, Qt::AlignLeft | Qt::AlignTop},
    {"Umsatz bei der Planmenge:", 124, true, Qt::AlignHCenter | Qt::AlignTop},
    {"&Planmenge (Stück):", 124, true, Qt::AlignLeft | Qt::AlignTop},
    {"", 124, true, Qt::AlignLeft | Qt::AlignTop},
};

}  // namespace

TEST_P(StaticTextLabelTest, DrawsAsQtsLabelDoes) {
    for (const Case& c : kCases) {
        Set(c);
        ExpectSame(c.text);
    }
    // A text shown before, drawn from what was kept of it.
    Set(kCases[0]);
    ExpectSame("again: " + std::string(kCases[0].text));
}

TEST_P(StaticTextLabelTest, DrawsAsQtsLabelDoesWithAFrameOrDisabled) {
    Set(kCases[0]);
    for (QLabel* label : {ours, qts}) label->setEnabled(false);
    ExpectSame("disabled");
    for (QLabel* label : {ours, qts}) {
        label->setEnabled(true);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(2);
    }
    ExpectSame("framed");
}

// The label changes its size after it drew a text: lower than the line, and
// too narrow for it.
TEST_P(StaticTextLabelTest, FollowsANewSize) {
    Set(kCases[0]);
    ExpectSame("13 high");
    for (QLabel* label : {ours, qts}) label->resize(label->width(), 8);
    ExpectSame("8 high");
    // Too narrow for the figure and its unit: Qt's label wraps them.
    for (QLabel* label : {ours, qts}) label->resize(40, 30);
    ExpectSame("40 wide");
}

TEST_P(StaticTextLabelTest, FollowsANewFont) {
    Set(kCases[0]);
    ExpectSame("before");
    QFont larger(QStringLiteral("Liberation Sans"));
    larger.setPixelSize(12);
    parent.setFont(larger);
    ExpectSame("larger font");
}

INSTANTIATE_TEST_SUITE_P(Scales, StaticTextLabelTest, ::testing::Values(1.0, 1.5, 2.0));
