// A chart window: numeric series identified by integer ids, drawn as a line
// chart (title, axes with labels, optional grid and zero line, polylines with
// markers, legend) or as a grid of pies. The owner creates the window with
// CWnd::Create, feeds points and settings, and deletes the chart to remove it.
// The chart knows nothing of what its numbers mean.
#pragma once

#include <vector>

#include "chart/ChartObjectList.h"
#include "chart/DataSeries.h"
#include "platform/core/CString.h"
#include "platform/core/win_types.h"
#include "platform/gdi/CDC.h"
#include "platform/user/window/CWnd.h"

constexpr int kChartLine = 1;
constexpr int kChartPie = 4;

class CDataChart : public CWnd {
public:
    CDataChart();
    ~CDataChart() override;

    bool SetChartType(int kind);
    // Appends a point to the series `id`, creating the series with its first point.
    void AddPoint(int id, int x, double y);
    bool SetSeriesName(int id, const CString& name);
    bool SetSeriesColor(int id, COLORREF color);
    bool SetSeriesWidth(int id, int width);
    bool SetSeriesMarker(int id, int marker);
    bool SetTitle(const CString& title);
    bool SetYAxisTitle(const CString& title);
    bool SetXAxisTitle(const CString& title);
    bool SetXStep(int step);
    bool SetYDivisions(int divisions);
    int GetYDivisions() const;
    // Invalidates the chart and tells the parent to paint.
    bool Refresh();
    CDataSeries* FindSeries(int id) const;
    // Draws the chart as its window would show it at `size`, with its top left
    // at the context's origin: for pictures, pages and prints, with or without
    // a window.
    void DrawOn(CDC& dc, CSize size);
    // On paper the line chart writes its axis labels as German numbers, gives
    // them a strip as wide as the widest of them, sets both axis titles clear
    // of the labels and keeps every label at 7 points or more. Off by default:
    // the window keeps the layout of its formulas.
    void SetPaperLayout(bool paper);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnPaint();

    // Layout and window (DataChartLayout.cpp). CalcFrame sets the client,
    // inner, title and area rectangles, the part the pie grid shares.
    void CalcFrame();
    bool CalcLayout();
    bool CalcLegendWidth();
    void DrawLineChart(CDC& dc);
    bool DrawBackground(CDC& dc);
    bool DrawTitle(CDC& dc);

    // Scale (DataChartAxes.cpp).
    bool CalcRanges();
    CPoint MapPoint(int x, double y) const;
    void DrawAxes(CDC& dc);
    bool DrawYLabels(CDC& dc);
    bool DrawXLabels(CDC& dc);
    bool DrawHorzGrid(CDC& dc);
    bool DrawVertGrid(CDC& dc);
    void DrawZeroLine(CDC& dc);

    // Data (DataChartSeries.cpp, DataChartLegend.cpp).
    bool DrawSeries(CDC& dc, CDataSeries* series);
    void DrawMarker(CDC& dc, CDataSeries* series, int x, int y);
    bool DrawLegend(CDC& dc);
    std::vector<int> CalcLegendLines();
    int CalcLegendHeight(const std::vector<int>& lines);

    // Paper layout (DataChartPaper.cpp): the frame and ranges as CalcLayout
    // sets them, with the label strips measured on the context.
    bool CalcPaperLayout(CDC& dc);
    void DrawPaperYLabels(CDC& dc);
    void DrawPaperXLabels(CDC& dc);
    int PaperFontHeight() const;

    // Pie grid (DataChartPie.cpp).
    void DrawPieCharts(CDC& dc);
    bool DrawPie(CDC& dc, CDataSeries* series, const RECT& cell);
    void DrawLabel(CDC& dc, const CString& text, const RECT& rect, int height, UINT format);

    CDataSeries* SeriesAt(int index) const;

    int m_nChartType = kChartLine;
    int m_nXStep = 1;
    double m_dYUnit = 10.0;
    bool m_bShowXLabels = true;
    bool m_bShowYLabels = true;
    bool m_bShowZeroLine = false;
    bool m_bShowGrid = false;
    bool m_bShowLegend = true;
    bool m_bPaperLayout = false;
    int m_nYDivisions = 20;
    int m_nXMin = 32768;
    int m_nXMax = 0;
    double m_dYMax = 0.0;
    double m_dYMin = 0.0;
    std::unique_ptr<CChartObjectList> m_pSeriesList;
    CString m_strTitle;
    CString m_strYAxisTitle;
    CString m_strXAxisTitle;
    CRect m_rcInner;
    CRect m_rcPlot;
    CRect m_rcArea;
    CRect m_rcXLabels;
    CRect m_rcYLabels;
    CRect m_rcTitle;
    CRect m_rcClient;
    CRect m_rcLegend;
    COLORREF m_crBackground = RGB(255, 255, 255);

private:
    void Paint(CDC& dc);
    // While DrawOn runs, the size it draws at stands for the client area.
    const CSize* m_pDrawingSize = nullptr;
};
