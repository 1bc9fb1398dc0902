// A series as a polyline in its colour and width, with its markers on top.
#include "chart/DataChart.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SelectionGuard.h"
#include "util/SaturatingCast.h"

// A null series or one without points draws nothing and still returns true. The first GetPoint
// call serves both as that test and as the source of the polyline's starting point.
bool CDataChart::DrawSeries(CDC& dc, CDataSeries* series) {
    int x = 0;
    double y = 0.0;
    if (!series || !series->GetPoint(0, x, y)) return true;
    CPen pen(PS_SOLID, series->GetWidth(), series->GetColor());
    CBrush brush(series->GetColor());
    {
        // These guards last only to the end of this block, so the line's pen and brush are no
        // longer selected when DrawMarker selects its own.
        SelectionGuard usePen(dc, pen);
        SelectionGuard useBrush(dc, brush);
        // In the order added, not sorted by x; the first LineTo draws nothing.
        dc.MoveTo(MapPoint(x, y));
        for (int i = 0; series->GetPoint(i, x, y); ++i) dc.LineTo(MapPoint(x, y));
    }
    if (series->GetMarker() != kMarkerNone) {
        for (int i = 0; series->GetPoint(i, x, y); ++i) {
            const CPoint at = MapPoint(x, y);
            DrawMarker(dc, series, at.x, at.y);
        }
    }
    return true;
}

void CDataChart::DrawMarker(CDC& dc, CDataSeries* series, int x, int y) {
    CPen pen(PS_SOLID, series->GetWidth(), series->GetColor());
    CBrush brush(series->GetColor());
    SelectionGuard usePen(dc, pen);
    SelectionGuard useBrush(dc, brush);
    // Half the marker's extent, growing with the line width. With the default width 2 and size 2
    // it is 4, so a marker at (100, 50) spans x 96 to 104 and y 46 to 54.
    const int s = SaturatingMul(series->GetWidth(), series->GetMarkerSize());
    const int left = SaturatingSub(x, s), right = SaturatingAdd(x, s);
    const int top = SaturatingSub(y, s), bottom = SaturatingAdd(y, s);
    switch (series->GetMarker()) {
    case kMarkerTriangle: {
        const POINT points[] = {{x, top}, {right, bottom}, {left, bottom}};
        dc.Polygon(points, 3);
        break;
    }
    case kMarkerSquare: {
        const POINT points[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        dc.Polygon(points, 4);
        break;
    }
    // The box is equally wide and high, which makes the ellipse a circle.
    case kMarkerCircle: dc.Ellipse(left, top, right, bottom); break;
    case kMarkerDiamond: {
        const POINT points[] = {{x, top}, {right, y}, {x, bottom}, {left, y}};
        dc.Polygon(points, 4);
        break;
    }
    // SetMarker stores any int unchecked, so values outside the marker kinds can reach this point.
    default: break;
    }
}
