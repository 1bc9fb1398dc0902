// The legend: a box with the heading "Legende" and, per series, a sample of
// its line and marker with its name, wrapped over several lines when the name
// is wider than the legend column and cut with " ..." when the box has no
// room for all of them.
//
// A column too narrow for four characters a line (or a font size of 0 or
// less) gives no wrapping: every name then stands whole on one line.
#include <algorithm>
#include <string>

#include "chart/ChartFonts.h"
#include "chart/DataChart.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/SaturatingCast.h"

namespace {

constexpr int kHeadingHeight = 27;
constexpr int kBoxPadding = 2;
constexpr int kLeastCharsPerLine = 4;
constexpr const char* kEllipsis = " ...";

// Characters per wrapped line, or 0 when the column cannot hold a wrapped line.
int CharsPerLine(long long maxWidth, int fontSize) {
    if (fontSize <= 0) return 0;
    const int chars = SaturatingMul(2, TruncateToInt(static_cast<double>(maxWidth - 45) / fontSize));
    return chars >= kLeastCharsPerLine ? chars : 0;
}

}  // namespace

int CDataChart::CalcLegendHeight(const std::vector<int>& lines) {
    long long height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] <= 0) continue;
        const long long fontSize = SeriesAt(static_cast<int>(i))->GetLegendFontSize();
        height += fontSize + 10 + (static_cast<long long>(lines[i]) - 1) * (fontSize + 5);
    }
    return ClampToInt(height);
}

std::vector<int> CDataChart::CalcLegendLines() {
    const int count = m_pSeriesList->GetCount();
    const long long available = static_cast<long long>(m_rcPlot.Height()) - 29;
    const long long maxWidth = static_cast<long long>(m_rcArea.Width()) * 30 / 100;
    std::vector<int> wanted(static_cast<size_t>(count), 1);
    std::vector<int> got(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const CDataSeries* series = SeriesAt(i);
        const int fontSize = series->GetLegendFontSize();
        const int length = series->GetName().GetLength();
        const long long estimate = static_cast<long long>(fontSize) * length / 2 + 45;
        const int perLine = CharsPerLine(maxWidth, fontSize);
        if (estimate > maxWidth && perLine > 0)
            wanted[static_cast<size_t>(i)] = length / perLine + (length % perLine != 0 ? 1 : 0);
    }

    // One line each from the top while they fit; the first that does not fit
    // and all after it get none.
    for (size_t i = 0; i < got.size(); ++i) {
        got[i] = 1;
        if (CalcLegendHeight(got) > available) {
            got[i] = 0;
            return got;
        }
        --wanted[i];
    }
    auto satisfied = [&] { return std::all_of(wanted.begin(), wanted.end(), [](int w) { return w <= 0; }); };
    if (satisfied()) return got;
    // Further lines one at a time, in turns, until all are served or the next does not fit.
    for (size_t j = 0;; j = (j + 1) % got.size()) {
        if (wanted[j] > 0) {
            ++got[j];
            if (CalcLegendHeight(got) > available) {
                --got[j];
                return got;
            }
            --wanted[j];
        }
        if (satisfied()) return got;
    }
}

bool CDataChart::DrawLegend(CDC& dc) {
    CPen framePen(PS_SOLID, 1, RGB(0, 0, 0));
    CFont headingFont;
    CreateLegendFont(headingFont, 16);

    const std::vector<int> lines = CalcLegendLines();
    const int boxHeight = ClampToInt(static_cast<long long>(kHeadingHeight) + CalcLegendHeight(lines) + kBoxPadding);
    const int left = SaturatingAdd(m_rcLegend.left, 5);
    const int right = SaturatingSub(m_rcLegend.right, 5);
    const int boxWidth = SaturatingSub(right, left);
    const int centred = ClampToInt(m_rcArea.top + (static_cast<long long>(m_rcArea.Height()) - boxHeight) / 2);
    // Never lower than 38.2 % of the inner height, whatever centring gives.
    const int top = std::min(centred, TruncateToInt(m_rcInner.Height() * 0.382));

    {
        SelectionGuard usePen(dc, framePen);
        dc.Rectangle(left, top, right, SaturatingAdd(top, boxHeight));
    }
    {
        SelectionGuard useFont(dc, headingFont);
        TEXTMETRIC metrics;
        dc.GetTextMetrics(&metrics);
        dc.TextOut(ClampToInt(left + static_cast<long long>(boxWidth) / 2 - 3LL * metrics.tmAveCharWidth),
                   SaturatingAdd(top, 5), "Legende");
    }

    const long long maxWidth = static_cast<long long>(m_rcArea.Width()) * 30 / 100;
    long long offset = kHeadingHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineCount = lines[i];
        if (lineCount < 1) continue;
        CDataSeries* series = SeriesAt(static_cast<int>(i));
        const int fontSize = series->GetLegendFontSize();
        CPen pen(PS_SOLID, series->GetWidth(), series->GetColor());
        CBrush brush(series->GetColor());
        {
            SelectionGuard usePen(dc, pen);
            SelectionGuard useBrush(dc, brush);
            const int sampleY = ClampToInt(top + offset + 6);
            dc.MoveTo(SaturatingAdd(left, 5), sampleY);
            dc.LineTo(SaturatingAdd(left, 35), sampleY);
            DrawMarker(dc, series, SaturatingAdd(left, 20), sampleY);
        }
        CFont entryFont;
        CreateLegendFont(entryFont, fontSize);
        SelectionGuard useFont(dc, entryFont);
        const CString name = series->GetName();
        const int textX = SaturatingAdd(left, 40);
        if (lineCount == 1) {
            // The whole name, even when it wanted more lines than it got.
            dc.TextOut(textX, ClampToInt(top + offset), name);
            offset += 22;
            continue;
        }
        const int perLine = CharsPerLine(maxWidth, fontSize);
        int position = 0;
        for (int k = 0; k < lineCount; ++k) {
            CString part = name.Mid(position, perLine);
            // On paper a name breaks between words where it can, never inside "Stück".
            if (m_bPaperLayout && k < lineCount - 1 && position + part.GetLength() < name.GetLength()) {
                const size_t space = part.str().rfind(' ');
                if (space != std::string::npos && space > 0) part = part.Left(static_cast<int>(space) + 1);
            }
            position += part.GetLength();
            if (k == lineCount - 1 && position < name.GetLength())
                part = part.Left(std::max(0, part.GetLength() - 4)) + kEllipsis;
            dc.TextOut(textX, ClampToInt(top + offset), part);
            offset += 17;
        }
    }
    return true;
}
