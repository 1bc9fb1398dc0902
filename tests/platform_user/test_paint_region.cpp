// A window's paint covers what was marked for painting: its paint context
// reports that part in rcPaint and through RectVisible, and BeginPaint's
// WM_ERASEBKGND goes to the window first. A window that erases its own
// background is painted without its parent's background under it.
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/user/window/CPaintDC.h"
#include "platform/user/window/MessageMap.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// Records what each of its paints was given; erases its background itself
// (white) where asked to.
class RecordingWindow : public CWnd {
public:
    explicit RecordingWindow(bool erasesItself = false) : m_erasesItself(erasesItself) {}

    struct Paint {
        CRect marked;
        BOOL erase = FALSE;
        std::vector<bool> visible;
    };
    std::vector<Paint> paints;
    int erases = 0;
    // Asked of RectVisible in each paint.
    std::vector<CRect> probes;

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnMessage<WM_PAINT, &RecordingWindow::OnPaint>(),
            OnMessage<WM_ERASEBKGND, &RecordingWindow::OnEraseBkgnd>(),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
    void OnPaint() {
        CPaintDC dc(this);
        Paint paint{dc.m_ps.rcPaint, dc.m_ps.fErase, {}};
        for (const CRect& probe : probes) paint.visible.push_back(dc.RectVisible(&probe) != FALSE);
        paints.push_back(paint);
    }
    BOOL OnEraseBkgnd(CDC* dc) {
        ++erases;
        if (!m_erasesItself || !dc) return FALSE;
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(255, 255, 255));
        return TRUE;
    }

private:
    bool m_erasesItself;
};

class PaintRegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(erasing.Create("", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 60), &parent, 1));
        ASSERT_TRUE(plain.Create("", "", WS_CHILD | WS_VISIBLE, CRect(110, 10, 190, 60), &parent, 2));
        QApplication::processEvents();
    }
    // Marks `rect` of `window`, then lets Qt paint what is marked.
    static void PaintPart(CWnd& window, const CRect& rect) {
        window.InvalidateRect(&rect, FALSE);
        QApplication::processEvents();
    }

    RecordingWindow parent;
    RecordingWindow erasing{true};
    RecordingWindow plain;
};

}  // namespace

TEST_F(PaintRegionTest, APaintSeesWhatWasMarked) {
    ASSERT_FALSE(erasing.paints.empty());
    erasing.paints.clear();
    // Two cells marked apart: 5..14 x 5..14 and 40..49 x 20..29.
    erasing.probes = {CRect(0, 0, 5, 5), CRect(14, 14, 20, 20), CRect(20, 5, 40, 30), CRect(45, 25, 46, 26),
                      CRect(0, 0, 80, 50)};
    erasing.InvalidateRect(CRect(5, 5, 15, 15), FALSE);
    PaintPart(erasing, CRect(40, 20, 50, 30));
    ASSERT_EQ(erasing.paints.size(), 1u);
    const RecordingWindow::Paint& paint = erasing.paints.front();
    EXPECT_EQ(paint.marked, CRect(5, 5, 50, 30));
    EXPECT_EQ(paint.visible, (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(PaintRegionTest, AWindowThatErasesItselfGetsNoParentPaintUnderIt) {
    ASSERT_FALSE(erasing.paints.empty());
    ASSERT_FALSE(plain.paints.empty());
    // BeginPaint asked both; only the first erased.
    EXPECT_GT(erasing.erases, 0);
    EXPECT_GT(plain.erases, 0);
    EXPECT_FALSE(erasing.paints.back().erase);
    EXPECT_TRUE(plain.paints.back().erase);

    parent.paints.clear();
    PaintPart(erasing, CRect(0, 0, 80, 50));
    EXPECT_TRUE(parent.paints.empty());
    PaintPart(plain, CRect(0, 0, 80, 50));
    ASSERT_EQ(parent.paints.size(), 1u);
    // The parent paints its background where the plain window stands.
    EXPECT_EQ(parent.paints.front().marked, CRect(110, 10, 190, 60));
}
