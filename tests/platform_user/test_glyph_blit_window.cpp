// A window's text blended by the layer gives the pixels the raster engine
// gives, where the whole window is painted and where only a part cutting
// through glyphs is, over the window's own fill and over its parent's
// background, at the screen scales a desktop uses. Qt reads the scale when it
// starts, so each scale is painted by a process of its own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/GlyphBlit.h"
#include "platform/user/window/CPaintDC.h"
#include "platform/user/window/MessageMap.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace fs = std::filesystem;

namespace {

using platform::qt::GlyphRunsBlended;
using platform::qt::SetGlyphBlitEnabled;

// Paints lines of text in a few colours, part over a shaded band; which texts
// is up to the test. Fills its background itself only where asked to.
class TextWindow : public CWnd {
public:
    explicit TextWindow(bool fillsItself) : m_fillsItself(fillsItself) {}
    std::vector<CString> texts;

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            OnMessage<WM_PAINT, &TextWindow::OnPaint>(),
            OnMessage<WM_ERASEBKGND, &TextWindow::OnEraseBkgnd>(),
        };
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
    BOOL OnEraseBkgnd(CDC* dc) {
        if (!m_fillsItself || !dc) return FALSE;
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(255, 255, 255));
        return TRUE;
    }
    void OnPaint() {
        CPaintDC dc(this);
        dc.FillSolidRect(CRect(0, 20, 200, 34), RGB(232, 232, 232));
        LOGFONT logFont{};
        logFont.lfHeight = -11;
        SetFaceName(logFont, "Arial");
        CFont font;
        font.CreateFontIndirect(&logFont);
        SelectionGuard useFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        const COLORREF colors[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(200, 30, 60)};
        for (size_t i = 0; i < texts.size(); ++i) {
            dc.SetTextColor(colors[i % 3]);
            CRect line(3, 4 + static_cast<int>(i) * 15, 197, 19 + static_cast<int>(i) * 15);
            dc.DrawText(texts[i], &line, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
        }
    }

private:
    bool m_fillsItself;
};

// The pixels of the window's top-level window as Qt painted them, after it
// painted what was marked: its backing store, in device pixels.
QImage OnScreen(TextWindow& window) {
    QApplication::processEvents();
    QBackingStore* store = platform::qt::WidgetOf(&window)->window()->backingStore();
    QPaintDevice* pixels = store ? store->paintDevice() : nullptr;
    if (!pixels || pixels->devType() != QInternal::Image) return QImage();
    // A copy of its own: a shared one would make the next paint copy the store.
    return static_cast<QImage*>(pixels)->convertToFormat(QImage::Format_RGB32).copy();
}

struct Painted {
    QImage whole, part;
    long long runsBlended = 0;
};

// Paints the first texts whole, then the second in a part that cuts through glyphs.
Painted PaintTwice(TextWindow& window, bool blended) {
    SetGlyphBlitEnabled(blended);
    const long long before = GlyphRunsBlended();
    window.texts = {"1.234.567,89 €", "−8,33 % AVATAR", "Größe Änderung fi"};
    window.Invalidate(FALSE);
    Painted painted;
    painted.whole = OnScreen(window);
    window.texts = {"9.876.543,21 €", "+12,5 % To Te", "Kosten/Stück: ß"};
    window.InvalidateRect(CRect(57, 7, 151, 41), FALSE);
    painted.part = OnScreen(window);
    painted.runsBlended = GlyphRunsBlended() - before;
    SetGlyphBlitEnabled(true);
    return painted;
}

// Run by the test below in a process of its own, at the scale it set.
TEST(GlyphBlitInAWindowAtOneScale, SamePixelsAsTheEngine) {
    if (!std::getenv("QUORVEX_BLIT_SCALE")) GTEST_SKIP() << "run by GlyphBlitInAWindow at each scale";
    CWnd parent;
    ASSERT_TRUE(parent.Create("", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 220, 130), nullptr, 0));
    TextWindow filled(true), plain(false);
    ASSERT_TRUE(filled.Create("", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 60), &parent, 1));
    ASSERT_TRUE(plain.Create("", "", WS_CHILD | WS_VISIBLE, CRect(11, 70, 211, 120), &parent, 2));
    QApplication::processEvents();
    for (TextWindow* window : {&filled, &plain}) {
        const Painted byQt = PaintTwice(*window, false);
        const Painted blended = PaintTwice(*window, true);
        const char* which = window == &filled ? "filled" : "plain";
        ASSERT_FALSE(byQt.whole.isNull()) << which;
        EXPECT_EQ(byQt.runsBlended, 0) << which;
        EXPECT_EQ(blended.runsBlended, 6) << which << ": the blend stood for the engine in each paint";
        EXPECT_TRUE(blended.whole == byQt.whole) << which;
        EXPECT_TRUE(blended.part == byQt.part) << which;
        EXPECT_FALSE(byQt.part == byQt.whole) << which << ": the part was painted anew";
    }
}

TEST(GlyphBlitInAWindow, SamePixelsAsTheEngineAtEveryScale) {
    if (std::getenv("QUORVEX_BLIT_SCALE")) GTEST_SKIP() << "the child at one scale";
    for (const char* scale : {"1", "1.25", "1.5", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", scale);
        env.insert("QUORVEX_BLIT_SCALE", scale);
        child.setProcessEnvironment(env);
        child.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=GlyphBlitInAWindowAtOneScale.*"});
        ASSERT_TRUE(child.waitForFinished(60000)) << scale;
        const std::string output = child.readAllStandardOutput().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << "at " << scale << ":\n" << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << "at " << scale << ":\n" << output;
    }
}

}  // namespace
