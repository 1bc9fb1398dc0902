// A description built by the window when a reader reads it: current after
// every change, and built no sooner than asked for while no reader listens.
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "platform/user/window/Accessibility.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

using platform::qt::WidgetOf;

std::string Read(CWnd* wnd, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(WidgetOf(wnd));
    return face ? face->text(kind).toStdString() : "<not reached>";
}

// A window with a drawing whose account names the figure it shows.
class DescribedDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(drawing.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 100), &dialog, 1001));
        SetAccessibleName(&drawing, "Tabelle");
    }
    void Describe() {
        ASSERT_TRUE(SetAccessibleDescriber(&drawing, [this] {
            ++builds;
            return CString(("Gewinn: " + figure).c_str());
        }));
    }

    CWnd dialog;
    CWnd drawing;
    std::string figure = "100,00 €";
    int builds = 0;
};

}  // namespace

TEST_F(DescribedDrawingTest, ReadsTheFigureOfTheLastChangeAndBuildsOnlyWhenRead) {
    ASSERT_FALSE(QAccessible::isActive());
    const QAccessible::Role labelRole = QAccessible::queryAccessibleInterface(WidgetOf(&drawing))->role();
    Describe();
    for (const char* next : {"200,00 €", "-50,00 €", "1.234,56 €"}) {
        figure = next;
        AccessibleDescriptionChanged(&drawing);
    }
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(Read(&drawing, QAccessible::Description), "Gewinn: 1.234,56 €");
    EXPECT_EQ(Read(&drawing, QAccessible::Description), "Gewinn: 1.234,56 €");
    EXPECT_EQ(builds, 1);
    // The rest of what a reader hears stays: its name, and a static text's role.
    EXPECT_EQ(Read(&drawing, QAccessible::Name), "Tabelle");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(WidgetOf(&drawing))->role(), labelRole);
    EXPECT_EQ(labelRole, QAccessible::StaticText);

    figure = "0,00 €";
    AccessibleDescriptionChanged(&drawing);
    EXPECT_EQ(Read(&drawing, QAccessible::Description), "Gewinn: 0,00 €");
}

TEST_F(DescribedDrawingTest, NoWindowNoDescriber) {
    CWnd unattached;
    EXPECT_FALSE(SetAccessibleDescriber(&unattached, [] { return CString("x"); }));
    EXPECT_FALSE(SetAccessibleDescriber(nullptr, [] { return CString("x"); }));
    AccessibleDescriptionChanged(&unattached);
    AccessibleDescriptionChanged(nullptr);
}
