// Texts drawn alone the way the chart draws its titles and axis labels (Arial,
// black, transparent, on white), to compare with a rendered chart pixel for
// pixel in a region that holds only those texts.
#pragma once

#include <vector>

#include <QImage>

#include "platform/core/win_types.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/ImageDC.h"

namespace fixtures {

struct ChartText {
    const char* text;
    CRect rect;
    int height;
    int escapement;
    UINT format;
};

constexpr UINT kYLabel = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE;
constexpr UINT kXLabel = DT_CENTER | DT_SINGLELINE;
constexpr UINT kYTitle = DT_LEFT | DT_BOTTOM | DT_SINGLELINE;
constexpr UINT kXTitle = DT_CENTER | DT_BOTTOM | DT_SINGLELINE;
constexpr UINT kTitle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

inline QImage ChartTextsAlone(QSize size, const std::vector<ChartText>& texts) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::qt::ImageDC dc(image);
    dc.SetBkMode(TRANSPARENT);
    for (const ChartText& t : texts) {
        CFont font;
        font.CreateFont(t.height, 0, t.escapement, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS,
                        PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
        SelectionGuard useFont(dc, font);
        CRect rect = t.rect;
        dc.DrawText(t.text, &rect, t.format);
    }
    return image;
}

inline bool SamePixelsIn(const QImage& a, const QImage& b, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
    return true;
}

// The x labels and titles of a chart window at the dialog's chart size
// (410 × 244) with a title, a 120-pixel legend and two x intervals: the
// layout of every break-even chart.
//   inner (5, 3, 405, 241), title band (5, 3, 405, 24): font height 21
//   x strip (33, 219, 280, 241): fh = trunc(22 × 0.333) = 7; pw = 247, n = 2, half = 61.75
inline std::vector<ChartText> BreakEvenTitleAndXLabels(const char* x0, const char* x1, const char* x2,
                                                       const char* xTitle) {
    return {
        {"Break Even", CRect(5, 3, 405, 24), 21, 0, kTitle},
        {x0, CRect(-28, 219, 94, 241), 7, 0, kXLabel},   // 33 + trunc(0 ∓ 61.75)
        {x1, CRect(94, 219, 218, 241), 7, 0, kXLabel},   // 33 + trunc(123.5 ∓ 61.75)
        {x2, CRect(218, 219, 341, 241), 7, 0, kXLabel},  // 33 + trunc(247 ∓ 61.75)
        {xTitle, CRect(33, 219, 280, 241), 14, 0, kXTitle},
    };
}

}  // namespace fixtures
