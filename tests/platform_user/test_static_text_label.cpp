// A static text's label draws what Qt's own label draws, pixel for pixel, at
// 1x, 1.5x and 2x and at whole and half device pixels: the texts it lays out
// itself (one line, left and top), new figures one after another, texts at
// the edge of fitting, and again after its text came back, and those it
// leaves to Qt (too wide, centred, a mnemonic, a frame, disabled).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "platform/gdi/qt/GlyphBlit.h"
#include "platform/gdi/qt/TextRuns.h"
#include "platform/user/controls/qt/StaticTextLabel.h"
#include "tests/support/PixelDifferences.h"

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
            EXPECT_EQ(fixtures::PixelDifferences(Rendered(*ours, GetParam(), at), Rendered(*qts, GetParam(), at)), "")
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
    const long long blendedBefore = platform::qt::GlyphRunsBlended();
    for (const Case& c : kCases) {
        Set(c);
        ExpectSame(c.text);
    }
    EXPECT_GT(platform::qt::GlyphRunsBlended(), blendedBefore) << "the layer blended the glyphs of the one-line texts";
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

// Figures as a result row shows them while a price is typed: each new to the
// label, most of them laid out from the shared runs.
TEST_P(StaticTextLabelTest, DrawsChangingFiguresAsQtsLabelDoes) {
    const char* const figures[] = {"1.959,00 €",
                                   "1.961,00 €",
                                   "-19.610,50 €",
                                   "97,36 %",
                                   "38,94 Stück",
                                   "0,00 €",
                                   "1.234.567.890.123,45 €",
                                   "−7,25 €",
                                   "Ärger über Öl & Übermaß",
                                   "2,61"};
    for (const char* figure : figures) {
        Set({figure, 219, true, Qt::AlignLeft | Qt::AlignTop});
        ExpectSame(figure);
    }
}

// The figure the shared runs serve is the one the comparisons above drew.
TEST_P(StaticTextLabelTest, TakesANewFigureFromTheSharedRuns) {
    const QString figure = QStringLiteral("%1,25 €").arg(qRound(GetParam() * 1000) + 4711);
    const qsizetype before = platform::qt::SharedTextRuns().Size();
    Set({figure.toUtf8().constData(), 219, true, Qt::AlignLeft | Qt::AlignTop});
    ExpectSame(figure.toStdString());
    EXPECT_EQ(platform::qt::SharedTextRuns().Size(), before + 1);
}

// Around the width where the text stops fitting, wrapped and unwrapped, and
// around the height of its line: where Qt wraps or clips, so does the label.
TEST_P(StaticTextLabelTest, DrawsAsQtsLabelDoesAtTheEdgeOfFitting) {
    const int natural = qts->fontMetrics().horizontalAdvance(QStringLiteral("12.345,00 €"));
    for (const bool wrap : {true, false})
        for (int width = natural - 3; width <= natural + 3; ++width) {
            Set({"12.345,00 €", width, wrap, Qt::AlignLeft | Qt::AlignTop});
            ExpectSame("width " + std::to_string(width) + (wrap ? " wrapped" : " unwrapped"));
        }
    const int lineHeight = qts->fontMetrics().height();
    for (int height = lineHeight - 2; height <= lineHeight + 2; ++height) {
        Set({"12.345,00 €", 219, true, Qt::AlignLeft | Qt::AlignTop});
        for (QLabel* label : {ours, qts}) label->resize(label->width(), height);
        ExpectSame("height " + std::to_string(height));
    }
}

// A size in points depends on the screen: such a font is laid out by the label itself.
TEST_P(StaticTextLabelTest, DrawsAFontInPointsAsQtsLabelDoes) {
    QFont points(QStringLiteral("Liberation Sans"));
    points.setPointSizeF(8.5);
    parent.setFont(points);
    for (const char* figure : {"4.022,00 €", "80.440,00 €", "kein Zielgewinn eingegeben"}) {
        Set({figure, 219, true, Qt::AlignLeft | Qt::AlignTop});
        ExpectSame(figure);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, StaticTextLabelTest, ::testing::Values(1.0, 1.5, 2.0));
